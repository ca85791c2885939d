// "色卡一览" on the built-in card: read off the event-loop thread, filtered by name as the user
// types with its count, a click and Return taking a colour, a colour marked and scrolled to, the
// card's own order; a busy bar while the card is read; and a card that cannot be read showing its
// Chinese message in the window.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "app/cardview/card_swatch_delegate.h"
#include "app/cardview/card_view_model.h"
#include "app/cardview/card_view_window.h"
#include "app/cells/result_cell.h"
#include "app/controls/card_selector.h"
#include "app/controls/copy_note.h"
#include "app/controls/placement.h"
#include "app/platform/platform_services.h"
#include "cards/card_loader.h"
#include "match/colour_words.h"
#include "test_card_selection_widgets_support.h"

namespace velquor::app {
namespace {

std::string card_path(const char* name) {
    return std::string(VELQUOR_SOURCE_DIR) + "/bin/" + name + ".xlsx";
}

cards::ActiveCard card_at(const std::string& path) { return {path, false}; }

void wait_until_read(CardViewWindow& window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.reading(); }, 10000));
    QCoreApplication::processEvents();  // the watcher's finish reaches the window
}

TEST(CardView, ShowsTheWholeCardAndFiltersByNameWithItsCount) {
    CardReader reader;
    CardViewWindow window{reader, PlatformServices::real().clipboard};
    window.show_card(card_at(card_path("中国传统颜色")));
    EXPECT_TRUE(window.status_label()->isVisibleTo(&window));  // the reading is said
    wait_until_read(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.model()->total() == 522; }, 5000));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("色卡一览"));
    // The card's 526 rows hold 522 distinct colours: the count says how many were merged.
    EXPECT_EQ(window.count_label()->text(),
              QStringLiteral("共 522 种（合并了 4 个重复颜色） · 显示 522 种"));
    EXPECT_FALSE(window.status_label()->isVisibleTo(&window));

    window.search_field()->insert(QStringLiteral("蓝"));  // as an input method commits it
    const std::size_t shown = window.model()->shown();
    EXPECT_GT(shown, 10u);
    EXPECT_LT(shown, 522u);
    for (std::size_t n = 0; n < shown; ++n)
        EXPECT_NE(window.model()->entry(window.model()->swatch_row(n)).name.find("蓝"),
                  std::string::npos);
    EXPECT_EQ(window.count_label()->text(),
              QStringLiteral("共 522 种（合并了 4 个重复颜色） · 显示 %1 种").arg(shown));
    window.search_field()->clear();
    EXPECT_EQ(window.model()->shown(), 522u);

    // Each swatch's tooltip and spoken text say how the colour looks, in plain words.
    const QModelIndex first_row = window.model()->index(window.model()->swatch_row(0));
    const NamedColour& first = window.model()->entry(first_row.row());
    const QString words = QString::fromStdString(colour_words(first.fill));
    EXPECT_TRUE(window.model()
                    ->data(first_row, Qt::ToolTipRole)
                    .toString()
                    .startsWith(QString::fromStdString(first.name) + QStringLiteral("（") + words +
                                QStringLiteral("）\n")));
    EXPECT_TRUE(window.model()
                    ->data(first_row, Qt::AccessibleTextRole)
                    .toString()
                    .endsWith(QStringLiteral("，") + words));
}

// A large card's counts in thousands, and no merged part where nothing was merged.
TEST(CardView, CountsOfALargeCardReadInThousands) {
    CardReader reader;
    CardViewWindow window{reader, PlatformServices::real().clipboard};
    ColourIndex colors;
    for (int i = 0; i < 1200; ++i)
        colors.push_back({{i % 256, i / 256, 7}, "颜色" + std::to_string(i)});
    colors.set_merged(290);
    window.model()->set_card(card_view_card(colors));
    window.search_field()->insert(QStringLiteral("颜色1"));
    EXPECT_EQ(window.count_label()->text(),
              QStringLiteral("共 1,200 种（合并了 290 个重复颜色） · 显示 %1 种")
                  .arg(window.model()->shown()));
    colors.set_merged(0);
    window.model()->set_card(card_view_card(colors));
    window.search_field()->clear();
    EXPECT_EQ(window.count_label()->text(), QStringLiteral("共 1,200 种 · 显示 1,200 种"));
}

