// What a screen reader and a keyboard user get from the main window: the spoken names of the
// controls that show only a picture or a colour and of the result cells, kept current as the
// swatch changes and as match runs fill the cells; the NameChanged events (only where a real
// accessibility bridge is active, see AccessibilityEvents); the tab order; Space and Enter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <QAccessible>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "app/controls/card_selector.h"
#include "app/controls/colour_label.h"
#include "app/platform/app_constants.h"
#include "app_test_support.h"
#include "match/cell_text.h"
#include "match/match_run.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::source_resource_base;
using testing::type_over;

QString utf8(const char* text) { return QString::fromUtf8(text); }

// What a screen reader reads as the widget's name.
QString spoken_name(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<not accessible>");
}

// The six cells' spoken names, in the order rgb 1..3, hsv 1..3.
std::vector<QString> cell_names(const MainWindow& window) {
    std::vector<QString> names;
    for (const Mode mode : {Mode::rgb, Mode::hsv})
        for (int slot = 1; slot <= 3; ++slot)
            names.push_back(spoken_name(window.result_cell(mode, slot)));
    return names;
}

// Fills the window's cells with the calls the match run makes on a cell, in its order; the text
// can go through a plain QLabel pointer as well.
class LabelCalls final : public ResultCells {
  public:
    LabelCalls(MainWindow& window, bool text_through_qlabel)
        : window_(window), text_through_qlabel_(text_through_qlabel) {}

    void fill(Mode mode, int slot, const NamedColour& found, const Nearness&) override {
        const std::string text = cell_text(found);
        const std::string name = cell_name(mode, slot);
        auto* cell = window_.findChild<ColourLabel*>(QString::fromStdString(name));
        ASSERT_NE(cell, nullptr) << name;
        if (text_through_qlabel_)
            static_cast<QLabel*>(cell)->setText(QString::fromStdString(text));
        else
            cell->setText(QString::fromStdString(text));
        cell->set_background(QString::fromStdString(colour_text(found.fill, HexLetters::upper)));
        cell->set_foreground(
            QString::fromStdString(colour_text(complement_ink(found), HexLetters::upper)));
        cell->setFont(QFont(utf8(font_family), 10, QFont::Bold));
    }
    void fill_none(Mode, int) override {}

  private:
    MainWindow& window_;
    bool text_through_qlabel_;
};

// Runs the match with `card` as the loaded card; the run stops early on a card of fewer than
// three colours.
void run_match(const QString& swatch, const ColourIndex& card, ResultCells& cells) {
    try {
        velquor::main_p(
            swatch.toStdString(), [&] { return card; }, cells);
    } catch (const Error&) {
    }
}

const ColourIndex two_colours{{{255, 250, 250}, std::string("Snow")},
                              {{0, 128, 128}, std::string("Teal")}};
const ColourIndex one_colour{{{300, -5, 0}, std::string("Hot")}};

QString card_fixture(const char* file) {
    return source_resource_base() + QStringLiteral("/tests/fixtures/cards/") + utf8(file);
}

class Accessibility : public ::testing::Test {
  protected:
    QWidget* control(const char* name) const {
        QWidget* widget = window.findChild<QWidget*>(utf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString swatch_name() const { return spoken_name(window.input_color()); }

    FakeServices fakes;
    MainWindow window{source_resource_base(), fakes.services()};
};

TEST_F(Accessibility, ControlsWithoutTextOfTheirOwnAreNamedAtStart) {
    const struct {
        const char* control;
        const char* name;
    } cases[] = {
        {"buttonCapture", "屏幕取色"},
        {"input_color", "当前颜色 #000000，R 0 G 0 B 0"},
        {"input_R", "R"},
        {"input_G", "G"},
        {"input_B", "B"},
        // Before any run the cells hold the hint texts, on one line.
        {"rgb_output_1", "RGB 模式 第 1 近：根据RGB自动"},
        {"rgb_output_2", "RGB 模式 第 2 近：匹配最相近的"},
        {"rgb_output_3", "RGB 模式 第 3 近：标准颜色名称"},
        {"hsv_output_1", "HSV 模式 第 1 近：（色卡来源"},
        {"hsv_output_2", "HSV 模式 第 2 近：网络流传版本"},
        {"hsv_output_3", "HSV 模式 第 3 近：注意核查）"},
        // Buttons with a text keep it as their name.
        {"entry_button", "确定"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(spoken_name(control(c.control)), utf8(c.name));
    }
    // The selector's name: its own on Windows and macOS; on Linux Qt speaks an editable list by
    // its text and takes the name from the label that has it as buddy.
    EXPECT_EQ(window.vcombobox()->accessibleName(), utf8("颜色标准"));
    const auto labels =
        QAccessible::queryAccessibleInterface(window.vcombobox())->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), utf8("颜色标准"));
    // The swatch says how to open the colour dialog without a mouse.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(window.input_color())
                     ->text(QAccessible::Description)
                     .isEmpty());
}

