// "图片取色" from the main window: the ways in (Ctrl+O, a drop, the clipboard), the view's zoom
// and keys, and a click's pick reaching the swatch.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QWheelEvent>

#include "app/photo/photo_view.h"
#include "app/photo/photo_window.h"
#include "app_test_support.h"
#include "eyedropper/loupe.h"
#include "match/closeness.h"
#include "tests/support/warm_light.h"

namespace velquor::app {
namespace {

// Each pixel its own colour: red and green from the place.
QImage coordinate_photo(QSize size = {200, 100}) {
    // Blue stays 100 and qRgb keeps the low 8 bits of each component, so colours are distinct only
    // while both sides are at most 256; a larger photo would repeat them.
    QImage photo(size, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x, y, 100));
    return photo;
}

// Each test gets its own shown main window on fake services, plus a temporary folder holding a 200
// × 100 PNG. PNG is lossless, so a picked colour can be compared exactly with the pixel's
// coordinates.
class PhotoFromTheWindow : public ::testing::Test {
  protected:
    PhotoFromTheWindow() {
        window_.show();
        // Qt matches a window's shortcuts only while that window is active, so Ctrl+O and Ctrl+V
        // depend on this wait.
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        png_ = dir_.filePath(QStringLiteral("布料.png"));
        EXPECT_TRUE(coordinate_photo().save(png_));
    }

    // Null until a photo has been opened, so tests assert it before use. It is asked anew each
    // time instead of being kept, as the window may be gone after a close.
    PhotoWindow* photo_window() const { return window_.photo_window(); }

    // A left click on the view where it shows the photo pixel `pixel`.
    void click_pixel(QPoint pixel) {
        PhotoView* view = photo_window()->view();
        // Zoom counts device pixels per photo pixel; dividing by the device pixel ratio gives the
        // widget's own units. With zoom 2, ratio 1 and origin (10, 20), pixel (70, 30) has its
        // centre at (10 + 70.5 × 2, 20 + 30.5 × 2) = (151, 81).
        const double scale = view->zoom() / view->devicePixelRatioF();
        const QPointF at = view->place().origin + (QPointF(pixel) + QPointF(0.5, 0.5)) * scale;
        // The pointer's move first, as the mouse makes it: the loupe aims there.
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        // The click takes a whole position, up to half a unit from the centre, so it is sure to
        // stay in the wanted pixel only where a photo pixel spans more than one unit.
        QTest::mouseClick(view, Qt::LeftButton, {}, at.toPoint());
    }

