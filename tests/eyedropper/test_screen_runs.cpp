// Whole eyedropper runs on a real X screen (run under tools/with-xvfb).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include "core/failure_report.h"
#include "eyedropper/absorb_color.h"
#include "eyedropper/capture_file.h"
#include "eyedropper/eyedropper.h"
#include "eyedropper/loupe.h"
#include "eyedropper/loupe_geometry.h"
#include "eyedropper/screen_grabber.h"
#include "sampling/area_sample.h"
#include "screen_test_support.h"

namespace velquor {
namespace {

QStringList numbers(QPoint p) { return {QString::number(p.x()), QString::number(p.y())}; }

QString text_of(const QColor& c) { return c.name(QColor::HexRgb); }  // "#rrggbb", lower case

// Notes every key released in the program, before the windows' own filters see it.
class KeyReleases : public QObject {
  public:
    KeyReleases() { QCoreApplication::instance()->installEventFilter(this); }
    ~KeyReleases() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool seen(int key) const { return keys_.contains(key); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease)
            keys_.insert(static_cast<QKeyEvent*>(event)->key());
        return false;
    }

  private:
    QSet<int> keys_;
};

class ScreenRuns : public testing::Test {
  protected:
    ScreenRuns() { window_.watch(eyedropper_); }

    static void SetUpTestSuite() {
        pattern_ = new PatternWindow;
        pattern_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pattern_));
    }
    static void TearDownTestSuite() { delete pattern_; }

    void SetUp() override {
        window_.show();
        pattern_->raise();  // the main window must not hide the pattern when it is not minimised
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // After a run: the window is back, the overlay and its capture file are gone.
    void expect_run_over(const RunRecord& run) {
        EXPECT_TRUE(run.overlay_seen);
        EXPECT_EQ(eyedropper_.overlay(), nullptr);
        EXPECT_FALSE(window_.isMinimized());
        EXPECT_TRUE(window_.isVisible());
        EXPECT_FALSE(QFileInfo::exists(run.png)) << run.png.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(run.png).path())) << run.png.toStdString();
    }

    void expect_one_pick(const QString& text, int r, int g, int b) {
        ASSERT_EQ(window_.picks.size(), 1u);
        const TestMainWindow::Pick& pick = window_.picks.front();
        EXPECT_EQ(pick.text, text);
        EXPECT_EQ(pick.r, r);
        EXPECT_EQ(pick.g, g);
        EXPECT_EQ(pick.b, b);
        EXPECT_TRUE(pick.window_minimised);
    }

    void expect_one_pick(const QColor& c) {
        expect_one_pick(text_of(c), c.red(), c.green(), c.blue());
    }

    static PatternWindow* pattern_;
    TestMainWindow window_;
    Eyedropper eyedropper_{&window_};
};

PatternWindow* ScreenRuns::pattern_ = nullptr;

TEST_F(ScreenRuns, PicksKnownColours) {
    for (const Patch& patch : kPatches) {
        SCOPED_TRACE(patch.text);
        window_.picks.clear();
        bool pattern_minimised = true;
        const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
            pattern_minimised = pattern_->isMinimized();
            QTest::mousePress(overlay.canvas(), Qt::LeftButton, {}, logical(patch.centre));
            QTest::mouseRelease(overlay.canvas(), Qt::LeftButton, {}, logical(patch.centre));
        });
        expect_one_pick(patch.text, patch.r, patch.g, patch.b);
        EXPECT_FALSE(pattern_minimised) << "only the main window is minimised";
        expect_run_over(run);
    }
}

TEST_F(ScreenRuns, PicksCornersWithRealPointer) {
    const QSize size = pattern_->device_size();
    for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)}) {
        SCOPED_TRACE(testing::Message() << corner.x() << "," << corner.y());
        window_.picks.clear();
        const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color&) {
            xdotool(QStringList{"mousemove"} + numbers(corner) + QStringList{"click", "1"});
        });
        expect_one_pick(pattern_->colour_at(corner));
        expect_run_over(run);
    }
}