TEST_F(Accessibility, SwatchNameFollowsTypedColourFromItsColourTextNotTheFields) {
    type_over(window.input_R(), QStringLiteral("200"));
    type_over(window.input_G(), QStringLiteral("100"));
    type_over(window.input_B(), QStringLiteral("50"));
    EXPECT_EQ(swatch_name(), utf8("当前颜色 #C86432，R 200 G 100 B 50"));
    // 300 wraps to 44 in the colour text; the name says what the swatch shows.
    type_over(window.input_R(), QStringLiteral("300"));
    EXPECT_EQ(swatch_name(), utf8("当前颜色 #2C6432，R 44 G 100 B 50"));
    // A field without a number leaves the swatch, and its name, as they were.
    type_over(window.input_G(), QStringLiteral("x"));
    EXPECT_EQ(swatch_name(), utf8("当前颜色 #2C6432，R 44 G 100 B 50"));
}

TEST_F(Accessibility, SwatchNameFollowsTheColourDialogAndThePick) {
    fakes.colour_dialog->answer = QColor(10, 20, 30);
    QTest::mouseClick(window.input_color(), Qt::LeftButton);
    EXPECT_EQ(swatch_name(), utf8("当前颜色 #0A141E，R 10 G 20 B 30"));
    fakes.colour_dialog->answer.reset();
    QTest::mouseClick(window.input_color(), Qt::LeftButton);
    EXPECT_EQ(swatch_name(), utf8("当前颜色 #0A141E，R 10 G 20 B 30"));
    // The pick's lower-case colour text is spoken as it stands.
    window.apply_pick({171, 205, 239});
    EXPECT_EQ(swatch_name(), utf8("当前颜色 #abcdef，R 171 G 205 B 239"));
}

TEST_F(Accessibility, CellsAreNamedByRowRankAndTextAfterEachFillAndRunsStoppedEarlyKeepTheRest) {
    for (const bool text_through_qlabel : {false, true}) {
        SCOPED_TRACE(text_through_qlabel ? "text set through QLabel" : "text set on the cell");
        MainWindow fresh(source_resource_base(), fakes.services());
        LabelCalls cells(fresh, text_through_qlabel);
        // Two colours: the run stops at rank 2, the third column keeps its hint texts.
        run_match(QStringLiteral("#FFFAFA"), two_colours, cells);
        EXPECT_EQ(cell_names(fresh), (std::vector<QString>{
                                         utf8("RGB 模式 第 1 近：Snow (255, 250, 250)"),
                                         utf8("RGB 模式 第 2 近：Teal (0, 128, 128)"),
                                         utf8("RGB 模式 第 3 近：标准颜色名称"),
                                         utf8("HSV 模式 第 1 近：Snow (255, 250, 250)"),
                                         utf8("HSV 模式 第 2 近：Teal (0, 128, 128)"),
                                         utf8("HSV 模式 第 3 近：注意核查）"),
                                     }));
        // One colour: only the first column changes; the second keeps the last run's names.
        run_match(QStringLiteral("#FFFAFA"), one_colour, cells);
        EXPECT_EQ(cell_names(fresh), (std::vector<QString>{
                                         utf8("RGB 模式 第 1 近：Hot (300, -5, 0)"),
                                         utf8("RGB 模式 第 2 近：Teal (0, 128, 128)"),
                                         utf8("RGB 模式 第 3 近：标准颜色名称"),
                                         utf8("HSV 模式 第 1 近：Hot (300, -5, 0)"),
                                         utf8("HSV 模式 第 2 近：Teal (0, 128, 128)"),
                                         utf8("HSV 模式 第 3 近：注意核查）"),
                                     }));
        // What the cells show is untouched: the name is for screen readers only.
        EXPECT_EQ(fresh.result_cell(Mode::rgb, 1)->text(), utf8("Hot\n(300, -5, 0)"));
    }
}