TEST(CardView, AClickSelectsADoubleClickOrReturnTakesTheColourAndTheCardsOwnOrderIsOffered) {
    CardReader reader;
    CardViewWindow window{reader, PlatformServices::real().clipboard};
    window.resize(720, 520);
    window.show();
    window.show_card(card_at(card_path("中国传统颜色")));
    wait_until_read(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.model()->total() == 522; }, 5000));
    QSignalSpy taken(&window, &CardViewWindow::taken);

    const QModelIndex first = window.model()->index(window.model()->swatch_row(0));
    const QRect place = window.swatches()->visualRect(first);
    // A single click selects and tells what it selected; looking around takes nothing.
    QTest::mouseClick(window.swatches()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(taken.size(), 0);
    EXPECT_EQ(window.swatches()->currentIndex(), first);
    const NamedColour& clicked = window.model()->entry(first.row());
    EXPECT_TRUE(window.details_label()->text().startsWith(QString::fromStdString(clicked.name) +
                                                          QStringLiteral(" · ")))
        << window.details_label()->text().toStdString();
    EXPECT_TRUE(window.details_label()->text().contains(
        QString::fromStdString(colour_text(clicked.fill, HexLetters::upper))));
    QTest::mouseDClick(window.swatches()->viewport(), Qt::LeftButton, {}, place.center());
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken[0][0].value<Colour8>(), clicked.fill);

    // The card's own order starts with its first row, 乳白 (249, 244, 220).
    window.order_choice()->setCurrentIndex(1);
    EXPECT_EQ(window.model()->entry(0).name, "乳白");
    // Each swatch's menu has the result cells' copy formats; "设为当前颜色" takes the colour.
    const std::unique_ptr<QMenu> menu(window.create_swatch_menu(0));
    QStringList labels;
    for (QAction* action : menu->actions()) labels << action->text();
    QStringList expected;
    for (const CopyFormat& format : kCopyFormats)
        expected << QString::fromUtf8(format.label.data(), qsizetype(format.label.size()));
    EXPECT_EQ(labels, expected << QStringLiteral("设为当前颜色") << QStringLiteral("加入记录"));
    menu->actions()[labels.indexOf(QStringLiteral("复制全部"))]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("乳白\t249,244,220\t#F9F4DC"));
    menu->actions()[labels.indexOf(QStringLiteral("复制 RGB"))]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("249,244,220"));
    menu->actions()[labels.indexOf(QStringLiteral("设为当前颜色"))]->trigger();
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[1][0].value<Colour8>(), (Colour8{249, 244, 220}));

    // Tab and the arrow keys move between swatches, Return takes the current one.
    window.swatches()->setCurrentIndex(window.model()->index(0));
    QTest::keyClick(window.swatches(), Qt::Key_Tab);
    EXPECT_EQ(window.swatches()->currentIndex().row(), 1);
    QTest::keyClick(window.swatches(), Qt::Key_Right);
    EXPECT_EQ(window.swatches()->currentIndex().row(), 2);
    QTest::keyClick(window.swatches(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(window.swatches()->currentIndex().row(), 1);
    QTest::keyClick(window.swatches(), Qt::Key_Return);
    ASSERT_EQ(taken.size(), 3);
    EXPECT_EQ(taken[2][0].value<Colour8>(), (Colour8{249, 236, 195}));  // 杏仁黄, row 2
}

TEST(CardView, AMarkedColourIsTheCurrentOneOnceTheCardIsRead) {
    CardReader reader;
    CardViewWindow window{reader, PlatformServices::real().clipboard};
    window.show();
    window.show_card(card_at(card_path("中国传统颜色")));
    window.mark(QStringLiteral("杏仁黄"), Colour8{249, 236, 195});  // before the card is read
    wait_until_read(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.model()->total() == 522; }, 5000));
    const QModelIndex current = window.swatches()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(window.model()->entry(current.row()).name, "杏仁黄");
}