// The loupe aims at the very device pixel under the real pointer and shows it magnified, zoom by
// zoom ratio device pixels; the arrow keys move the aim by device pixels (Shift: ten), the wheel
// zooms, and the click then takes the pixel aimed at.
TEST_F(ScreenRuns, LoupeShowsThePixelUnderThePointerAndTheArrowKeysMoveIt) {
    const QPoint aimed(1001, 701);  // on the pattern, where every device pixel differs
    const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
        Loupe* loupe = overlay.loupe();
        QWidget* canvas = overlay.canvas();
        xdotool(QStringList{"mousemove"} + numbers(aimed));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loupe->aimed() == aimed; }, 5000))
            << loupe->aimed().x() << "," << loupe->aimed().y();

        // The centre block on the screen, inside its frame, has the colour of the pixel aimed at.
        const qreal ratio = canvas->devicePixelRatioF();
        const QRect square = loupe->square().translated(loupe->pos());
        const qreal middle = loupe_pixels(loupe->zoom()) / 2.0;
        const QPointF centre =
            (QPointF(square.topLeft()) + QPointF(middle, middle) * loupe->zoom()) * ratio;
        const QColor want = pattern_->colour_at(aimed);
        auto centre_block_shows_it = [&] {
            const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            // Clear of the frame's lines, which lie a logical pixel or so inside the block.
            const int reach = static_cast<int>(loupe->zoom() * ratio / 2 - 3 * ratio);
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (shown.pixelColor(centre.toPoint() + QPoint(dx, dy)) != want) return false;
            return reach >= 2;
        };
        EXPECT_TRUE(QTest::qWaitFor(centre_block_shows_it, 5000));

        QTest::keyClick(overlay.top(), Qt::Key_Right);
        EXPECT_TRUE(QTest::qWaitFor([&] { return loupe->aimed() == aimed + QPoint(1, 0); }, 5000));
        QTest::keyClick(overlay.top(), Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return loupe->aimed() == aimed + QPoint(1, 10); }, 5000));

        QWheelEvent wheel(QPointF(10, 10), canvas->mapToGlobal(QPointF(10, 10)), {}, {0, 120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas, &wheel);
        EXPECT_EQ(loupe->zoom(), 15);
        xdotool(QStringList{"click", "1"});
    });
    expect_one_pick(pattern_->colour_at(aimed + QPoint(1, 10)));
    expect_run_over(run);
}

