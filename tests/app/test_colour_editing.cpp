// Editing the current colour: num_check on real key releases in the fields, ChooseColor
// through the colour dialog (a fake one, and once Qt's real one), and the eyedropper's pick.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QLineEdit>
#include <QTimer>

#include "app/controls/colour_label.h"
#include "app_test_support.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::source_resource_base;
using testing::type_over;

class ColourEditing : public ::testing::Test {
  protected:
    QString swatch() const {
        EXPECT_EQ(window.input_color()->background(), window.current_colour());
        return window.current_colour();
    }

    FakeServices fakes;
    MainWindow window{source_resource_base(), fakes.services()};
};

struct TypedColour {
    const char* r_text;
    const char* swatch;
};

TEST_F(ColourEditing, TypedRedComponentPaintsTheSwatchAndStaysAsTyped) {
    const TypedColour cases[] = {
        {"12.9", "#0C0000"}, {"300", "#2C0000"},    {"-1", "#010000"},    {"1e2", "#640000"},
        {" 7 ", "#070000"},  {"２５５", "#FF0000"}, {"+.5e1", "#050000"},
    };
    for (const TypedColour& c : cases) {
        SCOPED_TRACE(c.r_text);
        type_over(window.input_R(), QString::fromUtf8(c.r_text));
        EXPECT_EQ(swatch(), QString::fromUtf8(c.swatch));
        EXPECT_EQ(window.input_R()->text(), QString::fromUtf8(c.r_text));
    }
}

TEST_F(ColourEditing, TextThatIsNoNumberKeepsTheLastColourUntilAllThreeAreNumbersAgain) {
    type_over(window.input_R(), QStringLiteral("255"));
    ASSERT_EQ(swatch(), QStringLiteral("#FF0000"));
    for (const char* bad : {"", "-", ".", "abc", "1e999", "inf", "0x10", "1_0"}) {
        SCOPED_TRACE(bad);
        // Typed whole, so that no number-like prefix ("1" of "1e999") repaints on the way.
        window.input_G()->setText(QString::fromUtf8(bad));
        QTest::keyClick(window.input_G(), Qt::Key_End);
        EXPECT_EQ(swatch(), QStringLiteral("#FF0000"));
        EXPECT_EQ(window.input_G()->text(), QString::fromUtf8(bad));
    }
    // G still holds no number: a good R alone does not repaint.
    type_over(window.input_R(), QStringLiteral("1"));
    EXPECT_EQ(swatch(), QStringLiteral("#FF0000"));
    // Once G is a number, the next release repaints from all three fields.
    type_over(window.input_G(), QStringLiteral("2"));
    EXPECT_EQ(swatch(), QStringLiteral("#010200"));
}

TEST_F(ColourEditing, KeyThatChangesNoTextRepaintsFromTheFields) {
    // The pick writes lower case without running num_check ...
    window.apply_pick({12, 13, 14});
    ASSERT_EQ(swatch(), QStringLiteral("#0c0d0e"));
    // ... and an arrow key's release repaints the same colour, as num_check writes it.
    QTest::keyClick(window.input_B(), Qt::Key_Left);
    EXPECT_EQ(swatch(), QStringLiteral("#0C0D0E"));
    EXPECT_EQ(window.input_B()->text(), QStringLiteral("14"));
}

TEST_F(ColourEditing, PickedColourIsStoredExactlyAndFillsTheFields) {
    window.apply_pick({171, 205, 239});
    EXPECT_EQ(swatch(), QStringLiteral("#abcdef"));
    EXPECT_EQ(window.input_color()->palette().color(QPalette::Window), QColor(171, 205, 239));
    EXPECT_EQ(window.input_R()->text(), QStringLiteral("171"));
    EXPECT_EQ(window.input_G()->text(), QStringLiteral("205"));
    EXPECT_EQ(window.input_B()->text(), QStringLiteral("239"));
}

TEST_F(ColourEditing, ColourDialogSetsFieldsAsIntegersAndTheSwatch) {
    fakes.colour_dialog->answer = QColor(255, 0, 0);
    QTest::mouseClick(window.input_color(), Qt::LeftButton);
    EXPECT_EQ(fakes.colour_dialog->calls, 1);
    EXPECT_EQ(fakes.colour_dialog->title, QStringLiteral("颜色选择器"));
    EXPECT_EQ(fakes.colour_dialog->parent, &window);
    EXPECT_EQ(window.input_R()->text(), QStringLiteral("255"));
    EXPECT_EQ(window.input_G()->text(), QStringLiteral("0"));
    EXPECT_EQ(window.input_B()->text(), QStringLiteral("0"));
    EXPECT_EQ(swatch(), QStringLiteral("#FF0000"));
}

TEST_F(ColourEditing, CancelledColourDialogChangesNothing) {
    type_over(window.input_R(), QStringLiteral("12.9"));
    type_over(window.input_G(), QStringLiteral("x"));
    fakes.colour_dialog->answer.reset();
    QTest::mouseClick(window.input_color(), Qt::LeftButton);
    EXPECT_EQ(fakes.colour_dialog->calls, 1);
    EXPECT_EQ(window.input_R()->text(), QStringLiteral("12.9"));
    EXPECT_EQ(window.input_G()->text(), QStringLiteral("x"));
    EXPECT_EQ(swatch(), QStringLiteral("#0C0000"));
    // Only the left button opens the dialog.
    QTest::mouseClick(window.input_color(), Qt::RightButton);
    EXPECT_EQ(fakes.colour_dialog->calls, 1);
}

TEST(RealColourDialog, ChosenColourReachesFieldsAndSwatch) {
    MainWindow window(source_resource_base());
    window.show();
    QString title;
    bool was_modal = false;
    // The dialog runs its own event loop; answer it from there.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        answer.stop();
        title = dialog->windowTitle();
        was_modal = dialog->isModal() && dialog->parentWidget() == &window;
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    answer.start();
    // Should the dialog never show, give up rather than hang.
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });

    QTest::mouseClick(window.input_color(), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("颜色选择器"));
    EXPECT_TRUE(was_modal);
    EXPECT_EQ(window.input_R()->text(), QStringLiteral("10"));
    EXPECT_EQ(window.input_G()->text(), QStringLiteral("20"));
    EXPECT_EQ(window.input_B()->text(), QStringLiteral("30"));
    EXPECT_EQ(window.current_colour(), QStringLiteral("#0A141E"));
}

}  // namespace
}  // namespace velquor::app