// In the families' order each family starts on a line of its own under its heading, which the
// keys and the mouse pass over; the card's own order and the count have no headings.
TEST(CardView, FamiliesRunUnderTheirHeadingsWhichNoKeyOrClickChooses) {
    ColourIndex colors;
    colors.push_back({{250, 250, 250}, "月白"});
    colors.push_back({{20, 20, 20}, "墨"});
    for (int i = 0; i < 7; ++i) colors.push_back({{255 - 20 * i, 0, 0}, "红" + std::to_string(i)});
    colors.push_back({{0, 0, 255}, "蓝"});
    colors.push_back({{0, 0, 120}, "藏蓝"});
    CardReader reader;
    CardViewWindow window{reader, PlatformServices::real().clipboard};
    window.resize(720, 520);
    window.show();
    window.model()->set_card(card_view_card(colors));
    QCoreApplication::processEvents();
    CardViewModel& model = *window.model();
    QListView& view = *window.swatches();

    QStringList headings;
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.heading(row)) headings << model.index(row).data().toString();
    EXPECT_EQ(headings,
              (QStringList{QStringLiteral("灰 · 白"), QStringLiteral("红"), QStringLiteral("蓝")}));
    EXPECT_EQ(model.shown(), 11u);
    EXPECT_EQ(model.rowCount(), 14);

    // Each heading is a line of its own, at the left, with its family's first colour under it.
    for (int row = 0; row < model.rowCount(); ++row) {
        if (!model.heading(row)) continue;
        SCOPED_TRACE(row);
        const QRect heading = view.visualRect(model.index(row));
        const QRect next = view.visualRect(model.index(row + 1));
        EXPECT_EQ(heading.left(), 0);
        EXPECT_GT(heading.width(), view.viewport()->width() - CardSwatchDelegate::kSwatch.width());
        EXPECT_EQ(next.left(), 0);
        EXPECT_GE(next.top(), heading.bottom());
        if (row > 0) {
            EXPECT_LE(view.visualRect(model.index(row - 1)).bottom(), heading.top());
        }
    }
    const int first_red = model.swatch_row(2);
    const int first_blue = model.swatch_row(9);
    ASSERT_EQ(model.entry(first_red).name, "红0");
    ASSERT_EQ(model.entry(first_blue).name, "蓝");

    // Down from the greys lands on the first red, over its heading; Up goes back; Home and End
    // reach the first and last colour.
    view.setFocus();
    view.setCurrentIndex(model.index(model.swatch_row(0)));
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.currentIndex().row(), first_red);
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(view.currentIndex().row(), model.swatch_row(0));
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.currentIndex().row(), model.rowCount() - 1);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.currentIndex().row(), model.swatch_row(0));
    // Tab steps from the last grey to the first red.
    view.setCurrentIndex(model.index(model.swatch_row(1)));
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(view.currentIndex().row(), first_red);

    // A click or double-click on a heading neither selects nor takes.
    QSignalSpy taken(&window, &CardViewWindow::taken);
    const QPoint on_heading = view.visualRect(model.index(first_blue - 1)).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, on_heading);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, on_heading);
    EXPECT_EQ(view.currentIndex().row(), first_red);
    EXPECT_EQ(taken.size(), 0);

    // A narrower window lays the families out again, each still on a line of its own.
    window.resize(420, 520);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.viewport()->width() < 420; }, 5000));
    QCoreApplication::processEvents();  // the view's delayed layout
    const QRect blue_heading = view.visualRect(model.index(first_blue - 1));
    EXPECT_EQ(blue_heading.left(), 0);
    EXPECT_LE(blue_heading.right(), view.viewport()->width());
    EXPECT_EQ(view.visualRect(model.index(first_blue)).left(), 0);
    EXPECT_GE(view.visualRect(model.index(first_blue)).top(), blue_heading.bottom());

    // Only the families that have a match are headed; the card's own order has no headings.
    window.search_field()->insert(QStringLiteral("蓝"));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(model.heading(0));
    window.search_field()->clear();
    window.order_choice()->setCurrentIndex(1);
    EXPECT_EQ(model.rowCount(), 11);
    for (int row = 0; row < model.rowCount(); ++row) EXPECT_FALSE(model.heading(row));
}