// "[", "]" and Ctrl+wheel take a square around the pixel aimed at, each run starting at the pixel
// alone; the loupe gives its mean in linear light with how even it is, and a click picks the mean.
TEST_F(ScreenRuns, SquareSamplesAreMeansInLinearLightWithTheirSpread) {
    const Patch& patch = kPatches[1];
    const Colour8 patch_colour{static_cast<std::uint8_t>(patch.r),
                               static_cast<std::uint8_t>(patch.g),
                               static_cast<std::uint8_t>(patch.b)};
    struct Case {
        QPoint at;  // device pixels
        int steps;  // "]" pressed, or with a negative count "[" after four "]"
        bool wheel;
        int side;
    };
    const Case cases[] = {
        {patch.centre, 4, false, 15},        {patch.centre, 2, true, 5},
        {kCheckerboardCentre, 4, false, 15}, {kCheckerboardCentre + QPoint(1, 0), 4, false, 15},
        {kCheckerboardCentre, -2, false, 5}, {kCheckerboardCentre, 0, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y() << " side " << c.side);
        window_.picks.clear();
        AreaSample shown;
        QPoint aimed;
        run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
            Loupe* loupe = overlay.loupe();
            EXPECT_EQ(loupe->sample().side, 1);
            // Away first, so that the aim is seen to arrive.
            xdotool(QStringList{"mousemove"} + numbers(c.at + QPoint(200, 200)));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (loupe->aimed() - c.at).manhattanLength() > 100; }, 5000));
            xdotool(QStringList{"mousemove"} + numbers(c.at));
            // At 150 % the pointer's logical position may name the neighbouring device pixel.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (loupe->aimed() - c.at).manhattanLength() <= 2; }, 5000))
                << loupe->aimed().x() << "," << loupe->aimed().y();
            const int presses = c.steps < 0 ? 4 : c.steps;
            for (int i = 0; i < presses; ++i) {
                if (c.wheel) {
                    QWheelEvent wheel(QPointF(10, 10),
                                      overlay.canvas()->mapToGlobal(QPointF(10, 10)), {}, {0, 120},
                                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
                    QCoreApplication::sendEvent(overlay.canvas(), &wheel);
                } else {
                    QTest::keyClick(overlay.top(), Qt::Key_BracketRight);
                }
            }
            for (int i = 0; i < -c.steps; ++i) QTest::keyClick(overlay.top(), Qt::Key_BracketLeft);
            EXPECT_EQ(loupe->zoom(), kDefaultLoupeZoom);  // Ctrl+wheel leaves the zoom
            shown = loupe->sample();
            aimed = loupe->aimed();
            xdotool(QStringList{"click", "1"});
        });
        EXPECT_EQ(shown.side, c.side);
        ASSERT_EQ(window_.picks.size(), 1u);
        const TestMainWindow::Pick& pick = window_.picks.front();
        const Colour8 picked{static_cast<std::uint8_t>(pick.r), static_cast<std::uint8_t>(pick.g),
                             static_cast<std::uint8_t>(pick.b)};
        EXPECT_EQ(picked, shown.mean);
        if (c.at == patch.centre) {
            EXPECT_EQ(shown.mean, patch_colour);
            EXPECT_EQ(shown.spread, 0);
            continue;
        }
        // White where x + y is even.
        const bool white_centre = (aimed.x() + aimed.y()) % 2 == 0;
        if (c.side == 1) {
            EXPECT_EQ(shown.spread, 0);
            EXPECT_EQ(picked, (white_centre ? Colour8{255, 255, 255} : Colour8{0, 0, 0}));
        } else {
            // One more of the centre's colour than of the other in an odd square. Half the
            // light is 188 in sRGB, not the 128 of averaging the encoded values.
            const std::uint8_t grey =
                c.side == 15 ? (white_centre ? 188 : 187) : (white_centre ? 191 : 184);
            EXPECT_EQ(shown.mean, (Colour8{grey, grey, grey}));
            EXPECT_EQ(evenness(shown.spread), Evenness::uneven);
            EXPECT_NE(sample_text(shown).find("建议缩小取样"), std::string::npos);
        }
    }
}

// The loupe names the pixel aimed at by the namer the window hands the run once it has asked for
// one, however late in the run it comes, and names it again as the aim moves.
TEST_F(ScreenRuns, TheLoupeNamesByTheNamerHandedToTheRun) {
    const QPoint aimed(1001, 701);  // where every device pixel differs
    int asked = 0;
    const QMetaObject::Connection wanted =
        QObject::connect(&eyedropper_, &Eyedropper::namesWanted, [&] { ++asked; });
    const auto disconnect = qScopeGuard([&] { QObject::disconnect(wanted); });
    const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
        Loupe* loupe = overlay.loupe();
        xdotool(QStringList{"mousemove"} + numbers(aimed));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loupe->aimed() == aimed; }, 5000));
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(loupe->shown_name().has_value());  // no namer yet
        // A note stands in the name's place until there is something to name by.
        eyedropper_.note_in_loupe(QStringLiteral("未选择色卡 · 选择色卡后可显示名称"));
        EXPECT_EQ(loupe->note(), QStringLiteral("未选择色卡 · 选择色卡后可显示名称"));
        eyedropper_.name_with([](Colour8 colour) -> std::optional<NearestName> {
            return NearestName{"名" + std::to_string(colour.r), colour, 0.0, ""};
        });
        const std::string first = "名" + std::to_string(loupe->aimed_colour().r);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return loupe->shown_name() && loupe->shown_name()->name == first; }, 5000));
        QTest::keyClick(overlay.top(), Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loupe->aimed() == aimed + QPoint(10, 0); }, 5000));
        const std::string moved = "名" + std::to_string(loupe->aimed_colour().r);
        EXPECT_NE(moved, first);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return loupe->shown_name() && loupe->shown_name()->name == moved; }, 5000));
        xdotool(QStringList{"click", "1"});
    });
    expect_run_over(run);
    // Between runs a namer is ignored.
    eyedropper_.name_with([](Colour8) { return std::optional<NearestName>(); });
}

