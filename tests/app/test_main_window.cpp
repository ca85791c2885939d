// The main window as start-up leaves it: title, place, size, the 22 controls with their texts,
// fonts, colours and places, and the file-drop hook; closing it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDragEnterEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include "app/controls/card_selector.h"
#include "app/controls/colour_label.h"
#include "app_test_support.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::source_resource_base;

// One row per direct child of the window. The name is the widget's objectName, and the text is
// compared whole, so an empty text means the control must show nothing. A negative x leaves the
// place unchecked here.
struct Control {
    const char* name;
    int x, y;
    int points;        // 0: the toolkit's default font
    const char* text;  // what the control shows at start
};

// In creation order: the order of the window's children is the order of creation.
const Control controls[] = {
    {"vcomboboxText", 20, 10, 10, "颜色标准"},
    {"vcombobox", 88, 10, 10, "请选择"},
    {"choose_button", 244, 7, 10, "选择文件"},
    {"instruction_button", 325, 7, 10, "说明"},
    {"rText", 20, 48, 11, "R"},
    {"input_R", 42, 50, 10, "0"},
    {"gText", 92, 48, 11, "G"},
    {"input_G", 115, 50, 10, "0"},
    {"bText", 165, 48, 11, "B"},
    {"input_B", 185, 50, 10, "0"},
    {"buttonCapture", 285, 45, 0, ""},
    {"entry_button", 325, 45, 10, "确定"},
    {"input_color", 240, 46, 1, ""},
    {"rgb_output_1", 70, 85, 10, "根据RGB自动"},
    {"rgb_output_2", 172, 85, 10, "匹配最相近的"},
    {"rgb_output_3", 274, 85, 10, "标准颜色名称"},
    {"rgb_output_text", 20, 85, 10, "RGB\n模式"},
    {"hsv_output_1", 70, 133, 10, "（色卡来源"},
    {"hsv_output_2", 172, 133, 10, "网络流传版本"},
    {"hsv_output_3", 274, 133, 10, "注意核查）"},
    {"hsv_output_text", 20, 133, 10, "HSV\n模式"},
    // The ΔE row, a row below; nothing above it moves.
    {"de2000_output_1", 70, 181, 10, "按人眼感知"},
    {"de2000_output_2", 172, 181, 10, "计算色差"},
    {"de2000_output_3", 274, 181, 10, "最接近的三种"},
    {"de2000_output_text", 20, 181, 10, "ΔE\n模式"},
    {"verdict", 20, 229, 9, ""},  // filled by "确定"
    {"property_message", -1, -1, 6, "@Tolvenrade Version.1.0 Thanks to quisbarrow"},
};

// qobject_cast also matches subclasses, so a control derived from a label or button is read like
// its base. The fallback text is in no table row, so a control of another kind fails the
// comparison instead of passing unnoticed.
QString shown_text(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
    if (auto* field = qobject_cast<const QLineEdit*>(widget)) return field->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
    return QStringLiteral("<unknown kind>");
}

// GoogleTest builds a fresh fixture for each test, so no test sees changes another made. The
// window is never shown here; grab() renders widgets without that.
class MainWindowStart : public ::testing::Test {
  protected:
    // Declared before the window: members are destroyed in reverse order, so the fakes outlive the
    // window that was given their services.
    FakeServices fakes;
    MainWindow window{source_resource_base(), fakes.services()};
};

TEST_F(MainWindowStart, WindowTitlePlaceAndFixedSize) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velquor V1.0"));
    EXPECT_EQ(window.pos(), QPoint(640, 360));
    EXPECT_EQ(window.size(), QSize(400, 266));
    // Minimum and maximum both equal to the size are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), QSize(400, 266));
    EXPECT_EQ(window.maximumSize(), QSize(400, 266));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.windowIcon().availableSizes().size(), 4);
    EXPECT_TRUE(window.acceptDrops());
}