// The filter finds a name however either side was typed: full-width and half-width forms, Latin
// case, the ideographic space, and a name that is a number by its text.
TEST(CardView, TheFilterFoldsWidthAndCaseOnBothSides) {
    const ColourIndex colors{{{200, 30, 30}, "ＲＥＤ　１"},
                             {{30, 30, 200}, "天青 blue"},
                             {{10, 10, 10}, 3.5},
                             {{250, 250, 250}, "月白"}};
    CardViewModel model;
    model.set_card(card_view_card(colors));
    struct Case {
        QString query;
        std::set<std::string> found;
    };
    for (const Case& c :
         {Case{QStringLiteral("red 1"), {"ＲＥＤ　１"}},
          Case{QStringLiteral("ｒｅｄ"), {"ＲＥＤ　１"}},
          Case{QStringLiteral("ＢＬＵＥ"), {"天青 blue"}},
          Case{QStringLiteral("天青　"), {"天青 blue"}}, Case{QStringLiteral("3.5"), {"3.5"}},
          Case{QStringLiteral("白"), {"月白"}}, Case{QStringLiteral("绿"), {}},
          Case{QString(), {"ＲＥＤ　１", "天青 blue", "3.5", "月白"}}}) {
        model.set_filter(c.query);
        std::set<std::string> found;
        for (std::size_t n = 0; n < model.shown(); ++n)
            found.insert(model.entry(model.swatch_row(n)).name);
        EXPECT_EQ(found, c.found) << c.query.toStdString();
    }
}

// A reader that holds the reading thread until the test lets it read, as a large card does.
class HeldCard {
  public:
    ~HeldCard() { let_read(); }
    cards::CardReadService::Reader reader() const {
        return [gate = gate_](const std::string& path) {
            gate.wait();
            return cards::load_card(path);
        };
    }
    void let_read() {
        if (!released_) opened_.set_value();
        released_ = true;
    }

  private:
    std::promise<void> opened_;
    std::shared_future<void> gate_ = opened_.get_future().share();
    bool released_ = false;
};

TEST(CardView, ABusyBarMovesWhileTheCardIsReadAndGoesOnceItIsShownOrItsMessageStands) {
    struct Case {
        const char* card;
        QString status_after;  // "" for the card shown, the status line hidden
    };
    for (const Case& c : {Case{"中国传统颜色", QString()},
                          Case{"没有这个色卡", QStringLiteral("找不到色卡文件")}}) {
        SCOPED_TRACE(c.card);
        HeldCard held;
        CardReader reader(nullptr, held.reader());
        // Let go before the reader waits for its thread, whatever the test found.
        const auto release = qScopeGuard([&] { held.let_read(); });
        CardViewWindow window{reader, PlatformServices::real().clipboard};
        window.show();
        window.show_card(card_at(card_path(c.card)));
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.reading());
        EXPECT_TRUE(window.busy_bar()->isVisible());
        EXPECT_EQ(window.busy_bar()->minimum(), window.busy_bar()->maximum());  // it moves
        EXPECT_EQ(window.status_label()->text(), QStringLiteral("正在读取色卡……"));

        held.let_read();
        wait_until_read(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.busy_bar()->isVisible(); }, 5000));
        if (c.status_after.isEmpty()) {
            EXPECT_EQ(window.model()->total(), 522u);
            EXPECT_FALSE(window.status_label()->isVisible());
        } else {
            EXPECT_TRUE(window.status_label()->isVisible());
            EXPECT_TRUE(window.status_label()->text().contains(c.status_after))
                << window.status_label()->text().toStdString();
        }
    }
}

TEST(CardView, ACardThatCannotBeReadShowsWhyInTheWindow) {
    CardReader reader;
    CardViewWindow window{reader, PlatformServices::real().clipboard};
    window.show_card(card_at(card_path("没有这个色卡")));
    wait_until_read(window);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.status_label()->text().contains(QStringLiteral("找不到色卡文件")); },
        5000))
        << window.status_label()->text().toStdString();
    EXPECT_EQ(window.model()->total(), 0u);
    EXPECT_EQ(window.count_label()->text(), QStringLiteral("共 0 种 · 显示 0 种"));
}