TEST_F(ScreenRuns, PressHereReleaseThere) {
    const QPoint press = kPatches[0].centre;
    const QPoint release(1000, 700);  // on the pattern, away from the patches
    const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color&) {
        xdotool(QStringList{"mousemove"} + numbers(press) + QStringList{"mousedown", "1"} +
                QStringList{"mousemove"} + numbers(release) + QStringList{"mouseup", "1"});
    });
    expect_one_pick(pattern_->colour_at(release));
    expect_run_over(run);
}

TEST_F(ScreenRuns, OtherButtonsAndKeysChangeNothing) {
    const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
        for (QWidget* target : {overlay.top(), overlay.canvas()})
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_A, Qt::Key_F4})
                QTest::keyClick(target, key);
        // Real right and middle clicks on one patch, then a left click on another: only
        // the left click may pick, and the overlay must still be there to take it.
        xdotool(QStringList{"mousemove"} + numbers(kPatches[0].centre) +
                QStringList{"click", "3", "click", "2"});
        xdotool(QStringList{"mousemove"} + numbers(kPatches[1].centre) + QStringList{"click", "1"});
    });
    expect_one_pick("#abcdef", 171, 205, 239);
    expect_run_over(run);
}

// The capture holds the screen as Qt itself reads it, pixel for pixel and every pixel opaque;
// one taken while the last is still held has memory of its own, and one taken after that has
// gone shows the screen as it is then, not as it was.
TEST_F(ScreenRuns, CaptureHoldsTheScreenAsQtReadsIt) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto read_by_qt = [screen] {
        return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto opaque = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x]) != 255) return false;
        }
        return true;
    };
    const QImage with_pattern = read_by_qt();
    const std::unique_ptr<ScreenGrabber> grab = make_screen_grabber();
    grab->prepare();
    {
        const QImage first = grab_and_wait(*grab).capture;
        ASSERT_EQ(first.format(), QImage::Format_RGB32);
        EXPECT_EQ(first.size(), pattern_->device_size());
        EXPECT_TRUE(first == with_pattern);
        EXPECT_TRUE(opaque(first));

        grab->prepare();
        const QImage second = grab_and_wait(*grab).capture;
        EXPECT_NE(second.constBits(), first.constBits());
        EXPECT_TRUE(second == first);
    }

    pattern_->hide();
    const auto show_pattern_again = qScopeGuard([] {
        pattern_->show();
        (void)QTest::qWaitForWindowExposed(pattern_);
    });
    // Once the windows below have drawn what the pattern covered, and the screen stands still.
    QImage without_pattern = with_pattern;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage before = without_pattern;
            without_pattern = read_by_qt();
            return without_pattern != with_pattern && without_pattern == before;
        },
        5000));
    grab->prepare();
    const QImage later = grab_and_wait(*grab).capture;
    EXPECT_TRUE(later == without_pattern);
    EXPECT_TRUE(opaque(later));
}

TEST_F(ScreenRuns, OverlayShowsCaptureUnchanged) {
    const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
        QScreen* screen = QGuiApplication::primaryScreen();
        EXPECT_EQ(overlay.top()->geometry(), screen->geometry());
        EXPECT_TRUE(overlay.top()->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(overlay.top()->parentWidget(), &window_);
        EXPECT_EQ(overlay.top()->windowHandle()->transientParent(), nullptr);

        // The file, once written beside the overlay (a pick waits for it likewise): a PNG of
        // 8-bit RGB (IHDR bit depth 8, colour type 2) of the whole screen.
        QImage capture;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                capture = QImage(overlay.png());
                return !capture.isNull();
            },
            5000));
        capture = capture.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(capture.size(), pattern_->device_size());
        QFile file(overlay.png());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(26);
        ASSERT_EQ(head.size(), 26);
        EXPECT_EQ(head.mid(12, 4), "IHDR");
        EXPECT_EQ(int(head[24]), 8);
        EXPECT_EQ(int(head[25]), 2);

        // What the screen shows now, with the overlay over it, is the capture pixel for pixel
        // but where the loupe stands.
        const qreal ratio = overlay.canvas()->devicePixelRatioF();
        const QRect loupe = overlay.loupe()->geometry();
        const QRect covered(
            QPoint(static_cast<int>(loupe.left() * ratio), static_cast<int>(loupe.top() * ratio)),
            QPoint(static_cast<int>(std::ceil((loupe.right() + 1) * ratio)) - 1,
                   static_cast<int>(std::ceil((loupe.bottom() + 1) * ratio)) - 1));
        auto capture_shown_around_loupe = [&] {
            const QImage shown =
                screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
            if (shown.size() != capture.size()) return false;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (!covered.contains(x, y) && shown.pixel(x, y) != capture.pixel(x, y))
                        return false;
            return true;
        };
        EXPECT_TRUE(QTest::qWaitFor(capture_shown_around_loupe, 5000));

        QTest::mouseClick(overlay.canvas(), Qt::LeftButton, {}, logical(kPatches[2].centre));
    });
    expect_one_pick("#000000", 0, 0, 0);
    expect_run_over(run);
}

