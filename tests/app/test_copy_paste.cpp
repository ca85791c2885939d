// Copy out, paste in, on the real widgets and Qt's own clipboard: each item of a result cell's
// menu and of the swatch's, Ctrl+C and the double-click on a cell, the keys that open a cell's
// menu, and colours pasted into the R, G, B fields.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

#include "app/cells/result_cell.h"
#include "app/controls/colour_field.h"
#include "test_card_selection_widgets_support.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::fixture;
using testing::press_button;

QString utf8(const char* text) { return QString::fromUtf8(text); }

QString clipboard_text() { return QGuiApplication::clipboard()->text(); }

// Separators are left out, so the lists the tests expect hold only the entries a user can choose,
// in menu order.
QStringList item_texts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

// Matches the whole text and gives null when no entry has it. The callers trigger the result
// straight away, so a label passed here must be in the menu.
QAction* item(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

class CopyPaste : public ::testing::Test {
  protected:
    // The clipboard is shared by the whole process, so it starts with a text that no test expects.
    // Otherwise a copy that did nothing could pass on what an earlier test left there.
    void SetUp() override {
        window.show();
        QGuiApplication::clipboard()->setText(QStringLiteral("(nothing copied)"));
    }
    void TearDown() override {
        // A menu still open after a failed test would take the mouse and keys meant for the next
        // one.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // Looks up the neighbours of `swatch` in a card through the real entry button. The card path
    // goes straight into the window's state, without a file dialog, and both it and the swatch
    // must be set before the press. The record of message boxes is emptied so that it holds only
    // what this press causes.
    void run(const char* card, const char* swatch) {
        window.state().card.dir_case = fixture(card).toStdString();
        window.set_swatch_colour(utf8(swatch));
        fakes.message_box->shown.clear();
        press_button(window, "entry_button");
    }

    QStringList fields() const {
        return {window.input_R()->text(), window.input_G()->text(), window.input_B()->text()};
    }

    // Declared before the window, which is built from its services. Members are destroyed in
    // reverse order, so the window is gone before the fakes it was given.
    FakeServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
};

TEST_F(CopyPaste, CellMenuCopiesEachPieceAndMakesItsColourCurrent) {
    const struct {
        const char *card, *swatch;
        Mode mode;
        int slot;
        const char *name, *components, *colour_text;
        // The R, G, B fields once the cell's colour is current. For the card's "300,-5,0" they
        // differ from the copied components: 300 wraps to 300 - 256 = 44 and -5 becomes 5, which
        // with 0 gives #2C0500.
        QStringList fields;
    } cases[] = {
        {"match/red-neighbours.xlsx",
         "#ff0000",
         Mode::rgb,
         2,
         "Dark red",
         "128,0,0",
         "#800000",
         {"128", "0", "0"}},
        // A value outside 0..255 copies as the card writes it; its colour is the wrapped one.
        {"cards/outside_range.openpyxl.xlsx",
         "#000000",
         Mode::hsv,
         1,
         "Hot",
         "300,-5,0",
         "#2C0500",
         {"44", "5", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.card, c.swatch);
        ResultCell* cell = window.result_cell(c.mode, c.slot);
        // The caller owns the menu that create_menu() returns, so each case builds its own and
        // frees it at the end of the round.
        const std::unique_ptr<QMenu> menu(cell->create_menu());
        ASSERT_NE(menu, nullptr);
        // The whole list is compared, so an added, renamed or moved entry fails here, before
        // item() is asked for a label that is no longer there.
        ASSERT_EQ(item_texts(*menu),
                  (QStringList{"复制名称", "复制 RGB", "复制色值", "复制全部", "复制 HSL",
                               "复制 HSV", "复制 CMYK", "复制 CIELAB", "复制 CSS", "设为当前颜色",
                               "在色卡中查看", "在所有色卡中比较", "加入记录"}));
        // Copying everything joins name, components and colour text with tabs, so a spreadsheet
        // takes the line as three cells.
        const QString name = utf8(c.name), rgb = utf8(c.components), hex = utf8(c.colour_text);
        const std::pair<const char*, QString> copies[] = {
            {"复制名称", name},
            {"复制 RGB", rgb},
            {"复制色值", hex},
            {"复制全部", name + '\t' + rgb + '\t' + hex},
        };
        // The four texts differ within a case, so each expectation can be met only by its own
        // trigger and not by the copy before it.
        for (const auto& [label, expected] : copies) {
            item(*menu, utf8(label))->trigger();
            EXPECT_EQ(clipboard_text(), expected) << label;
        }
        // Has to move the swatch and the three fields together; checking only one of them would
        // miss the other going stale.
        item(*menu, utf8("设为当前颜色"))->trigger();
        EXPECT_EQ(window.current_colour(), hex);
        EXPECT_EQ(fields(), c.fields);
    }
}

TEST_F(CopyPaste, CtrlCCopiesTheWholeLineAndADoubleClickTheName) {
    run("match/red-neighbours.xlsx", "#ff0000");
    // The lookup has to come first: a cell still at its hint takes no focus, and here it has no
    // text to copy.
    ResultCell* cell = window.result_cell(Mode::hsv, 2);
    cell->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard_text(), QStringLiteral("Orange\t255,128,0\t#FF8000"));

    // The clipboard still holds the full line from Ctrl+C, so finding the bare name proves that
    // the double-click made a copy of its own.
    QTest::mouseDClick(cell, Qt::LeftButton);
    EXPECT_EQ(clipboard_text(), QStringLiteral("Orange"));
}

// Searches by object name among all the window's descendants. The result is null until something
// has been copied, which the next test checks before its first copy.
QLabel* copy_note(const MainWindow& window) {
    return window.findChild<QLabel*>(QStringLiteral("copy_note"));
}

// Every way of copying shows the note by the control copied from, with the text copied; it
// stays once the mouse button is up, and a screen reader is told.
TEST_F(CopyPaste, EveryCopySaysSoInANoteByTheControlThatStaysAMoment) {
    run("match/red-neighbours.xlsx", "#ff0000");
    // Comes after run(), which sets the swatch to red. The colour is given with lower-case digits,
    // yet the swatch's copies below are expected as #4682B4 (70 = 0x46, 130 = 0x82, 180 = 0xB4).
    window.set_current_colour({70, 130, 180}, HexLetters::lower);
    ResultCell* orange = window.result_cell(Mode::hsv, 2);
    ColourLabel* swatch = window.input_color();
    // Takes ownership of the menu and deletes it on return, so the note must not depend on the
    // menu that caused it.
    const auto from_menu = [](QMenu* made, const char* label) {
        const std::unique_ptr<QMenu> menu(made);
        item(*menu, utf8(label))->trigger();
    };
    const struct {
        const char* way;
        QWidget* from;
        // The lambdas capture the widgets by reference and run only in the loop below, so no copy
        // is made while the table is being built.
        std::function<void()> copy;
        // The note is one line of text: where the clipboard has tabs between the pieces, the note
        // has spaces.
        const char* note;
    } cases[] = {
        {"double-click", orange, [&] { QTest::mouseDClick(orange, Qt::LeftButton); },
         "已复制：Orange"},
        {"cell menu", orange, [&] { from_menu(orange->create_menu(), "复制色值"); },
         "已复制：#FF8000"},
        {"Ctrl+C on a cell", orange,
         [&] {
             orange->setFocus(Qt::TabFocusReason);
             QTest::keyClick(orange, Qt::Key_C, Qt::ControlModifier);
         },
         "已复制：Orange 255,128,0 #FF8000"},
        {"swatch menu", swatch, [&] { from_menu(window.create_swatch_menu(), "复制 RGB"); },
         "已复制：70,130,180"},
        {"Ctrl+C on the swatch", swatch,
         [&] {
             swatch->setFocus(Qt::TabFocusReason);
             QTest::keyClick(swatch, Qt::Key_C, Qt::ControlModifier);
         },
         "已复制：#4682B4"},
    };
    EXPECT_EQ(copy_note(window), nullptr);  // nothing copied yet
    QLabel* note = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        c.copy();
        QTest::mouseRelease(c.from, Qt::LeftButton);  // a release changes nothing
        // Looked up again after each copy, so the test does not depend on whether one label is
        // reused or a new one is made.
        note = copy_note(window);
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), utf8(c.note));
        // geometry() is relative to a widget's parent, so this comparison means something only
        // while the note and the control are placed in the same coordinates. The next check takes
        // the note's to be those of the window.
        EXPECT_TRUE(note->geometry().intersects(c.from->geometry()));
        EXPECT_TRUE(window.rect().contains(note->geometry()));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(note);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->role(), QAccessible::Notification);
        EXPECT_EQ(spoken->text(QAccessible::Name), utf8(c.note));
    }
    // The last case copied the colour text, and the clipboard still holds just that, without the
    // prefix that the note adds.
    EXPECT_EQ(clipboard_text(), QStringLiteral("#4682B4"));
    // Gone after its moment.
    QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 5000);
}

