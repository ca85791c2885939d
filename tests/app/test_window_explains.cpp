// A window that explains itself: dimmed cells once the colour has changed after a run, the
// fields' red frame for a text that is no colour component, Return in a field, the tooltips,
// the focus shown on the swatch and the cells, the selector's empty entry, and the dash of a
// card with too few colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include <QImage>
#include <QLineEdit>

#include "app/cells/result_cell.h"
#include "app/controls/card_selector.h"
#include "app/controls/colour_field.h"
#include "test_card_selection_widgets_support.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::fixture;
using testing::press_button;
using testing::type_over;

// Takes a char pointer at run time, as the tables below hold their texts; QStringLiteral accepts
// only a literal.
QString utf8(const char* text) { return QString::fromUtf8(text); }

// The cells of the RGB and HSV rows, slots counted from 1. The ΔE row, Mode::de2000, is left out,
// so a check over these cells says nothing about it.
std::vector<ResultCell*> all_cells(const MainWindow& window) {
    std::vector<ResultCell*> cells;
    for (const Mode mode : {Mode::rgb, Mode::hsv})
        for (int slot = 1; slot <= 3; ++slot) cells.push_back(window.result_cell(mode, slot));
    return cells;
}

// Shows the window but does not activate it: the tests that read the keyboard focus activate it
// themselves and wait until that has happened.
class ExplainingWindow : public ::testing::Test {
  protected:
    void SetUp() override { window.show(); }

    // Writes the card's path straight into the window's state, past the selector, the file dialog
    // and dropping, then sets the swatch and presses the button. The card ways themselves are
    // tried by the test of the three ways.
    void run(const char* card, const char* swatch) {
        window.state().card.dir_case = fixture(card).toStdString();
        window.set_swatch_colour(utf8(swatch));
        press_button(window, "entry_button");
    }

    // Declared before the window, which is built from its services: members are made in this order
    // and destroyed in reverse, so the fakes outlive the window.
    FakeServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
};

TEST_F(ExplainingWindow, CellsDimOnceTheColourChangesAndSayWhatTheyWereFoundFor) {
    run("match/red-neighbours.xlsx", "#ff0000");
    ResultCell* red = window.result_cell(Mode::rgb, 1);
    // Picture and tooltip are taken while the cell is current, as the measure for both the dimmed
    // state and the return from it.
    const QImage current = red->grab().toImage();
    const QString current_tip = red->toolTip();
    for (ResultCell* cell : all_cells(window)) EXPECT_FALSE(cell->stale());

    // Typed in as a user does: the cells keep their content but look dimmed.
    type_over(window.input_G(), QStringLiteral("200"));
    // 200 is C8 in hex. The red part is 00 and not ff, so the typed colour does not build on the
    // swatch colour that run() set.
    ASSERT_EQ(window.current_colour(), QStringLiteral("#00C800"));
    for (ResultCell* cell : all_cells(window)) {
        SCOPED_TRACE(cell->objectName().toStdString());
        EXPECT_TRUE(cell->stale());
        // The tooltip keeps the run's own input: the card's name without folder or ending, and
        // #ff0000 as 255, 0, 0, not the 0, 200, 0 typed since.
        EXPECT_TRUE(cell->toolTip().startsWith(utf8("上次计算：red-neighbours，255, 0, 0\n")))
            << cell->toolTip().toStdString();
        EXPECT_TRUE(cell->accessibleName().endsWith(utf8("（已过期）")));
    }
    EXPECT_EQ(red->text(), QStringLiteral("Red\n(255, 0, 0)"));
    EXPECT_FALSE(red->toolTip().contains(utf8("与当前颜色相同")));
    // Pixel (4, 4) lies inside the border. The cell's colour is pure red, whose green part is 0,
    // so a green part above 0 can come only from dimming.
    const QColor dimmed = red->grab().toImage().pixelColor(4, 4);
    EXPECT_NE(dimmed, current.pixelColor(4, 4));
    EXPECT_GT(dimmed.green(), 0);  // the window's grey shows through the red

    // The colour they were found for, in either case, makes them current again; so does a run.
    window.set_swatch_colour(QStringLiteral("#FF0000"));
    EXPECT_FALSE(red->stale());
    EXPECT_EQ(red->toolTip(), current_tip);
    EXPECT_EQ(red->grab().toImage(), current);
    EXPECT_EQ(red->accessibleName(), utf8("RGB 模式 第 1 近：Red (255, 0, 0)"));
    window.set_swatch_colour(QStringLiteral("#00FF00"));
    press_button(window, "entry_button");
    for (ResultCell* cell : all_cells(window)) EXPECT_FALSE(cell->stale());
}