TEST_F(Accessibility, EnterOnTheOkButtonRunsTheMatchAndCellsNotReachedGetTheirHintNamesBack) {
    QWidget* ok_button = control("entry_button");
    // Three colours fill all six cells.
    window.set_swatch_colour(QStringLiteral("#808080"));
    window.state().card.dir_case =
        (source_resource_base() + QStringLiteral("/tests/fixtures/app/grey.xlsx")).toStdString();
    QTest::keyClick(ok_button, Qt::Key_Return);
    const std::vector<QString> after_three = cell_names(window);
    EXPECT_EQ(after_three[0], utf8("RGB 模式 第 1 近：Grey (128, 128, 128)"));
    EXPECT_TRUE(after_three[2].startsWith(utf8("RGB 模式 第 3 近：")))
        << after_three[2].toStdString();
    EXPECT_TRUE(after_three[5].startsWith(utf8("HSV 模式 第 3 近：")))
        << after_three[5].toStdString();
    // Two colours: the run stops at rank 2 and the third column shows the dash of too few
    // colours.
    window.set_swatch_colour(QStringLiteral("#FFFAFA"));
    window.state().card.dir_case = card_fixture("blanks_after_commas.openpyxl.xlsx").toStdString();
    QTest::keyClick(ok_button, Qt::Key_Return);
    EXPECT_EQ(cell_names(window), (std::vector<QString>{
                                      utf8("RGB 模式 第 1 近：Snow (255, 250, 250)"),
                                      utf8("RGB 模式 第 2 近：Teal (0, 128, 128)"),
                                      utf8("RGB 模式 第 3 近：—"),
                                      utf8("HSV 模式 第 1 近：Snow (255, 250, 250)"),
                                      utf8("HSV 模式 第 2 近：Teal (0, 128, 128)"),
                                      utf8("HSV 模式 第 3 近：—"),
                                  }));
    EXPECT_EQ(fakes.message_box->shown.size(), 1u);
}

// The direct child of the window that holds the keyboard focus (the selector for its field).
QString focused_control(const MainWindow& window) {
    QWidget* focused = QApplication::focusWidget();
    while (focused && focused->parentWidget() != &window) focused = focused->parentWidget();
    return focused ? focused->objectName() : QStringLiteral("<none>");
}

TEST_F(Accessibility, TabVisitsTheControlsAsTheEyeReadsThemAndShiftTabGoesBack) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QStringList order = {
        "vcombobox", "choose_button", "instruction_button", "input_R",      "input_G",
        "input_B",   "input_color",   "buttonCapture",      "entry_button", "vcombobox",
    };
    window.vcombobox()->setFocus(Qt::TabFocusReason);
    QStringList forward{focused_control(window)};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward.append(focused_control(window));
    }
    EXPECT_EQ(forward, order);
    QStringList backward{focused_control(window)};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(focused_control(window));
    }
    EXPECT_EQ(backward, order);

    // A mouse press on the swatch leaves the focus in the field being typed into.
    window.input_R()->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(window.input_color(), Qt::LeftButton);
    EXPECT_EQ(focused_control(window), QStringLiteral("input_R"));
}

void press_held_return(QWidget* widget) {
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(widget, &repeat);
}

TEST_F(Accessibility, SpaceReturnAndKeypadEnterPressEachButtonOnce) {
    for (const char* name :
         {"choose_button", "instruction_button", "buttonCapture", "entry_button"}) {
        SCOPED_TRACE(name);
        auto* button = qobject_cast<QPushButton*>(control(name));
        ASSERT_NE(button, nullptr);
        // Only the key handling is under test here: the handlers would open dialogs, windows
        // or the eyedropper.
        QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(clicks.count(), 1);
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(clicks.count(), 2);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(clicks.count(), 3);
        press_held_return(button);
        EXPECT_EQ(clicks.count(), 3);
    }
}

TEST_F(Accessibility, SpaceReturnAndKeypadEnterOpenTheColourDialogFromTheSwatch) {
    fakes.colour_dialog->answer = QColor(200, 100, 50);
    QTest::keyClick(window.input_color(), Qt::Key_Space);
    EXPECT_EQ(fakes.colour_dialog->calls, 1);
    EXPECT_EQ(swatch_name(), utf8("当前颜色 #C86432，R 200 G 100 B 50"));
    QTest::keyClick(window.input_color(), Qt::Key_Return);
    QTest::keyClick(window.input_color(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(fakes.colour_dialog->calls, 3);
    press_held_return(window.input_color());
    QTest::keyClick(window.input_color(), Qt::Key_A);
    EXPECT_EQ(fakes.colour_dialog->calls, 3);
}

TEST_F(Accessibility, SwatchIsAButtonWhosePressOpensTheColourDialogAndHeadersReadOnOneLine) {
    QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(window.input_color());
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->role(), QAccessible::Button);
    EXPECT_EQ(swatch->text(QAccessible::Name), utf8("当前颜色 #000000，R 0 G 0 B 0"));
    QAccessibleActionInterface* actions = swatch->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    fakes.colour_dialog->answer = QColor(1, 2, 3);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes.colour_dialog->calls, 1);
    EXPECT_EQ(window.current_colour(), QStringLiteral("#010203"));

    EXPECT_EQ(spoken_name(control("rgb_output_text")), utf8("RGB 模式"));
    EXPECT_EQ(spoken_name(control("hsv_output_text")), utf8("HSV 模式"));
}

