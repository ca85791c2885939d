// "色卡一览" on the built-in card: read off the event-loop thread, filtered by name as the user
// types with its count, a click and Return taking a colour, a colour marked and scrolled to, the
// card's own order; and a card that cannot be read showing its Chinese message in the window.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include "app/cardview/card_view_model.h"
#include "app/cardview/card_view_window.h"
#include "cards/card_loader.h"

namespace velquor::app {
namespace {

std::string card_path(const char* name) {
    return std::string(VELQUOR_SOURCE_DIR) + "/bin/" + name + ".xlsx";
}

CardLoader reader_of(const std::string& path) {
    return [path] { return cards::load_card(std::optional<std::string>(path)); };
}

void wait_until_read(CardViewWindow& window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.reading(); }, 10000));
    QCoreApplication::processEvents();  // the watcher's finish reaches the window
}

TEST(CardView, ShowsTheWholeCardAndFiltersByNameWithItsCount) {
    CardViewWindow window;
    window.show_card(reader_of(card_path("中国传统颜色")));
    EXPECT_TRUE(window.status_label()->isVisibleTo(&window));  // the reading is said
    wait_until_read(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.model()->total() == 522; }, 5000));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("色卡一览"));
    EXPECT_EQ(window.count_label()->text(), QStringLiteral("共 522 种 · 显示 522 种"));
    EXPECT_FALSE(window.status_label()->isVisibleTo(&window));

    window.search_field()->insert(QStringLiteral("蓝"));  // as an input method commits it
    const std::size_t shown = window.model()->shown();
    EXPECT_GT(shown, 10u);
    EXPECT_LT(shown, 522u);
    for (int row = 0; row < static_cast<int>(shown); ++row)
        EXPECT_NE(window.model()->entry(row).name.find("蓝"), std::string::npos);
    EXPECT_EQ(window.count_label()->text(),
              QStringLiteral("共 522 种 · 显示 %1 种").arg(shown));
    window.search_field()->clear();
    EXPECT_EQ(window.model()->shown(), 522u);
}

TEST(CardView, AClickOrReturnTakesTheColourAndTheCardsOwnOrderIsOffered) {
    CardViewWindow window;
    window.resize(720, 520);
    window.show();
    window.show_card(reader_of(card_path("中国传统颜色")));
    wait_until_read(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.model()->total() == 522; }, 5000));
    QSignalSpy taken(&window, &CardViewWindow::taken);

    const QModelIndex first = window.model()->index(0);
    const QRect place = window.swatches()->visualRect(first);
    QTest::mouseClick(window.swatches()->viewport(), Qt::LeftButton, {}, place.center());
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken[0][0].value<Colour8>(), window.model()->entry(0).fill);

    // The card's own order starts with its first row, 乳白 (249, 244, 220).
    window.order_choice()->setCurrentIndex(1);
    EXPECT_EQ(window.model()->entry(0).name, "乳白");
    window.swatches()->setCurrentIndex(window.model()->index(1));
    QTest::keyClick(window.swatches(), Qt::Key_Return);
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[1][0].value<Colour8>(), (Colour8{249, 236, 195}));  // 杏仁黄, row 2
}

TEST(CardView, AMarkedColourIsTheCurrentOneOnceTheCardIsRead) {
    CardViewWindow window;
    window.show();
    window.show_card(reader_of(card_path("中国传统颜色")));
    window.mark(QStringLiteral("杏仁黄"), Colour8{249, 236, 195});  // before the card is read
    wait_until_read(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.model()->total() == 522; }, 5000));
    const QModelIndex current = window.swatches()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(window.model()->entry(current.row()).name, "杏仁黄");
}

TEST(CardView, ACardThatCannotBeReadShowsWhyInTheWindow) {
    CardViewWindow window;
    window.show_card(reader_of(card_path("没有这个色卡")));
    wait_until_read(window);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.status_label()->text().contains(QStringLiteral("找不到色卡文件")); },
        5000))
        << window.status_label()->text().toStdString();
    EXPECT_EQ(window.model()->total(), 0u);
    EXPECT_EQ(window.count_label()->text(), QStringLiteral("共 0 种 · 显示 0 种"));
}

}  // namespace
}  // namespace velquor::app
