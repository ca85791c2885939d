// The capture through the desktop portal, against a portal of the tests' own on a private
// session bus (the test runs under dbus-run-session): the screenshot read, cut to the primary
// screen and its file removed; a refusal, a portal that is not there and one that can only pick
// a colour, each with what the user is then told.
#include <gtest/gtest.h>

#include <memory>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "eyedropper/portal_screen_grabber.h"

namespace velquor {
namespace {

const QString kService = QStringLiteral("org.velquor.TestPortal");

// The tests' portal, running as `arguments` say until the object goes.
class TestPortal {
  public:
    TestPortal(const QStringList& arguments, const QString& folder) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELQUOR_FAKE_PORTAL_DIR"), folder);
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(VELQUOR_FAKE_PORTAL), QStringList{kService} + arguments);
    }
    ~TestPortal() {
        process_.kill();
        process_.waitForFinished();
    }
    bool ready() {
        return QTest::qWaitFor(
            [] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kService); },
            10000);
    }

  private:
    QProcess process_;
};

TEST(PortalGrabber, TakesThePortalsScreenshotOfThePrimaryScreenAndRemovesItsFile) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no private session bus";
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    QImage shot(size, QImage::Format_RGB32);
    shot.fill(QColor(0x33, 0x66, 0x99));
    shot.setPixel(7, 5, qRgb(200, 100, 50));
    const QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("given.png"));
    ASSERT_TRUE(shot.save(png));
    const QString written = folder.filePath(QStringLiteral("written"));
    ASSERT_TRUE(QDir().mkpath(written));
    TestPortal portal({QStringLiteral("screenshot"), png}, written);
    ASSERT_TRUE(portal.ready());

    PortalScreenGrabber grabber(kService);
    EXPECT_TRUE(grabber.needs_event_loop());
    for (int run = 1; run <= 2; ++run) {  // a second run asks again, on a request of its own
        SCOPED_TRACE(run);
        const GrabResult result = grab_and_wait(grabber);
        ASSERT_FALSE(result.capture.isNull()) << result.failure.toStdString();
        EXPECT_EQ(result.capture.size(), size);
        EXPECT_EQ(result.capture.format(), QImage::Format_RGB32);
        EXPECT_EQ(result.capture.pixel(7, 5), qRgb(200, 100, 50));
        EXPECT_EQ(result.capture.pixel(0, 0), qRgb(0x33, 0x66, 0x99));
        EXPECT_TRUE(QDir(written).isEmpty()) << "the portal's file was left behind";
    }
}

TEST(PortalGrabber, SaysWhyWhereThePortalRefusesIsMissingOrCanOnlyPickAColour) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no private session bus";
    struct Case {
        const char* what;
        QStringList portal;  // empty: no portal at all
        Fault fault;
        std::optional<Colour8> picked;
    };
    const Case cases[] = {
        {"refused", {QStringLiteral("refuse")}, Fault::portal_refused, std::nullopt},
        {"not there", {}, Fault::portal_missing, std::nullopt},
        {"a colour picker only",
         {QStringLiteral("pick"), QStringLiteral("200"), QStringLiteral("100"),
          QStringLiteral("50")},
         Fault::screen_not_captured,
         Colour8{200, 100, 50}},
        {"neither", {QStringLiteral("fail")}, Fault::portal_failed, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QTemporaryDir folder;
        std::unique_ptr<TestPortal> portal;
        if (!c.portal.isEmpty()) {
            portal = std::make_unique<TestPortal>(c.portal, folder.path());
            ASSERT_TRUE(portal->ready());
        }
        PortalScreenGrabber grabber(kService);
        const GrabResult result = grab_and_wait(grabber);
        EXPECT_TRUE(result.capture.isNull());
        EXPECT_EQ(result.picked, c.picked);
        if (!c.picked) {
            EXPECT_EQ(result.fault, c.fault);
            EXPECT_FALSE(result.failure.isEmpty());
        }
        portal.reset();
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                return !QDBusConnection::sessionBus().interface()->isServiceRegistered(kService);
            },
            10000));
    }
}

TEST(PortalGrabber, CutsAPictureOfEveryScreenToThePrimaryOne) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    // One screen: the picture as it is, whatever its size, in the capture's format.
    QImage alone(size, QImage::Format_ARGB32);
    alone.fill(Qt::red);
    EXPECT_EQ(primary_screen_of(alone).size(), size);
    EXPECT_EQ(primary_screen_of(alone).format(), QImage::Format_RGB32);
    QImage wider(size + QSize(300, 0), QImage::Format_RGB32);
    wider.fill(Qt::blue);
    EXPECT_EQ(primary_screen_of(wider).size(), size);  // the primary screen at the left
    EXPECT_TRUE(primary_screen_of(QImage()).isNull());
}

}  // namespace
}  // namespace velquor