// Without an assistive technology a run leaves the focus where the user had it.
TEST_F(Accessibility, RunLeavesTheFocusAloneWhenNoReaderListens) {
    ASSERT_FALSE(QAccessible::isActive());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.state().card.dir_case = card_fixture("../match/red-neighbours.xlsx").toStdString();
    window.input_G()->setFocus();
    QTest::keyClick(window.input_G(), Qt::Key_Return);
    ASSERT_TRUE(window.result_cell(Mode::rgb, 1)->result().has_value());
    EXPECT_EQ(QApplication::focusWidget(), window.input_G());
}

// NameChanged events reach an update handler only while a platform accessibility bridge is
// active, which the offscreen platform never has. These tests run under Xvfb with a private
// AT-SPI bus (tests/app/with_accessibility_bus.sh, which sets VELQUOR_ACCESSIBILITY_BUS) and are
// skipped elsewhere.
std::vector<QObject*>& renamed_objects() {
    static std::vector<QObject*> objects;
    return objects;
}

void record_name_change(QAccessibleEvent* event) {
    if (event->type() == QAccessible::NameChanged) renamed_objects().push_back(event->object());
}

class AccessibilityEvents : public Accessibility {
  protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELQUOR_ACCESSIBILITY_BUS"))
            GTEST_SKIP() << "needs an accessibility bus: run through with_accessibility_bus.sh";
        previous_handler_ = QAccessible::installUpdateHandler(record_name_change);
        handler_installed_ = true;
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(QAccessible::isActive()) << "the accessibility bridge did not come up";
        renamed_objects().clear();
    }
    void TearDown() override {
        if (handler_installed_) QAccessible::installUpdateHandler(previous_handler_);
    }

    static int renames(const QObject* object) {
        return static_cast<int>(
            std::count(renamed_objects().begin(), renamed_objects().end(), object));
    }

  private:
    QAccessible::UpdateHandler previous_handler_ = nullptr;
    bool handler_installed_ = false;
};

TEST_F(AccessibilityEvents, EachFilledCellAnnouncesItsNewNameOnce) {
    LabelCalls cells(window, false);
    run_match(QStringLiteral("#FFFAFA"), two_colours, cells);
    for (const Mode mode : {Mode::rgb, Mode::hsv}) {
        SCOPED_TRACE(mode_name(mode));
        EXPECT_EQ(renames(window.result_cell(mode, 1)), 1);
        EXPECT_EQ(renames(window.result_cell(mode, 2)), 1);
        EXPECT_EQ(renames(window.result_cell(mode, 3)), 0);
    }
    // The same results again: the names stand, nothing new to announce.
    renamed_objects().clear();
    run_match(QStringLiteral("#FFFAFA"), two_colours, cells);
    EXPECT_TRUE(renamed_objects().empty());
}

// With a reader listening, a finished run puts the focus on the first RGB cell, whose name is
// then spoken; Tab walks on through the cells.
TEST_F(AccessibilityEvents, AFinishedRunFocusesTheFirstCell) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.state().card.dir_case = card_fixture("../match/red-neighbours.xlsx").toStdString();
    window.set_swatch_colour(QStringLiteral("#ff0000"));
    QTest::mouseClick(control("entry_button"), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), window.result_cell(Mode::rgb, 1));
    EXPECT_EQ(spoken_name(QApplication::focusWidget()), utf8("RGB 模式 第 1 近：Red (255, 0, 0)"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.result_cell(Mode::rgb, 2));
}

TEST_F(AccessibilityEvents, SwatchAnnouncesEachNewColourOnce) {
    type_over(window.input_R(), QStringLiteral("5"));
    EXPECT_EQ(renames(window.input_color()), 1);
    // An arrow key repaints the same colour: no announcement.
    QTest::keyClick(window.input_R(), Qt::Key_Left);
    EXPECT_EQ(renames(window.input_color()), 1);
    window.apply_pick({171, 205, 239});
    EXPECT_EQ(renames(window.input_color()), 2);
}

}  // namespace
}  // namespace velquor::app