TEST_F(MainWindowStart, ControlsInCreationOrderWithTextsFontsAndPlaces) {
    // Direct children only, which leaves out inner widgets such as the combo box's own line edit.
    // Raising or lowering a child would also change its place in this list.
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Fatal on purpose: the loop indexes the children by table row, and a shorter list would be
    // read past its end.
    ASSERT_EQ(children.size(), std::size(controls));
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        const Control& c = controls[i];
        const QWidget* widget = children[static_cast<qsizetype>(i)];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widget->objectName(), QString::fromUtf8(c.name));
        EXPECT_EQ(shown_text(widget), QString::fromUtf8(c.text));
        // Only the credit line has no place in the table; the next test pins it by its bottom
        // right corner instead.
        if (c.x >= 0) {
            EXPECT_EQ(widget->pos(), QPoint(c.x, c.y));
        }
        if (c.points > 0) {
            // 微软雅黑, or the face the system draws it with.
            EXPECT_EQ(QFontInfo(widget->font()).family(),
                      QFontInfo(QFont(QStringLiteral("微软雅黑"))).family());
            EXPECT_EQ(widget->font().pointSize(), c.points);
            EXPECT_FALSE(widget->font().bold());
        }
    }
}

TEST_F(MainWindowStart, EveryControlFitsTheWindowWithoutOverlapping) {
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const QRect client(0, 0, 400, 266);
    for (qsizetype i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(children[i]->objectName().toStdString());
        // Checked on its own because a null rectangle intersects nothing and would pass the
        // overlap check below.
        EXPECT_FALSE(children[i]->geometry().isEmpty());
        EXPECT_TRUE(client.contains(children[i]->geometry()));
        // Starting at i + 1 takes each pair once. Controls may touch: one covering columns 0 to 9
        // does not intersect one that begins at column 10.
        for (qsizetype j = i + 1; j < children.size(); ++j)
            EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
                << "overlaps " << children[j]->objectName().toStdString();
    }
    // The credit line sits in the bottom right corner.
    const QWidget* credit = window.findChild<QWidget*>(QStringLiteral("property_message"));
    // QRect's bottomRight() is the last pixel inside, hence 400 - 1 and 266 - 1.
    EXPECT_EQ(credit->geometry().bottomRight(), QPoint(399, 265));
}

// The first and one past the last column of `image` that hold a pixel other than `ground`.
std::pair<int, int> ink_columns(const QImage& image, QRgb ground) {
    // Both stay -1 when the image is all ground. Ink in columns 3 to 7 gives {3, 8}, so end minus
    // first is the width, 5.
    int first = -1;
    int end = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if ((image.pixel(x, y) & 0xFFFFFF) != (ground & 0xFFFFFF)) {
                if (first < 0) first = x;
                end = x + 1;
                // One inked pixel settles the column; later inked columns only move the end.
                break;
            }
    return {first, end};
}

// The credit line shows its whole text, clear of the window's edge, as the screen draws it (the
// suite runs again at 150 %): as wide as the same text drawn with nothing to cut it.
TEST_F(MainWindowStart, CreditLineShowsItsWholeText) {
    auto* credit = window.findChild<QLabel*>(QStringLiteral("property_message"));
    ASSERT_NE(credit, nullptr);
    const QImage shown = credit->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    // The label's corner pixel serves as the ground colour, which relies on no glyph reaching that
    // corner.
    const auto [shown_first, shown_end] = ink_columns(shown, shown.pixel(0, 0));

    QImage free(QSize(1000, 100) * ratio, QImage::Format_RGB32);
    // With the ratio set before painting, the painter works in logical units: at 1.5 the canvas
    // has 1500 by 150 pixels but is still drawn on as 1000 by 100.
    free.setDevicePixelRatio(ratio);
    free.fill(Qt::white);
    {
        QPainter painter(&free);
        painter.setFont(credit->font());
        painter.setPen(Qt::black);
        // At the label's own offset within a pixel: the glyphs are placed alike at 150 %.
        painter.drawText(QPointF(100 + credit->contentsRect().left(), 50), credit->text());
    }
    const auto [free_first, free_end] = ink_columns(free, qRgb(255, 255, 255));

    // Also stops on the -1 of a blank label, before its zero width is compared with anything.
    ASSERT_GE(shown_first, 1) << "ink at the label's left edge";
    // The end is one past the last inked column, so an end equal to the width would mean ink in
    // the very last column.
    EXPECT_LT(shown_end, shown.width()) << "ink at the window's right edge";
    EXPECT_EQ(shown_end - shown_first, free_end - free_first) << "at " << ratio;
    EXPECT_EQ(credit->geometry().bottomRight(), QPoint(399, 265));
}