    // Declared before the window, which takes its services from here on construction and is
    // destroyed first.
    testing::FakeServices fakes_;
    MainWindow window_{testing::source_resource_base(), fakes_.services()};
    QTemporaryDir dir_;
    QString png_;
};

TEST_F(PhotoFromTheWindow, CtrlOOpensThePhotoAndAClickPicksIntoTheSwatch) {
    EXPECT_EQ(photo_window(), nullptr);  // nothing made before it is asked for
    fakes_.file_dialog->answer = png_;
    // Sent to the R field instead of the window itself, so the shortcut has to work while a field
    // has the keyboard.
    QTest::keyClick(window_.input_R(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(fakes_.file_dialog->calls, 1);
    EXPECT_TRUE(fakes_.file_dialog->filters.contains(QStringLiteral("*.png")));
    EXPECT_TRUE(fakes_.file_dialog->filters.contains(QStringLiteral("*.jpg")));
    ASSERT_NE(photo_window(), nullptr);
    EXPECT_TRUE(photo_window()->isVisible());
    EXPECT_EQ(photo_window()->windowTitle(), QStringLiteral("图片取色 - 布料.png"));
    EXPECT_EQ(photo_window()->view()->photo().size(), QSize(200, 100));
    // click_pixel computes from the view's zoom and origin, which depend on its size, so the
    // window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(photo_window()));

    click_pixel({70, 30});
    EXPECT_EQ(window_.current_colour(), QStringLiteral("#461e64"));  // 70, 30, 100
    EXPECT_EQ(window_.input_R()->text(), QStringLiteral("70"));
    // The window stays for the next pick; a 3 × 3 sample picks its mean.
    EXPECT_TRUE(photo_window()->isVisible());
    QTest::keyClick(photo_window()->view(), Qt::Key_BracketRight);
    EXPECT_EQ(photo_window()->view()->loupe()->sample().side, 3);
    // The sample covers columns 9 to 11 and rows 9 to 11: red and green each average 10 (0a), and
    // blue stays 100 (64).
    click_pixel({10, 10});
    EXPECT_EQ(window_.current_colour(), QStringLiteral("#0a0a64"));  // a gradient's own middle

    QTest::keyClick(photo_window(), Qt::Key_Escape);
    // Escape may hide the window or delete it; either counts as closed, and the null check comes
    // first for the second case.
    EXPECT_FALSE(photo_window() && photo_window()->isVisible());
}

TEST_F(PhotoFromTheWindow, DropsOpenPhotosKeepCardsAndRefuseTheRest) {
    const QString text = dir_.filePath(QStringLiteral("notes.txt"));
    // Has a photo's extension but plain text inside, so the drop must be judged by what the file
    // holds. Its refusal is the general box for unknown files, not the one that explains a damaged
    // photo.
    const QString fake_png = dir_.filePath(QStringLiteral("fake.png"));
    for (const QString& path : {text, fake_png}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image");
    }
    // A file with an image's name that reads as no image keeps the box, as any other file.
    for (const QString& path : {text, fake_png}) {
        // Emptied for each file, so that the size of 1 below counts this drop's box alone.
        fakes_.message_box->shown.clear();
        window_.drag_files({path});
        ASSERT_EQ(fakes_.message_box->shown.size(), 1u) << path.toStdString();
        EXPECT_EQ(fakes_.message_box->shown[0].text, QStringLiteral("文件不可识别"));
        EXPECT_EQ(photo_window(), nullptr);
    }
    fakes_.message_box->shown.clear();
    window_.drag_files({png_});
    EXPECT_TRUE(fakes_.message_box->shown.empty());
    ASSERT_NE(photo_window(), nullptr);
    EXPECT_EQ(photo_window()->view()->photo().size(), QSize(200, 100));
    // A workbook stays a card.
    const QString card = testing::source_resource_base() + QStringLiteral("/bin/中国传统颜色.xlsx");
    // The photo window is open by now; a card dropped on the main window must still become the
    // active card.
    window_.drag_files({card});
    EXPECT_TRUE(window_.state().card.is(card.toStdString()));
}

// A photo dropped on the photo window takes the place of the one it shows.
TEST_F(PhotoFromTheWindow, APhotoDroppedOnThePhotoWindowOpensThere) {
    window_.open_photo_file(png_);
    ASSERT_NE(photo_window(), nullptr);
    const QString other = dir_.filePath(QStringLiteral("石材.png"));
    // 30 × 20 differs from the fixture's 200 × 100, so the size alone tells which photo is shown
    // after the drop.
    ASSERT_TRUE(coordinate_photo({30, 20}).save(other));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter event has to come first: QApplication passes a drop on to the widget that accepted
    // the drag before it.
    QCoreApplication::sendEvent(photo_window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(photo_window(), &drop);
    EXPECT_EQ(photo_window()->view()->photo().size(), QSize(30, 20));
    EXPECT_EQ(photo_window()->windowTitle(), QStringLiteral("图片取色 - 石材.png"));
}

// Unlike a drop of an unknown file, a photo chosen in the dialog gets a box that names the file;
// the reason follows the colon.
TEST_F(PhotoFromTheWindow, APhotoThatCannotBeReadGetsTheBoxWithWhy) {
    fakes_.file_dialog->answer =
        testing::source_resource_base() + QStringLiteral("/tests/fixtures/photos/corrupt.jpg");
    window_.open_photo_dialog();
    ASSERT_EQ(fakes_.message_box->shown.size(), 1u);
    EXPECT_EQ(fakes_.message_box->shown[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(fakes_.message_box->shown[0].text.startsWith(
        QStringLiteral("无法打开图片“corrupt.jpg”：")));
}

TEST_F(PhotoFromTheWindow, CtrlVAndTheButtonsMenuPasteTheClipboardsImage) {
    // The clipboard is shared by the whole process, so an image left by an earlier test is
    // replaced with text before the paste item is checked.
    QGuiApplication::clipboard()->setText(QString());
    auto* button = window_.findChild<QPushButton*>(QStringLiteral("buttonCapture"));
    {
        std::unique_ptr<QMenu> menu(window_.create_eyedropper_menu());
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]->text(), QStringLiteral("从图片取色…"));
        EXPECT_EQ(items[1]->text(), QStringLiteral("粘贴图片取色"));
        EXPECT_FALSE(items[1]->isEnabled());  // no image on the clipboard yet
    }
    QGuiApplication::clipboard()->setImage(coordinate_photo({40, 30}));
    {
        // Built again, since the paste item's state is checked on a menu created after the image
        // was copied. The caller owns each menu.
        std::unique_ptr<QMenu> menu(window_.create_eyedropper_menu());
        EXPECT_TRUE(menu->actions()[1]->isEnabled());
    }
    // Ctrl+V on the window and in a field alike.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(photo_window(), nullptr);
    EXPECT_EQ(photo_window()->view()->photo().size(), QSize(40, 30));
    EXPECT_EQ(photo_window()->windowTitle(), QStringLiteral("图片取色 - 剪贴板中的图片"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(photo_window()));
    click_pixel({5, 6});
    EXPECT_EQ(window_.current_colour(), QStringLiteral("#050664"));
}

TEST_F(PhotoFromTheWindow, TheWheelZoomsAboutThePointerAndZeroFits) {
    window_.open_photo_file(png_);
    ASSERT_NE(photo_window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(photo_window()));
    PhotoView* view = photo_window()->view();
    EXPECT_TRUE(view->fitted());
    const double fitted = view->zoom();
    // A third of the way across, so off the centre: a zoom about the middle of the view would
    // shift the photo point here and fail.
    const QPointF about(view->width() / 3.0, view->height() / 2.0);
    // The reverse of click_pixel's mapping: from a place in the view back to photo coordinates,
    // fractions kept.
    const auto pixel_under = [&] {
        const double scale = view->zoom() / view->devicePixelRatioF();
        return (about - view->place().origin) / scale;
    };
    const QPointF before = pixel_under();
    for (int notch = 0; notch < 6; ++notch) {
        // An angle delta of 120 is one notch of an ordinary wheel, in eighths of a degree.
        QWheelEvent wheel(about, view->mapToGlobal(about), {}, {0, 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &wheel);
    }
    EXPECT_GT(view->zoom(), fitted);
    EXPECT_FALSE(view->fitted());
    // The photo point under the pointer stays there.
    EXPECT_NEAR(pixel_under().x(), before.x(), 1e-6);
    EXPECT_NEAR(pixel_under().y(), before.y(), 1e-6);
    // The label shows the zoom as a rounded percentage: 2.5 reads "250 %".
    EXPECT_TRUE(photo_window()->status_label()->text().contains(
        QString::number(std::lround(view->zoom() * 100)) + QStringLiteral(" %")));
    QTest::keyClick(view, Qt::Key_0);
    EXPECT_TRUE(view->fitted());
    EXPECT_DOUBLE_EQ(view->zoom(), fitted);
}

// A photo made here under a warm lamp: white paper on the left, a card colour on the right.
// "以此为白" on the paper, then a click on the card: the pick is the card colour within ΔE 1;
// "取消白点校正" gives the photo's own colour back.
TEST_F(PhotoFromTheWindow, ThePaperTakenAsWhiteCorrectsTheReadoutAndThePick) {
    const Colour8 card{41, 131, 187};
    const Colour8 paper = velquor::testing::under_warm_light({255, 255, 255});
    const Colour8 tinted = velquor::testing::under_warm_light(card);
    // Two flat halves of 60 columns each. Pixels (30, 30) and (90, 30) used below lie mid-half, so
    // a sample around them never mixes paper and card.
    QImage photo(120, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            photo.setPixel(
                x, y,
                x < 60 ? qRgb(paper.r, paper.g, paper.b) : qRgb(tinted.r, tinted.g, tinted.b));
    const QString lamp = dir_.filePath(QStringLiteral("台灯下.png"));
    ASSERT_TRUE(photo.save(lamp));
    window_.open_photo_file(lamp);
    ASSERT_NE(photo_window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(photo_window()));
    PhotoView* view = photo_window()->view();
    // The same mapping as click_pixel, rounded to the whole position the photo menu is created
    // for.
    const auto place_of = [&](QPoint pixel) {
        const double scale = view->zoom() / view->devicePixelRatioF();
        return (view->place().origin + (QPointF(pixel) + QPointF(0.5, 0.5)) * scale).toPoint();
    };
    {
        const std::unique_ptr<QMenu> menu(photo_window()->create_photo_menu(place_of({30, 30})));
        ASSERT_EQ(menu->actions()[0]->text(), QStringLiteral("以此为白"));
        EXPECT_FALSE(menu->actions()[1]->isEnabled());  // no white to drop yet
        menu->actions()[0]->trigger();
    }
    ASSERT_TRUE(view->loupe()->reference_white().has_value());
    EXPECT_EQ(view->loupe()->reference_white()->white(), paper);
    EXPECT_TRUE(photo_window()->status_label()->text().contains(QStringLiteral("按参考白校正")));

    click_pixel({90, 30});
    // Tinting and correcting both round to 8 bits, so the card colour comes back closely but not
    // always exactly.
    EXPECT_LT(ciede2000(window_.current_rgb(), card), 1);
    // The loupe names the corrected colour and shows both.
    EXPECT_EQ(view->loupe()->sampled_colour(), tinted);
    EXPECT_LT(ciede2000(view->loupe()->named_colour(), card), 1);

    {
        const std::unique_ptr<QMenu> menu(photo_window()->create_photo_menu(place_of({90, 30})));
        ASSERT_EQ(menu->actions()[1]->text(), QStringLiteral("取消白点校正"));
        ASSERT_TRUE(menu->actions()[1]->isEnabled());
        menu->actions()[1]->trigger();
    }
    EXPECT_FALSE(view->loupe()->reference_white().has_value());
    click_pixel({90, 30});
    // With the white dropped nothing is converted, so the pick equals the photo's pixel exactly.
    EXPECT_EQ(window_.current_rgb(), tinted);
}

TEST_F(PhotoFromTheWindow, ADarkPlaceIsNoWhiteAndTheWindowSaysSo) {
    QImage dark(40, 40, QImage::Format_RGB32);
    dark.fill(QColor(10, 10, 12));
    const QString path = dir_.filePath(QStringLiteral("暗.png"));
    ASSERT_TRUE(dark.save(path));
    window_.open_photo_file(path);
    ASSERT_NE(photo_window(), nullptr);
    PhotoView* view = photo_window()->view();
    // The photo is one flat colour, so any place inside it serves. The refusal leaves the white
    // unset and is told in the status label, without a box.
    photo_window()->take_white_at(view->place().origin + QPointF(5, 5));
    EXPECT_FALSE(view->loupe()->reference_white().has_value());
    EXPECT_TRUE(photo_window()->status_label()->text().contains(QStringLiteral("太暗")));
    EXPECT_TRUE(fakes_.message_box->shown.empty());
}

}  // namespace
}  // namespace velquor::app