TEST_F(CopyPaste, TheNoteShortensALongTextButSpeaksItWhole) {
    const QString name = utf8("一个很长很长很长很长很长很长很长很长很长很长很长很长的颜色名称");
    ResultCell* cell = window.result_cell(Mode::rgb, 1);
    ShownResult shown;
    // The result is put into the cell directly, without a card or a lookup, so the test alone
    // decides how long the name is.
    shown.found = {name.toStdString(), ColourValue{1, 2, 3}, {1, 2, 3}};
    cell->show_result(shown, cell->font());
    QTest::mouseDClick(cell, Qt::LeftButton);
    ASSERT_EQ(clipboard_text(), name);
    QLabel* note = copy_note(window);
    EXPECT_TRUE(note->text().startsWith(utf8("已复制：")));
    // U+2026 is the ellipsis that marks the cut. The size check after it makes sure that
    // characters were really dropped, not just an ellipsis added.
    EXPECT_TRUE(note->text().contains(QChar(0x2026))) << note->text().toStdString();
    EXPECT_LT(note->text().size(), utf8("已复制：").size() + name.size());
    EXPECT_LE(note->width(), window.width());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(note)->text(QAccessible::Name),
              utf8("已复制：") + name);
}

TEST_F(CopyPaste, MenuOpensFromMouseAndKeysOnlyOnACellWithAResult) {
    // Returns the entries of the menu that `open` brought up, or an empty list if there was none.
    // This works only if opening does not block: the menu must still be on the screen when open()
    // returns. It is closed here so that the next way of opening starts without a popup.
    const auto opened_by = [](const std::function<void()>& open) {
        open();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QStringList texts = menu ? item_texts(*menu) : QStringList();
        if (menu) menu->close();
        return texts;
    };
    const auto by_mouse = [](ResultCell* cell) {
        return [cell] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, cell->rect().center(),
                                    cell->mapToGlobal(cell->rect().center()));
            QApplication::sendEvent(cell, &event);
        };
    };
    const auto by_menu_key = [](ResultCell* cell) {
        return [cell] {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                    cell->mapToGlobal(QPoint(0, 0)));
            QApplication::sendEvent(cell, &event);
        };
    };
    const auto by_shift_f10 = [](ResultCell* cell) {
        // Sent as a key press, unlike the other two, which hand the cell a ready-made context menu
        // event.
        return [cell] { QTest::keyClick(cell, Qt::Key_F10, Qt::ShiftModifier); };
    };

    ResultCell* cell = window.result_cell(Mode::rgb, 1);
    // At its hint a cell has no menu and takes no focus.
    EXPECT_TRUE(opened_by(by_mouse(cell)).isEmpty());
    EXPECT_EQ(cell->focusPolicy(), Qt::NoFocus);

    run("match/red-neighbours.xlsx", "#ff0000");
    // value(0) gives an empty string for an empty list, so a way that opens no menu fails the
    // comparison instead of reading past the end.
    for (const std::function<void()>& open : std::initializer_list<std::function<void()>>{
             by_mouse(cell), by_menu_key(cell), by_shift_f10(cell)})
        EXPECT_EQ(opened_by(open).value(0), utf8("复制名称"));
}