TEST_F(ScreenRuns, CaptureFileIsPrivateAndUsersTempPngUntouched) {
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    const QByteArray users_bytes = "not a capture: the user's own file";
    {
        QFile users(cwd.filePath("temp.png"));
        ASSERT_TRUE(users.open(QIODevice::WriteOnly));
        users.write(users_bytes);
    }

    const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
        const QFileInfo capture(overlay.png());
        EXPECT_TRUE(capture.exists());
        EXPECT_NE(capture.absolutePath(), QFileInfo(cwd.path()).absoluteFilePath());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        EXPECT_EQ(QFileInfo(capture.absolutePath()).permissions() & others, QFile::Permissions{});
        QTest::mouseClick(overlay.canvas(), Qt::LeftButton, {}, logical(kPatches[1].centre));
    });
    expect_one_pick("#abcdef", 171, 205, 239);
    expect_run_over(run);

    EXPECT_EQ(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"temp.png"});
    QFile users(cwd.filePath("temp.png"));
    ASSERT_TRUE(users.open(QIODevice::ReadOnly));
    EXPECT_EQ(users.readAll(), users_bytes);
    QDir::setCurrent(previous);
}

TEST_F(ScreenRuns, SecondPressDuringRunIsIgnored) {
    bool second_overlay = false;
    const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
        // Were the press not ignored, a second overlay would open and wait: close it at once.
        QTimer intruder;
        intruder.setSingleShot(true);
        QObject::connect(&intruder, &QTimer::timeout, [&] {
            if (eyedropper_.overlay() != &overlay && eyedropper_.overlay() != nullptr) {
                second_overlay = true;
                eyedropper_.overlay()->top()->close();
            }
        });
        intruder.start(0);
        eyedropper_.pick_from_screen();

        EXPECT_EQ(eyedropper_.overlay(), &overlay);
        ASSERT_NE(overlay.top(), nullptr);
        EXPECT_TRUE(overlay.top()->isVisible());
        EXPECT_TRUE(QFileInfo::exists(overlay.png()));
        QTest::mouseClick(overlay.canvas(), Qt::LeftButton, {}, logical(kPatches[0].centre));
    });
    EXPECT_FALSE(second_overlay);
    expect_one_pick("#010203", 1, 2, 3);
    expect_run_over(run);
}

// A capture that answers through the event loop, as a desktop portal does over D-Bus: notes
// whether the event loop ran during the pause, and answers a moment after it is asked.
class LateGrabber final : public ScreenGrabber {
  public:
    LateGrabber(QImage capture, bool needs_loop)
        : capture_(std::move(capture)), needs_loop_(needs_loop) {}
    bool needs_event_loop() const override { return needs_loop_; }
    void prepare() override {
        prepared_.start();
        QTimer::singleShot(20, this, [this] { loop_ran_in_pause = prepared_.elapsed() < 150; });
    }
    void grab() override {
        pause_length = prepared_.elapsed();
        QTimer::singleShot(30, this, [this] { emit finished(capture_); });
    }
    bool loop_ran_in_pause = false;
    qint64 pause_length = 0;