// From the main window: "在色卡中查看" opens the view on the active card with the cell's colour
// marked; a click there makes a colour current, swatch and fields; F3 brings the view forward; a
// change of card reads the new card into it.
TEST(CardViewFromTheWindow, OpensMarksTakesAndFollowsTheChosenCard) {
    testing::FakeServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
    window.show();
    window.state().card.dir_case = card_path("中国传统颜色");
    window.set_swatch_colour(QStringLiteral("#4682B4"));
    testing::press_button(window, "entry_button");
    ResultCell* nearest = window.result_cell(Mode::rgb, 1);
    ASSERT_TRUE(nearest->result().has_value());

    const std::unique_ptr<QMenu> menu(nearest->create_menu());
    QAction* show_in_card = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("在色卡中查看")) show_in_card = action;
    ASSERT_NE(show_in_card, nullptr);
    show_in_card->trigger();
    CardViewWindow* view = window.card_view();
    ASSERT_NE(view, nullptr);
    wait_until_read(*view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->total() == 522; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->swatches()->currentIndex().isValid(); }, 5000));
    const NamedColour& marked = view->model()->entry(view->swatches()->currentIndex().row());
    EXPECT_EQ(marked.name, nearest->result()->found.name);
    EXPECT_EQ(marked.fill, nearest->result()->found.fill);
    // The colours the run found are marked, and only they.
    auto key = [](const std::string& name, Colour8 fill) {
        return name + " " + colour_text(fill, HexLetters::upper);
    };
    std::set<std::string> found;
    for (const Measure& m : kMeasures)
        for (int slot = 1; slot <= 3; ++slot) {
            const Mode mode = m.mode;
            const auto& result = window.result_cell(mode, slot)->result();
            ASSERT_TRUE(result.has_value());
            found.insert(key(result->found.name, result->found.fill));
        }
    std::set<std::string> marked_ones;
    for (std::size_t n = 0; n < view->model()->shown(); ++n) {
        const int row = view->model()->swatch_row(n);
        if (view->model()->marked(row))
            marked_ones.insert(key(view->model()->entry(row).name, view->model()->entry(row).fill));
    }
    EXPECT_EQ(marked_ones, found);

    // A double-click on the first swatch makes its colour current, as "设为当前颜色" does.
    view->swatches()->scrollToTop();
    QCoreApplication::processEvents();
    const int first_row = view->model()->swatch_row(0);
    const NamedColour first = view->model()->entry(first_row);

    QTest::mouseDClick(view->swatches()->viewport(), Qt::LeftButton, {},
                       view->swatches()->visualRect(view->model()->index(first_row)).center());
    EXPECT_EQ(window.current_colour(),
              QString::fromStdString(colour_text(first.fill, HexLetters::upper)));
    EXPECT_EQ(window.input_R()->text(), QString::number(first.fill.r));

    // The selector's menu offers it too.
    view->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.card_view() == nullptr; }, 5000));
    QLineEdit* selector_text = window.findChild<CardSelector*>()->lineEdit();
    QContextMenuEvent menu_event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                 selector_text->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(selector_text, &menu_event);
    auto* selector_menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(selector_menu, nullptr);
    QAction* view_card = nullptr;
    for (QAction* action : selector_menu->actions())
        if (action->text() == QStringLiteral("查看色卡")) view_card = action;
    ASSERT_NE(view_card, nullptr);
    view_card->trigger();
    selector_menu->close();
    view = window.card_view();
    ASSERT_NE(view, nullptr);
    wait_until_read(*view);

    // F3 brings the same view forward; a change of card reads the new one into it.
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_EQ(window.card_view(), view);
    window.drag_files({QString::fromStdString(card_path("日本传统颜色"))});
    wait_until_read(*view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->total() != 522; }, 5000));
    EXPECT_GT(view->model()->total(), 0u);
}

