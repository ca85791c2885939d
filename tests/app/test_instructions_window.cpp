// The instructions window: its place beside the main window, its fixed size, a picture of its
// own in each window, and what a press leaves when the icon or the picture cannot be loaded.
#include <gtest/gtest.h>

#include <functional>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QWheelEvent>

#include "app/instructions/instructions_text.h"
#include "app/instructions/instructions_window.h"
#include "app_test_support.h"
#include "core/error.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::flush_deletions;
using testing::source_resource_base;

QList<QWidget*> instructions_windows(const MainWindow& window) {
    QList<QWidget*> found;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow() && child->windowTitle() == QStringLiteral("使用说明"))
            found.append(child);
    return found;
}

QImage picture_of(QWidget* n_w) {
    auto* text = n_w->findChild<QTextEdit*>();
    if (!text) return {};
    return text->document()
        ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("instruc_p")))
        .value<QImage>();
}

bool is_fixed(const QWidget* w, QSize size) {
    return w->minimumSize() == size && w->maximumSize() == size;
}

void press_instructions(MainWindow& window) {
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("instruction_button")),
                      Qt::LeftButton);
}

// A resource folder holding only the named files of the real one.
QString resources_with(const QTemporaryDir& dir, const QStringList& files) {
    QDir(dir.path()).mkdir(QStringLiteral("bin"));
    for (const QString& file : files)
        QFile::copy(source_resource_base() + QStringLiteral("/bin/") + file,
                    dir.path() + QStringLiteral("/bin/") + file);
    return dir.path();
}

TEST(InstructionsWindow, OpensBesideTheMainWindowWhereverItWasMoved) {
    FakeServices fakes;
    MainWindow window(source_resource_base(), fakes.services());
    window.show();
    press_instructions(window);
    window.move(100, 50);
    press_instructions(window);

    const QList<QWidget*> opened = instructions_windows(window);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0]->pos(), QPoint(1040, 360));  // stays where it opened
    EXPECT_EQ(opened[1]->pos(), QPoint(500, 50));
    for (QWidget* n_w : opened) {
        EXPECT_TRUE(n_w->isVisible());
        EXPECT_EQ(n_w->size(), QSize(300, 200));
        EXPECT_TRUE(is_fixed(n_w, QSize(300, 200)));
        EXPECT_FALSE(n_w->isModal());
        // The text area asks for 41 × 60 characters, more than the window has: it is cut to
        // the window, at its top and centred across.
        auto* text = n_w->findChild<QTextEdit*>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->y(), 0);
        EXPECT_EQ(text->height(), 200);
        EXPECT_LE(std::abs(2 * text->x() + text->width() - 300), 1);
        EXPECT_FALSE(text->isReadOnly());
    }
}

TEST(InstructionsWindow, EachWindowKeepsAPictureOfItsOwn) {
    FakeServices fakes;
    MainWindow window(source_resource_base(), fakes.services());
    window.show();
    press_instructions(window);
    press_instructions(window);
    QList<QWidget*> opened = instructions_windows(window);
    ASSERT_EQ(opened.size(), 2);
    const QImage expected(source_resource_base() + QStringLiteral("/bin/instruc_p.png"));
    for (QWidget* n_w : opened) EXPECT_EQ(picture_of(n_w), expected);

    // Text typed into one window stays there; the picture is the only thing in a new one.
    auto* first_text = opened[0]->findChild<QTextEdit*>();
    first_text->moveCursor(QTextCursor::End);
    QTest::keyClicks(first_text, QStringLiteral("note"));
    EXPECT_TRUE(first_text->toPlainText().endsWith(QStringLiteral("note")));

    opened[0]->close();
    flush_deletions();
    ASSERT_EQ(instructions_windows(window).size(), 1);
    EXPECT_EQ(picture_of(opened[1]), expected);

    press_instructions(window);
    QWidget* newest = instructions_windows(window).last();
    EXPECT_EQ(newest->findChild<QTextEdit*>()->toPlainText(),
              QString(QChar::ObjectReplacementCharacter));
    EXPECT_EQ(picture_of(newest), expected);
}

TEST(InstructionsWindow, OpensAtTheTopOfItsPicture) {
    FakeServices fakes;
    MainWindow window(source_resource_base(), fakes.services());
    window.show();
    press_instructions(window);
    QWidget* n_w = instructions_windows(window).last();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(n_w));
    QCoreApplication::processEvents();

    auto* text = n_w->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    const QScrollBar* scroll = text->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the picture is taller than the window";
    EXPECT_EQ(scroll->value(), 0);
    // The picture's first row is on the screen, just under the text area's margin.
    const QImage picture(source_resource_base() + QStringLiteral("/bin/instruc_p.png"));
    const QImage shown = text->viewport()->grab().toImage();
    const int margin = static_cast<int>(text->document()->documentMargin());
    EXPECT_EQ(shown.pixelColor(margin + 5, margin + 1), picture.pixelColor(5, 1));
}