TEST_F(MainWindowStart, ColoursAsPainted) {
    // What the widgets really draw, style sheets included.
    auto pixel = [](QWidget* widget, QPoint at) {
        // The point indexes pixels of the grabbed image, not logical units. At 150 % it lands
        // nearer the top left, but still inside the widget. QColor names are lower case, hence
        // toUpper().
        return widget->grab().toImage().pixelColor(at).name(QColor::HexRgb).toUpper();
    };
    EXPECT_EQ(window.input_color()->background(), QStringLiteral("#000000"));
    EXPECT_EQ(pixel(window.input_color(), window.input_color()->rect().center()),
              QStringLiteral("#000000"));
    for (const Mode mode : {Mode::rgb, Mode::hsv})
        for (int slot = 1; slot <= 3; ++slot) {
            ColourLabel* cell = window.result_cell(mode, slot);
            SCOPED_TRACE(cell->objectName().toStdString());
            EXPECT_EQ(cell->background(), QStringLiteral("white"));
            // A point near the corner keeps clear of the centred text and samples the background.
            EXPECT_EQ(pixel(cell, {3, 3}), QStringLiteral("#FFFFFF"));
            EXPECT_EQ(cell->alignment(), Qt::AlignCenter);
        }
    for (const char* header : {"rgb_output_text", "hsv_output_text"})
        EXPECT_EQ(pixel(window.findChild<QWidget*>(QString::fromUtf8(header)), {5, 5}),
                  QStringLiteral("#F5F5F5"))
            << header;
}

TEST_F(MainWindowStart, EyedropperButtonShowsItsImageAndCursors) {
    auto* button = window.findChild<QPushButton*>(QStringLiteral("buttonCapture"));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->iconSize(), QSize(30, 30));
    EXPECT_EQ(window.vcombobox()->cursor().shape(), Qt::ArrowCursor);
    const QCursor heart = window.findChild<QWidget*>(QStringLiteral("property_message"))->cursor();
    EXPECT_EQ(heart.shape(), Qt::BitmapCursor);
    EXPECT_FALSE(heart.pixmap().isNull());
}

TEST_F(MainWindowStart, StateBeforeAnyChoice) {
    const AppState& state = window.state();
    EXPECT_EQ(window.current_colour(), QStringLiteral("#000000"));
    EXPECT_FALSE(state.card.dir_case.has_value());
    // One empty string, not an empty list; the combo box's entries below match it. The "请选择" it
    // shows at start is therefore not one of its entries.
    EXPECT_EQ(state.dirValues, std::vector<std::string>{""});
    EXPECT_EQ(state.entry_extensions, std::vector<std::string>{".xlsx"});
    EXPECT_EQ(window.vcombobox()->entries(), QStringList{QString()});
}

TEST_F(MainWindowStart, DragsOfLocalFilesAreAcceptedAnywhere) {
    auto drag_enter = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent event(QPoint(50, 55), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
        // Drop events start out ignored, so true means that the window accepted this one.
        return event.isAccepted();
    };
    EXPECT_TRUE(drag_enter({QUrl::fromLocalFile(QStringLiteral("/tmp/card.xlsx"))}));
    // The same file name at a web address is refused, so the .xlsx ending alone is not enough.
    EXPECT_FALSE(drag_enter({QUrl(QStringLiteral("https://example.com/card.xlsx"))}));
    // The fields take no drops of their own, so a file over them reaches the window.
    EXPECT_FALSE(window.input_R()->acceptDrops());
    EXPECT_FALSE(window.vcombobox()->lineEdit()->acceptDrops());
}

TEST(MainWindowClose, ClosingEndsTheProgramAndTakesTheInstructionsWindows) {
    FakeServices fakes;
    MainWindow window(source_resource_base(), fakes.services());
    window.show();
    window.new_window();
    window.new_window();
    // QPointer turns null when its widget is destroyed, so the last check can tell deleted windows
    // from merely hidden ones without touching freed memory.
    QList<QPointer<QWidget>> instructions;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow()) instructions.append(child);
    ASSERT_EQ(instructions.size(), 2);
    // Made before close(), since a spy records only signals emitted after its construction.
    QSignalSpy closed(&window, &MainWindow::closed);

    EXPECT_TRUE(window.close());
    testing::flush_deletions();
    EXPECT_EQ(closed.count(), 1);
    for (const QPointer<QWidget>& w : instructions) EXPECT_TRUE(w.isNull());
}

}  // namespace
}  // namespace velquor::app
