// "色卡对比" from the main window: every built-in card and every card chosen since the start,
// read off the event-loop thread; the nearest over all of them against a full sort in the test;
// a card that cannot be read listed with why; the current colour followed; a colour taken back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "app/compare/card_compare_window.h"
#include "app/controls/card_selector.h"
#include "cards/card_loader.h"
#include "match/closeness.h"
#include "test_card_selection_widgets_support.h"

namespace velquor::app {
namespace {

std::string built_in(const char* name) {
    return std::string(VELQUOR_SOURCE_DIR) + "/bin/" + name + ".xlsx";
}

// The smallest CIEDE2000 from `colour` over every colour of the three built-in cards.
double nearest_over_built_in_cards(Colour8 colour) {
    double best = 1e9;
    for (const auto& file : std::filesystem::directory_iterator(VELQUOR_SOURCE_DIR "/bin")) {
        if (file.path().extension() != ".xlsx") continue;
        const ColourIndex index = cards::load_card(file.path().string());
        for (std::size_t i = 0; i < index.size(); ++i) {
            const ColourValue& v = index.rgb(i);
            if (v.size() != 3) continue;
            best = std::min(best, ciede2000(colour, Colour8{std::uint8_t(v[0]), std::uint8_t(v[1]),
                                                            std::uint8_t(v[2])}));
        }
    }
    return best;
}

TEST(CardCompare, EveryKnownCardAtOnceFollowingTheCurrentColour) {
    testing::FakeServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
    window.show();
    window.drag_files({QString::fromStdString(built_in("没有这个色卡"))});  // chosen, unreadable
    window.set_current_colour({70, 130, 180}, HexLetters::upper);
    // F4 opens it, the card selector focused too.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.vcombobox()->setFocus();
    QTest::keyClick(window.vcombobox(), Qt::Key_F4);
    CardCompareWindow* compare = window.comparison();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->windowTitle(), QStringLiteral("色卡对比"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !compare->reading(); }, 10000));

    // The three built-in cards and the one dropped, which is listed with why.
    EXPECT_EQ(compare->comparison().best_of_each.size(), 3u);
    const QString best = compare->best_of_each()->text();
    EXPECT_TRUE(best.contains(QStringLiteral("没有这个色卡：无法读取——"))) << best.toStdString();
    EXPECT_TRUE(best.contains(QStringLiteral("中国传统颜色："))) << best.toStdString();
    ASSERT_EQ(compare->nearest()->topLevelItemCount(), 20);
    EXPECT_DOUBLE_EQ(compare->comparison().nearest.front().delta_e,
                     nearest_over_built_in_cards({70, 130, 180}));
    for (std::size_t r = 1; r < compare->comparison().nearest.size(); ++r)
        EXPECT_LE(compare->comparison().nearest[r - 1].delta_e,
                  compare->comparison().nearest[r].delta_e);

    // It follows the current colour.
    window.set_current_colour({200, 100, 50}, HexLetters::upper);
    EXPECT_DOUBLE_EQ(compare->comparison().nearest.front().delta_e,
                     nearest_over_built_in_cards({200, 100, 50}));

    // A row's menu copies as every copy menu does; a double-click takes its colour.
    const std::unique_ptr<QMenu> menu(compare->create_row_menu(0));
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("复制名称"));
    EXPECT_EQ(menu->actions().back()->text(), QStringLiteral("加入记录"));
    const Colour8 second = compare->comparison().nearest[1].colour.fill;
    QTreeWidgetItem* row = compare->nearest()->topLevelItem(1);
    emit compare->nearest()->itemDoubleClicked(row, 1);
    EXPECT_EQ(window.current_rgb(), second);
}

}  // namespace
}  // namespace velquor::app