  private:
    QImage capture_;
    bool needs_loop_;
    QElapsedTimer prepared_;
};

// The pause keeps its length either way; only a capture that answers through the event loop
// has it run meanwhile, and its late answer still becomes the run's capture.
TEST_F(ScreenRuns, ThePauseRunsTheEventLoopOnlyForACaptureThatNeedsIt) {
    for (const bool needs_loop : {true, false}) {
        SCOPED_TRACE(needs_loop ? "answers through the event loop" : "answers at once");
        QImage capture(QGuiApplication::primaryScreen()->geometry().size() *
                           QGuiApplication::primaryScreen()->devicePixelRatio(),
                       QImage::Format_RGB32);
        capture.fill(QColor(1, 2, 3));
        auto owned = std::make_unique<LateGrabber>(capture, needs_loop);
        LateGrabber* grabber = owned.get();
        eyedropper_.set_screen_grabber(std::move(owned));
        window_.picks.clear();
        const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
            QTest::mouseClick(overlay.canvas(), Qt::LeftButton, {}, QPoint(5, 5));
        });
        expect_one_pick("#010203", 1, 2, 3);
        expect_run_over(run);
        EXPECT_EQ(grabber->loop_ran_in_pause, needs_loop);
        EXPECT_GE(grabber->pause_length, 150);  // the pause, less what came before prepare()
    }
}

TEST_F(ScreenRuns, SmallerCaptureSitsCentredOnWhiteAndOutsideChangesNothing) {
    // A capture smaller than the screen (as a screen shrunk mid-run would give): its first
    // pixel is marked so that the centring can be checked to the pixel.
    QImage small(100, 80, QImage::Format_RGB32);
    small.fill(QColor(200, 0, 0));
    small.setPixelColor(0, 0, QColor(12, 34, 56));
    eyedropper_.set_screen_grab([&] { return small; });
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QPoint origin(screen.width() / 2 - 50, screen.height() / 2 - 40);

    const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
        // Once the overlay is drawn: the capture's first pixel is on the screen.
        QImage shown;
        (void)QTest::qWaitFor(
            [&] {
                shown = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
                return shown.pixelColor(origin) == QColor(12, 34, 56);
            },
            3000);
        EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_EQ(shown.pixelColor(origin), QColor(12, 34, 56));
        EXPECT_EQ(shown.pixelColor(origin - QPoint(1, 1)), QColor(Qt::white));

        // (QTest takes the point (0, 0) to mean the widget's centre, hence (1, 1).)
        for (const QPoint outside : {QPoint(1, 1), origin - QPoint(1, 0), origin + QPoint(100, 0)})
            QTest::mouseClick(overlay.canvas(), Qt::LeftButton, {}, outside);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NE(overlay.top(), nullptr) << "a release outside the capture closed the overlay";
        EXPECT_TRUE(window_.picks.empty());
        QTest::mouseClick(overlay.canvas(), Qt::LeftButton, {}, origin);
    });
    expect_one_pick("#0c2238", 12, 34, 56);
    expect_run_over(run);
}

TEST_F(ScreenRuns, OverlayClosedWithoutPickEndsRun) {
    const RunRecord run =
        run_eyedropper(eyedropper_, [&](absorb_color& overlay) { overlay.top()->close(); });
    EXPECT_TRUE(window_.picks.empty());
    EXPECT_TRUE(window_.failures.empty());
    expect_run_over(run);
}

// A capture that can no longer be read fails every pick alike: the first release ends the run,
// and the window, once back, is told why.
TEST_F(ScreenRuns, UnreadableCaptureAtThePickEndsTheRunAndTellsTheWindow) {
    const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
        QFile::remove(overlay.png());
        QTest::mouseClick(overlay.canvas(), Qt::LeftButton, {}, QPoint(10, 10));
    });
    EXPECT_TRUE(window_.picks.empty());
    ASSERT_EQ(window_.failures.size(), 1u);
    EXPECT_NE(window_.failures[0].message.find("cannot read the screen capture"), std::string::npos)
        << window_.failures[0].message;
    EXPECT_FALSE(window_.failures[0].window_minimised);
    expect_run_over(run);
}