// The colour stays #ff0000 through the whole loop, so it is the card alone that dims the cells and
// makes them current again.
TEST_F(ExplainingWindow, CellsDimOnceTheCardChangesByAnyOfItsThreeWays) {
    run("match/red-neighbours.xlsx", "#ff0000");
    ResultCell* red = window.result_cell(Mode::rgb, 1);
    const QImage current = red->grab().toImage();
    const QString fresh_name = red->accessibleName();
    const QString red_card = fixture("match/red-neighbours.xlsx");

    // Typing into the selector chooses nothing.
    window.vcombobox()->setEditText(utf8("日本传统颜色"));
    // The edit text now names another card, but the state still holds the one the cells were found
    // in.
    EXPECT_FALSE(red->stale());

    // Each way is a function returning nothing, which the ASSERT macros inside need: on failure
    // they return without a value.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"selector",
         [&] {
             // xFunc takes a position in dirValues, not a name. It is looked up after
             // search_file() rather than fixed, so the test does not depend on the order of the
             // cards, and a missing name fails before its position is used.
             window.search_file();
             const auto& entries = window.state().dirValues;
             const auto found = std::find(entries.begin(), entries.end(), "日本传统颜色");
             ASSERT_NE(found, entries.end());
             window.xFunc(static_cast<int>(found - entries.begin()));
         }},
        {"file dialog",
         [&] {
             // The answer must be in place before the button is pressed, since the fake dialog
             // replies with it during the press.
             fakes.file_dialog->answer = fixture("app/grey.xlsx");
             press_button(window, "choose_button");
         }},
        {"drop",
         [&] { ASSERT_TRUE(testing::drop_files(window, {fixture("match/two-colours.xlsx")})); }},
    };
    for (const auto& [way, choose_other_card] : ways) {
        SCOPED_TRACE(way);
        choose_other_card();
        for (ResultCell* cell : all_cells(window)) {
            SCOPED_TRACE(cell->objectName().toStdString());
            EXPECT_TRUE(cell->stale());
            EXPECT_TRUE(cell->toolTip().startsWith(utf8("上次计算：red-neighbours，255, 0, 0\n")));
            EXPECT_TRUE(cell->accessibleName().endsWith(utf8("（已过期）")));
        }
        // The whole name is compared here: the mark is added at the end and the rest stays as it
        // was when current.
        EXPECT_EQ(red->accessibleName(), fresh_name + utf8("（已过期）"));
        EXPECT_NE(red->grab().toImage(), current);

        // Back to the card they were found in: current again.
        fakes.file_dialog->answer = red_card;
        // Going back also prepares the next pass, which must start with current cells to show that
        // its own way dims them.
        press_button(window, "choose_button");
        EXPECT_FALSE(red->stale());
        EXPECT_EQ(red->accessibleName(), fresh_name);
        EXPECT_EQ(red->grab().toImage(), current);
    }
    // Either change alone keeps them dimmed.
    window.set_swatch_colour(QStringLiteral("#00FF00"));
    fakes.file_dialog->answer = fixture("app/grey.xlsx");
    press_button(window, "choose_button");
    window.set_swatch_colour(QStringLiteral("#FF0000"));
    // The colour is #FF0000 again, as in the run, but the card is still grey.xlsx: one match out
    // of two is not enough.
    EXPECT_TRUE(red->stale());
}