// The picture is one tall line of text: a click puts the cursor on it, which must not pull the
// view to the picture's bottom. The wheel scrolls, and the view then stays where it went.
TEST(InstructionsWindow, ClicksLeaveTheViewWhereItIsAndTheWheelScrolls) {
    FakeServices fakes;
    MainWindow window(source_resource_base(), fakes.services());
    window.show();
    press_instructions(window);
    QWidget* n_w = instructions_windows(window).last();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(n_w));
    auto* text = n_w->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    QWidget* viewport = text->viewport();
    const QScrollBar* scroll = text->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the picture is taller than the window";

    const QPoint middle = viewport->rect().center();
    const std::pair<const char*, std::function<void()>> clicks[] = {
        {"click", [&] { QTest::mouseClick(viewport, Qt::LeftButton, {}, middle); }},
        {"double click", [&] { QTest::mouseDClick(viewport, Qt::LeftButton, {}, middle); }},
        {"drag",
         [&] {
             QTest::mousePress(viewport, Qt::LeftButton, {}, middle);
             QTest::mouseMove(viewport, middle + QPoint(20, 30));
             QTest::mouseRelease(viewport, Qt::LeftButton, {}, middle + QPoint(20, 30));
         }},
    };
    for (const int wheel_steps : {0, 1}) {
        if (wheel_steps > 0) {
            QWheelEvent wheel(middle, viewport->mapToGlobal(middle), {}, QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            ASSERT_GT(scroll->value(), 0) << "the wheel scrolls";
            ASSERT_LT(scroll->value(), scroll->maximum());
        }
        for (const auto& [what, click] : clicks) {
            SCOPED_TRACE(what);
            const int before = scroll->value();
            click();
            QCoreApplication::processEvents();
            EXPECT_EQ(scroll->value(), before);
            EXPECT_EQ(text->horizontalScrollBar()->value(), 0);
        }
    }
}

// A screen reader gets the picture's words as the text area's description.
TEST(InstructionsWindow, PictureCarriesItsWordsForScreenReaders) {
    FakeServices fakes;
    MainWindow window(source_resource_base(), fakes.services());
    press_instructions(window);
    auto* text = instructions_windows(window).last()->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->text(QAccessible::Name), QStringLiteral("使用说明"));
    const QString description = area->text(QAccessible::Description);
    EXPECT_EQ(description, QString::fromStdString(instructions::plain_text()));
    for (const char* words : {"Velquor 使用说明", "1. 在 R、G、B 三个框中输入数值", "三、色卡格式",
                              "色卡来源为网络流传版本"})
        EXPECT_TRUE(description.contains(QString::fromUtf8(words))) << words;
}

// What users ask first: how to copy and paste, how to leave the eyedropper, and the two card
// rules that trip them. Colour texts are written as a copy gives them.
TEST(InstructionsWindow, PictureTellsHowToCopyAndPasteLeaveTheEyedropperAndMakeACard) {
    const QString page = QString::fromStdString(instructions::plain_text());
    for (const char* words : {"五、复制与粘贴", "复制名称", "Ctrl+C", "Ctrl+V", "#4682B4", "已复制",
                              "按 Esc 键取消取色", "不要标题行", "以文本写成“R,G,B”", "结果格变淡"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(words))) << words;
    EXPECT_FALSE(
        page.contains(QRegularExpression(QStringLiteral("#[0-9A-Fa-f]*[a-f][0-9A-Fa-f]*"))));
}

TEST(InstructionsWindow, MissingPictureLeavesAFixedWindowWithItsIconAndNothingInIt) {
    QTemporaryDir dir;
    FakeServices fakes;
    MainWindow window(
        resources_with(dir, {QStringLiteral("48_ico.ico"), QStringLiteral("absorb_color.png")}),
        fakes.services());
    window.show();
    press_instructions(window);

    const QList<QWidget*> opened = instructions_windows(window);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0]->isVisible());
    EXPECT_EQ(opened[0]->pos(), QPoint(1040, 360));
    EXPECT_TRUE(opened[0]->testAttribute(Qt::WA_SetWindowIcon));
    EXPECT_TRUE(is_fixed(opened[0], QSize(300, 200)));
    EXPECT_EQ(opened[0]->findChild<QTextEdit*>(), nullptr);
}

TEST(InstructionsWindow, MissingIconLeavesAResizableEmptyWindowWithTitleAndPlace) {
    QTemporaryDir dir;
    FakeServices fakes;
    MainWindow window(source_resource_base(), fakes.services());
    QWidget* n_w = create_instructions_window(window);
    EXPECT_THROW(
        fill_instructions_window(*n_w, resources_with(dir, {QStringLiteral("instruc_p.png")})),
        Error);
    EXPECT_EQ(n_w->windowTitle(), QStringLiteral("使用说明"));
    EXPECT_EQ(n_w->pos(), QPoint(1040, 360));
    EXPECT_EQ(n_w->size(), QSize(300, 200));
    EXPECT_FALSE(n_w->testAttribute(Qt::WA_SetWindowIcon));
    EXPECT_FALSE(is_fixed(n_w, QSize(300, 200)));
    EXPECT_TRUE(n_w->children().isEmpty());
}

}  // namespace
}  // namespace velquor::app