// Real keys through the X server while another window has the focus: the overlay holds the
// keyboard, so typing reaches no other window and does nothing, and Escape ends the run as
// closing the overlay does.
TEST_F(ScreenRuns, KeyboardHeldByOverlayAndEscapeEndsRun) {
    QLineEdit other;
    other.setWindowTitle(QStringLiteral("another window"));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    const RunRecord run = run_eyedropper(eyedropper_, [&](absorb_color& overlay) {
        EXPECT_EQ(overlay.top()->cursor().shape(), Qt::CrossCursor);
        EXPECT_EQ(overlay.canvas()->cursor().shape(), Qt::CrossCursor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return overlay.holds_keyboard(); }, 3000));
        const KeyReleases releases;
        xdotool({"type", "--delay", "20", "abc"});
        xdotool({"key", "Return", "space", "alt+F4"});
        // The keys arrive in order: once F4's release is here, all of them have been handled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return releases.seen(Qt::Key_F4); }, 3000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NE(overlay.top(), nullptr) << "a key other than Escape closed the overlay";
        EXPECT_TRUE(other.isVisible());
        xdotool({"key", "Escape"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return overlay.top() == nullptr; }, 3000));
    });
    EXPECT_TRUE(window_.picks.empty());
    expect_run_over(run);
    EXPECT_EQ(other.text(), QString());
    EXPECT_TRUE(other.isVisible());
}

TEST_F(ScreenRuns, FailureBeforeOverlayBringsWindowBack) {
    const struct {
        const char* what;
        bool no_capture;
        const char* temp_dir;
        const char* message;
    } cases[] = {
        {"no capture", true, nullptr, "the screen cannot be captured"},
        {"temporary folder missing", false, "/nonexistent/velquor", "no temporary folder"},
    };
    // Tests that run at the same time capture into the system's temporary folder: count the
    // leftovers in a folder of this test's own.
    QTemporaryDir own_tmp;
    ASSERT_TRUE(own_tmp.isValid());
    const QByteArray saved_tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(own_tmp.path()));
    const auto restore_tmpdir = qScopeGuard([&] {
        if (saved_tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved_tmpdir);
    });
    const auto leftover_folders = [&] {
        return QDir(own_tmp.path()).entryList({"velquor-eyedropper-*"}, QDir::Dirs);
    };
    const QStringList folders_before = leftover_folders();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Eyedropper eyedropper(&window_);
        window_.watch(eyedropper);
        if (c.no_capture) eyedropper.set_screen_grab([] { return QImage(); });
        const QByteArray tmpdir = qgetenv("TMPDIR");
        if (c.temp_dir) qputenv("TMPDIR", c.temp_dir);
        window_.failures.clear();
        const RunRecord run = run_eyedropper(eyedropper, [](absorb_color&) {});
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);

        // The window is told once it is back.
        ASSERT_EQ(window_.failures.size(), 1u);
        EXPECT_NE(window_.failures[0].message.find(c.message), std::string::npos)
            << window_.failures[0].message;
        EXPECT_FALSE(window_.failures[0].window_minimised);
        EXPECT_FALSE(run.overlay_seen);
        EXPECT_EQ(eyedropper.overlay(), nullptr);
        EXPECT_FALSE(window_.isMinimized());
        EXPECT_TRUE(window_.picks.empty());
        EXPECT_EQ(leftover_folders(), folders_before);
    }
}

TEST_F(ScreenRuns, MainWindowDestroyedDuringWait) {
    auto* window = new TestMainWindow;
    window->show();
    // Owned by the window, as in the program: both go while the run waits.
    QPointer<Eyedropper> eyedropper = new Eyedropper(window, window);
    window->watch(*eyedropper);
    QString png;
    const RunRecord run = run_eyedropper(*eyedropper, [&](absorb_color& overlay) {
        png = overlay.png();
        delete window;
    });
    EXPECT_TRUE(run.overlay_seen);
    EXPECT_TRUE(eyedropper.isNull());
    EXPECT_FALSE(QFileInfo::exists(png));
}

}  // namespace
}  // namespace velquor