TEST_F(ExplainingWindow, FieldsFrameTextsThatAreNoColourComponentInRed) {
    // Whole values from 0 to 255 pass in more than one spelling: with spaces around, in full-width
    // digits, or as 1e2, which is 100. Refused are an empty text, a lone minus, a fraction such as
    // 12.9, and 1e999, which is beyond the range of a double.
    const struct {
        const char* text;
        bool flagged;
    } cases[] = {
        {"0", false},   {"255", false}, {" 7 ", false},  {"２５５", false}, {"1e2", false},
        {"", true},     {"abc", true},  {"256", true},   {"300", true},     {"-1", true},
        {"12.9", true}, {"-", true},    {"1e999", true},
    };
    const QColor red(0xD0, 0x21, 0x21);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        type_over(window.input_B(), utf8(c.text));
        EXPECT_EQ(window.input_B()->flagged(), c.flagged);
        EXPECT_EQ(window.input_B()->toolTip(),
                  c.flagged ? utf8("请输入 0 到 255 的整数") : QString());
        const QImage painted = window.input_B()->grab().toImage();
        // Samples the left edge halfway down, clear of the corners. Comparing with c.flagged
        // checks both directions: red when flagged, and not red otherwise.
        EXPECT_EQ(painted.pixelColor(0, painted.height() / 2) == red, c.flagged);
    }
    // The swatch does as before: 300 wraps, letters leave it be.
    type_over(window.input_R(), QStringLiteral("300"));
    // The last case of the loop left 1e999 in the blue field, so it gets a plain number before the
    // whole colour is compared. 300 - 256 = 44, which is 2C in hex.
    type_over(window.input_B(), QStringLiteral("0"));
    EXPECT_EQ(window.current_colour(), QStringLiteral("#2C0000"));
    type_over(window.input_R(), QStringLiteral("x"));
    EXPECT_EQ(window.current_colour(), QStringLiteral("#2C0000"));
    // A text set by the program is checked too.
    window.set_current_colour({10, 20, 30}, HexLetters::upper);
    // The field held "x" a moment ago, so it is unflagged only if the 10 written by the program
    // was checked as well.
    EXPECT_FALSE(window.input_R()->flagged());
}