// The card view copies as the main window does: the same texts for the same format, on the
// clipboard service, with the "已复制：…" note by the swatch copied from.
// "确定" for `colour` on 中国传统颜色, then "在色卡中查看" on the first RGB cell: the view, once it
// is read, the cell's colour current in it and laid out as the user sees it; null where it fails.
CardViewWindow* shown_from_first_cell(MainWindow& window, const char* colour) {
    window.state().card.dir_case = card_path("中国传统颜色");
    window.set_swatch_colour(QString::fromUtf8(colour));
    testing::press_button(window, "entry_button");
    const auto& found = window.result_cell(Mode::rgb, 1)->result();
    if (!found) return nullptr;
    window.show_in_card_view(QString::fromStdString(found->found.name), found->found.fill);
    CardViewWindow* view = window.card_view();
    if (view == nullptr || !QTest::qWaitFor([&] { return !view->reading(); }, 10000))
        return nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            const QModelIndex current = view->swatches()->currentIndex();
            return current.isValid() &&
                   view->model()->entry(current.row()).name == found->found.name;
        },
        5000);
    QCoreApplication::processEvents();
    return shown ? view : nullptr;
}

TEST(CardViewFromTheWindow, CopiesGiveTheMainWindowsTextsAndTheNote) {
    testing::FakeServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
    window.show();
    CardViewWindow* view = shown_from_first_cell(window, "#4682B4");
    ASSERT_NE(view, nullptr);
    ResultCell* nearest = window.result_cell(Mode::rgb, 1);
    ASSERT_TRUE(nearest->result().has_value());
    nearest->setFocus(Qt::TabFocusReason);
    QTest::keyClick(nearest, Qt::Key_C, Qt::ControlModifier);
    const QString from_cell = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->setText(QStringLiteral("(nothing copied)"));
    view->swatches()->setFocus();
    QTest::keyClick(view->swatches(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), from_cell);
    auto* note = view->findChild<QLabel*>(QStringLiteral("copy_note"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("已复制：")));
    EXPECT_EQ(note->accessibleName(), copy_note_text(from_cell));
    // By the swatch copied from.
    const QRect swatch = view->swatches()->visualRect(view->swatches()->currentIndex());
    const QRect swatch_in_view(view->swatches()->viewport()->mapTo(view, swatch.topLeft()),
                               swatch.size());
    EXPECT_TRUE(note->geometry().intersects(swatch_in_view))
        << note->geometry().x() << "," << note->geometry().y() << " " << swatch_in_view.x() << ","
        << swatch_in_view.y() << " " << swatch_in_view.width() << "x" << swatch_in_view.height()
        << " view " << view->width() << "x" << view->height();

    // Each menu item gives what the result cell's item of the same label gives.
    const std::unique_ptr<QMenu> cell_menu(nearest->create_menu());
    const std::unique_ptr<QMenu> swatch_menu(
        view->create_swatch_menu(view->swatches()->currentIndex().row()));
    for (QAction* action : swatch_menu->actions()) {
        if (action->text() == QStringLiteral("设为当前颜色")) continue;
        QAction* same = nullptr;
        for (QAction* cell_action : cell_menu->actions())
            if (cell_action->text() == action->text()) same = cell_action;
        ASSERT_NE(same, nullptr) << action->text().toStdString();
        same->trigger();
        const QString cell_text = QGuiApplication::clipboard()->text();
        action->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), cell_text) << action->text().toStdString();
        EXPECT_EQ(note->accessibleName(), copy_note_text(cell_text));
    }
}

// A card read once for one window is handed to the next as it was read, while its file stays
// as it is: the view opened again shows the very colours read the first time.
TEST(CardViewFromTheWindow, AReopenedViewTakesTheCardAsReadBefore) {
    testing::FakeServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
    window.state().card.dir_case = card_path("中国传统颜色");
    const auto shown_colours = [&window]() -> const NamedColour* {
        window.open_card_view();
        CardViewWindow* view = window.card_view();
        if (view == nullptr) return nullptr;
        wait_until_read(*view);
        if (!QTest::qWaitFor([&] { return view->model()->total() == 522; }, 5000)) return nullptr;
        const NamedColour* first = &view->model()->entry(view->model()->swatch_row(0));
        view->close();
        QTest::qWaitFor([&] { return window.card_view() == nullptr; }, 5000);
        return first;
    };
    const NamedColour* first_time = shown_colours();
    ASSERT_NE(first_time, nullptr);
    EXPECT_EQ(shown_colours(), first_time);
}