TEST_F(CopyPaste, SwatchMenuCopiesTheCurrentColour) {
    // The pick writes lower-case digits; the copy is as design tools write it.
    window.set_current_colour({70, 130, 180}, HexLetters::lower);
    const std::unique_ptr<QMenu> menu(window.create_swatch_menu());
    // The cell menu's entries for the name and for the whole line are absent here, since the
    // current colour is a bare value without a card name.
    ASSERT_EQ(item_texts(*menu),
              (QStringList{"复制 RGB", "复制色值", "复制 HSL", "复制 HSV", "复制 CMYK",
                           "复制 CIELAB", "复制 CSS", "在所有色卡中比较", "记录"}));
    item(*menu, utf8("复制 RGB"))->trigger();
    EXPECT_EQ(clipboard_text(), QStringLiteral("70,130,180"));
    item(*menu, utf8("复制色值"))->trigger();
    EXPECT_EQ(clipboard_text(), QStringLiteral("#4682B4"));
    item(*menu, utf8("复制 CSS"))->trigger();
    EXPECT_EQ(clipboard_text(), QStringLiteral("rgb(70 130 180)"));
}

// Pastes with Ctrl+V into `field`, as a user does.
void paste_with_keys(QWidget* field, const QString& clipboard) {
    // Pasted text goes in at the cursor or over the selection. The field is not cleared here, so a
    // caller that wants its text replaced selects it first.
    QGuiApplication::clipboard()->setText(clipboard);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

TEST_F(CopyPaste, AWholeColourPastedIntoAnyFieldSetsAllThreeAndTheSwatch) {
    for (const char* pasted : {"#4682B4", "4682b4", "70, 130, 180", "70，130，180", "70 130 180",
                               "RGB(70,130,180)", " rgb(70, 130, 180)\n"}) {
        for (ColourField* field : {window.input_R(), window.input_G(), window.input_B()}) {
            SCOPED_TRACE(std::string(pasted) + " into " + field->objectName().toStdString());
            // Back to black before each paste; otherwise the result of the previous round, which
            // is the same colour, would let a paste that did nothing pass.
            window.set_current_colour({0, 0, 0}, HexLetters::upper);
            paste_with_keys(field, utf8(pasted));
            EXPECT_EQ(fields(), (QStringList{"70", "130", "180"}));
            EXPECT_EQ(window.current_colour(), QStringLiteral("#4682B4"));
        }
    }
    // The short form doubles each digit.
    paste_with_keys(window.input_B(), QStringLiteral("#48B"));
    // #48B becomes 44, 88, BB, that is 68, 136, 187.
    EXPECT_EQ(window.current_colour(), QStringLiteral("#4488BB"));
}

TEST_F(CopyPaste, AnythingElsePastesIntoTheOneFieldAsText) {
    const struct {
        const char *pasted, *r_after;
        const char* swatch_after;
    } cases[] = {
        {"12", "12", "#0C0000"},            // a number: typed in, and num_check repaints
        {"256,0,0", "256,0,0", "#000000"},  // out of range: no colour, the swatch stays
        {"steelblue", "steelblue", "#000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        window.set_current_colour({0, 0, 0}, HexLetters::upper);
        // Without the selection the pasted text would join the "0" already in the field instead of
        // replacing it.
        window.input_R()->selectAll();
        paste_with_keys(window.input_R(), utf8(c.pasted));
        // G and B stay at "0" even for "256,0,0": a text that is no valid colour is not shared out
        // among the fields but lands whole in R.
        EXPECT_EQ(fields(), (QStringList{utf8(c.r_after), "0", "0"}));
        EXPECT_EQ(window.current_colour(), utf8(c.swatch_after));
    }
}

TEST_F(CopyPaste, TheFieldsOwnMenuPastesTheSameWay) {
    ColourField* field = window.input_G();
    QGuiApplication::clipboard()->setText(QStringLiteral("#C86432"));
    const std::unique_ptr<QMenu> menu(field->create_menu());
    QAction* paste = nullptr;
    // Found by its shortcut, which Qt writes after a tab, because the label in front of it depends
    // on the translation in use.
    for (QAction* action : menu->actions())
        if (action->text().endsWith(QStringLiteral("\tCtrl+V"))) paste = action;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(fields(), (QStringList{"200", "100", "50"}));
    EXPECT_EQ(window.current_colour(), QStringLiteral("#C86432"));

    // The same action is triggered again with a new clipboard, so it has to read the clipboard
    // when triggered and not when the menu was made. A lone number changes only G, from 100 to 7.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    field->selectAll();
    paste->trigger();
    EXPECT_EQ(fields(), (QStringList{"200", "7", "50"}));
}

}  // namespace
}  // namespace velquor::app