TEST_F(ExplainingWindow, ReturnInAnyFieldRunsOk) {
    window.state().card.dir_case = fixture("match/red-neighbours.xlsx").toStdString();
    for (QLineEdit* field : {window.input_R(), window.input_G(), window.input_B()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Resets all three fields, so that typing 255 into the first gives pure red in every pass,
        // whichever field then gets the key.
        window.set_current_colour({0, 0, 0}, HexLetters::upper);
        type_over(window.input_R(), QStringLiteral("255"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(window.result_cell(Mode::rgb, 1)->text(), QStringLiteral("Red\n(255, 0, 0)"));
        // Takes the result off the cells, so that the text found after the next key press comes
        // from that press and not from an earlier one.
        for (ResultCell* cell : all_cells(window)) cell->show_hint();
    }
    // The keypad's Enter is a key of its own in Qt, distinct from Return, and carries the keypad
    // modifier.
    QTest::keyClick(window.input_G(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window.result_cell(Mode::rgb, 1)->text(), QStringLiteral("Red\n(255, 0, 0)"));
    EXPECT_TRUE(fakes.message_box->shown.empty());
}

TEST_F(ExplainingWindow, ControlsSayWhatTheyDoAndTheFocusShows) {
    const std::pair<const char*, const char*> tips[] = {
        {"input_color", "点击打开颜色选择器"},
        {"buttonCapture", "从屏幕取色"},
        {"choose_button", "打开其他色卡文件（.xlsx 或 .xls）"},
        {"instruction_button", "查看使用说明"},
    };
    for (const auto& [control, tip] : tips)
        EXPECT_EQ(window.findChild<QWidget*>(utf8(control))->toolTip(), utf8(tip)) << control;

    run("match/red-neighbours.xlsx", "#ff0000");
    window.activateWindow();
    // A widget has the focus only while its window is active, so hasFocus() and the focused
    // picture below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The swatch and a result cell are both checked as ColourLabel; the cast gives the list a
    // single element type.
    for (ColourLabel* label :
         {window.input_color(), static_cast<ColourLabel*>(window.result_cell(Mode::hsv, 2))}) {
        SCOPED_TRACE(label->objectName().toStdString());
        // Moves the focus away first, so that the label is drawn without it and the two pictures
        // differ by the focus alone.
        window.input_R()->setFocus();
        const QImage unfocused = label->grab().toImage();
        EXPECT_EQ(unfocused.pixelColor(0, 0), QColor(0xA0, 0xA0, 0xA0));  // the grey border
        label->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(label->hasFocus());
        const QImage focused = label->grab().toImage();
        EXPECT_EQ(focused.pixelColor(0, 0), label->palette().color(QPalette::Highlight));
        // The focus mark is more than a recoloured border: it changes the next pixel inwards too.
        EXPECT_NE(focused.pixelColor(1, 1), unfocused.pixelColor(1, 1));
    }
}

TEST_F(ExplainingWindow, TabWalksTheWindowAsTheEyeReadsItThenTheCellsRowByRow) {
    // This card fills every cell. A dash takes no focus, so with a card of too few colours its
    // cell would drop out of the walk.
    run("match/red-neighbours.xlsx", "#ff0000");
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.vcombobox()->setFocus(Qt::TabFocusReason);
    // Sends the key to whatever has the focus at each step, as the keyboard does, and notes where
    // the focus lands. The starting control is not noted, only the stops after it.
    const auto walk = [&](Qt::Key key, int steps) {
        QStringList order;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QWidget* focused = QApplication::focusWidget();
            while (focused && focused->parentWidget() != &window) focused = focused->parentWidget();
            // The focus may sit on a widget inside a control, so the climb above ends at the
            // window's direct child, and that name is the one compared.
            order << (focused ? focused->objectName() : QStringLiteral("<none>"));
        }
        return order;
    };
    // The walk starts on vcombobox, so its place at the end shows that the last Tab closes the
    // circle.
    const QStringList forward{
        "choose_button",   "instruction_button", "input_R",      "input_G",      "input_B",
        "input_color",     "buttonCapture",      "entry_button", "rgb_output_1", "rgb_output_2",
        "rgb_output_3",    "hsv_output_1",       "hsv_output_2", "hsv_output_3", "de2000_output_1",
        "de2000_output_2", "de2000_output_3",    "vcombobox"};
    EXPECT_EQ(walk(Qt::Key_Tab, static_cast<int>(forward.size())), forward);
    // Shift+Tab walks it back.
    QStringList backward(forward.rbegin() + 1, forward.rend());
    // The reversed list skips vcombobox, where the walk stands already, and runs from
    // de2000_output_3 to choose_button. The start is then added as the last stop.
    backward << "vcombobox";
    EXPECT_EQ(walk(Qt::Key_Backtab, static_cast<int>(backward.size())), backward);
}

TEST_F(ExplainingWindow, TheSelectorsEmptyEntryCountsAsNoCardChosen) {
    window.vcombobox()->setEditText(QString());
    window.xFunc(0);  // the selector's single empty entry, chosen from the keyboard
    // The state does hold a path, the empty name put between folder and ending, so testing for a
    // missing value would not tell that no card was chosen.
    ASSERT_TRUE(window.state().card.dir_case.has_value());
    EXPECT_TRUE(window.state().card.dir_case->ends_with("bin/.xlsx"))
        << *window.state().card.dir_case;
    press_button(window, "entry_button");
    ASSERT_EQ(fakes.message_box->shown.size(), 1u);
    const QString text = fakes.message_box->shown.front().text;
    EXPECT_TRUE(text.contains(utf8("还没有选择色卡"))) << text.toStdString();
    // The box must not quote the meaningless file name ".xlsx" made from the empty entry.
    EXPECT_FALSE(text.contains(QStringLiteral(".xlsx”"))) << text.toStdString();

    // A card chosen afterwards is read as usual.
    fakes.file_dialog->answer = fixture("app/grey.xlsx");
    press_button(window, "choose_button");
    press_button(window, "entry_button");
    // Still the one box from before: the run with a real card added none.
    EXPECT_EQ(fakes.message_box->shown.size(), 1u);
}

TEST_F(ExplainingWindow, ACardOfTwoColoursLeavesDashesThatAreNoResult) {
    // A full run comes first, so that the dashes have to replace earlier results and not just
    // empty cells.
    run("match/red-neighbours.xlsx", "#ff0000");
    run("match/two-colours.xlsx", "#808080");
    // One box in all: the full run showed none, the card of two colours showed this one.
    ASSERT_EQ(fakes.message_box->shown.size(), 1u);  // the box stays
    for (const Mode mode : {Mode::rgb, Mode::hsv}) {
        ResultCell* third = window.result_cell(mode, 3);
        EXPECT_EQ(third->text(), utf8("—"));
        EXPECT_EQ(third->background(), QStringLiteral("white"));
        EXPECT_EQ(third->toolTip(), utf8("色卡中的颜色不足三种"));
        EXPECT_FALSE(third->font().bold());
        // With no result behind it the dash offers no menu and is passed over by Tab, while slot 2
        // beside it still holds a real result.
        EXPECT_EQ(third->create_menu(), nullptr);
        EXPECT_EQ(third->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(window.result_cell(mode, 2)->result().has_value());
    }
    // A full run replaces them.
    run("match/red-neighbours.xlsx", "#ff0000");
    // Orange differs from #ff0000 by 128 in green alone, and is third behind two nearer colours of
    // the card.
    EXPECT_EQ(window.result_cell(Mode::rgb, 3)->text(), QStringLiteral("Orange\n(255, 128, 0)"));
}

}  // namespace
}  // namespace velquor::app