// "在色卡中查看" shows the very colour it names: the marked swatch is painted in its colour with
// its name and value on it, whether the view opens for it or is open already.
TEST(CardViewFromTheWindow, TheSwatchShownFromACellIsPaintedWithItsNameAndValue) {
    testing::FakeServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
    window.show();
    for (const char* colour : {"#4682B4", "#C86432"}) {
        SCOPED_TRACE(colour);
        CardViewWindow* view = shown_from_first_cell(window, colour);
        ASSERT_NE(view, nullptr);
        const auto& found = window.result_cell(Mode::rgb, 1)->result();
        const QRect swatch = view->swatches()->visualRect(view->swatches()->currentIndex());
        ASSERT_TRUE(view->swatches()->viewport()->rect().contains(swatch.center()));
        const QImage shown = view->swatches()->viewport()->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        const QColor fill(found->found.fill.r, found->found.fill.g, found->found.fill.b);
        int in_fill = 0, other = 0;
        for (int y = swatch.top() + 6; y < swatch.bottom() - 6; ++y)
            for (int x = swatch.left() + 6; x < swatch.right() - 6; ++x) {
                const QColor c = shown.pixelColor(QPointF(x * ratio, y * ratio).toPoint());
                (c == fill ? in_fill : other) += 1;
            }
        EXPECT_GT(in_fill, other) << "not painted in its colour";
        EXPECT_GT(other, 50) << "no name or value drawn on it";
    }
}

// A new filter shows its first match at the top, not the scroll position of the last list;
// where the colour in hand is among the matches, it stays in hand and in view.
TEST(CardViewFromTheWindow, ANewFilterShowsItsFirstMatchOrKeepsTheColourInHand) {
    testing::FakeServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
    window.show();
    CardViewWindow* view = shown_from_first_cell(window, "#4682B4");
    ASSERT_NE(view, nullptr);
    const auto& found = window.result_cell(Mode::rgb, 1)->result();
    ASSERT_GT(view->swatches()->verticalScrollBar()->value(), 0) << "scrolled down to the blue";

    const auto in_view = [view](int row) {
        const QRect place = view->swatches()->visualRect(view->model()->index(row));
        return view->swatches()->viewport()->rect().contains(place);
    };
    view->search_field()->insert(QStringLiteral("红"));
    QCoreApplication::processEvents();
    ASSERT_GT(view->model()->shown(), 10u);
    EXPECT_TRUE(in_view(0)) << "the first family's heading is hidden above";
    EXPECT_TRUE(in_view(view->model()->swatch_row(0))) << "the first match is hidden above";

    // The blue in hand is among the matches of 蓝: it stays current, in view.
    view->search_field()->clear();
    view->swatches()->setCurrentIndex(view->model()->index(
        view->model()->row_of(QString::fromStdString(found->found.name), found->found.fill)));
    view->search_field()->insert(QStringLiteral("蓝"));
    QCoreApplication::processEvents();
    const QModelIndex current = view->swatches()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(view->model()->entry(current.row()).name, found->found.name);
    EXPECT_TRUE(in_view(current.row()));
}

// Esc and Ctrl+W close the view as they close other tool windows; it opens beside the main
// window, not over it.
TEST(CardViewFromTheWindow, EscAndCtrlWCloseItAndItOpensBesideTheMainWindow) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        testing::FakeServices fakes;
        MainWindow window{testing::source_resource_base(), fakes.services()};
        window.show();
        window.state().card.dir_case = card_path("中国传统颜色");
        window.open_card_view();
        CardViewWindow* view = window.card_view();
        ASSERT_NE(view, nullptr);
        // Where beside() puts it, but for the frame the platform adds once it is shown.
        const QPoint wanted = beside(window.frameGeometry(), view->frameGeometry().size(),
                                     window.screen()->availableGeometry());
        EXPECT_LE((view->frameGeometry().topLeft() - wanted).manhattanLength(), 10)
            << view->frameGeometry().x() << "," << view->frameGeometry().y();
        wait_until_read(*view);
        ASSERT_TRUE(QTest::qWaitForWindowActive(view) || view->isVisible());
        QTest::keySequence(view->swatches(), keys);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.card_view() == nullptr; }, 5000));
    }
}

}  // namespace
}  // namespace velquor::app
