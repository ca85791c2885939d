#include "eyedropper/portal_screen_grabber.h"

#include <cmath>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

namespace velquor {
namespace {

const QString kDesktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// The portal's answers (org.freedesktop.portal.Request.Response).
constexpr uint kAnswered = 0;
constexpr uint kCancelled = 1;  // the user, or the desktop for the user, said no

// The object the portal answers on: known before the call, so that no answer comes before the
// program listens for it (older portals name another in their reply, listened to then).
QString request_path(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService().mid(1);  // ":1.42" is "1_42"
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') +
           token;
}

std::uint8_t component_of(double fraction) {
    if (!(fraction > 0.0)) return 0;
    if (fraction >= 1.0) return 255;
    return static_cast<std::uint8_t>(std::lround(fraction * 255.0));
}

}  // namespace

QImage primary_screen_of(const QImage& whole) {
    if (whole.isNull()) return QImage();
    QImage capture = whole.convertToFormat(QImage::Format_RGB32);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return capture;
    const qreal ratio = screen->devicePixelRatio();
    const QRect desktop = screen->virtualGeometry();
    const QRect primary = screen->geometry();
    const QRect in_picture(
        QPoint(static_cast<int>(std::lround((primary.x() - desktop.x()) * ratio)),
               static_cast<int>(std::lround((primary.y() - desktop.y()) * ratio))),
        QSize(static_cast<int>(std::lround(primary.width() * ratio)),
              static_cast<int>(std::lround(primary.height() * ratio))));
    // A picture of the primary screen alone, or one whose layout is not the program's: whole.
    if (capture.size() == in_picture.size() || !capture.rect().contains(in_picture)) return capture;
    return capture.copy(in_picture);
}

PortalScreenGrabber::PortalScreenGrabber(QString service) : service_(std::move(service)) {}

void PortalScreenGrabber::grab() {
    ask(QStringLiteral("Screenshot"), SLOT(screenshot_answered(uint, QVariantMap)));
}

void PortalScreenGrabber::ask(const QString& method, const char* answered) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        emit failed(QStringLiteral("there is no session bus to reach the desktop portal on"),
                    Fault::portal_missing);
        return;
    }
    // A token the program's connection has not used: the portal keeps a request's object a
    // while after answering it.
    static int asked = 0;
    const QString token = QStringLiteral("velquor%1").arg(++asked);
    stop_listening();
    request_ = request_path(bus, token);
    answered_ = answered;
    bus.connect(service_, request_, kRequest, QStringLiteral("Response"), this, answered_);

    QDBusMessage call = QDBusMessage::createMethodCall(service_, kDesktopPath, kScreenshot, method);
    QVariantMap options{{QStringLiteral("handle_token"), token}};
    if (method == QStringLiteral("Screenshot"))
        options.insert(QStringLiteral("interactive"), false);
    call << QString() << options;  // no parent window: the program's is minimised
    // No time limit: a portal that asks the user first waits for the answer.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, -1), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher* call_watcher) {
                call_watcher->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *call_watcher;
                if (reply.isError()) {
                    stop_listening();
                    const QDBusError error = reply.error();
                    // No portal, or one without screenshots; a PickColor that is not there
                    // after a failed Screenshot is the Screenshot's failure.
                    const bool missing = method == QStringLiteral("Screenshot") &&
                                         (error.type() == QDBusError::ServiceUnknown ||
                                          error.type() == QDBusError::UnknownObject ||
                                          error.type() == QDBusError::UnknownInterface ||
                                          error.type() == QDBusError::UnknownMethod);
                    emit failed(QStringLiteral("the desktop portal's ") + method +
                                    QStringLiteral(" failed: ") + error.name() +
                                    QStringLiteral(": ") + error.message(),
                                missing ? Fault::portal_missing : Fault::portal_failed);
                    return;
                }
                const QString named = reply.value().path();
                if (!named.isEmpty() && named != request_) {
                    QDBusConnection bus = QDBusConnection::sessionBus();
                    bus.disconnect(service_, request_, kRequest, QStringLiteral("Response"), this,
                                   answered_);
                    request_ = named;
                    bus.connect(service_, request_, kRequest, QStringLiteral("Response"), this,
                                answered_);
                }
            });
}

void PortalScreenGrabber::stop_listening() {
    if (request_.isEmpty()) return;
    QDBusConnection::sessionBus().disconnect(service_, request_, kRequest,
                                             QStringLiteral("Response"), this, answered_);
    request_.clear();
}

void PortalScreenGrabber::screenshot_answered(uint response, const QVariantMap& results) {
    stop_listening();
    if (response == kCancelled) {
        emit failed(QStringLiteral("the desktop portal refused the screenshot"),
                    Fault::portal_refused);
        return;
    }
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (response != kAnswered || !uri.isLocalFile()) {
        // The portal cannot take a screenshot here; its colour picker may still pick.
        ask(QStringLiteral("PickColor"), SLOT(colour_answered(uint, QVariantMap)));
        return;
    }
    const QString file = uri.toLocalFile();
    const QImage capture = primary_screen_of(QImage(file));
    QFile::remove(file);  // the portal's file, written for this request alone
    if (capture.isNull()) {
        emit failed(QStringLiteral("cannot read the desktop portal's screenshot ") + file,
                    Fault::portal_failed);
        return;
    }
    emit finished(capture);
}

void PortalScreenGrabber::colour_answered(uint response, const QVariantMap& results) {
    stop_listening();
    if (response == kCancelled) {
        emit failed(QStringLiteral("the desktop portal refused to pick a colour"),
                    Fault::portal_refused);
        return;
    }
    // "color" is (ddd), each from 0 to 1.
    const QVariant colour = results.value(QStringLiteral("color"));
    double rgb[3] = {0, 0, 0};
    bool read = false;
    if (colour.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = colour.value<QDBusArgument>();
        argument.beginStructure();
        argument >> rgb[0] >> rgb[1] >> rgb[2];
        argument.endStructure();
        read = true;
    }
    if (response != kAnswered || !read) {
        emit failed(QStringLiteral("the desktop portal took neither a screenshot nor a colour"),
                    Fault::portal_failed);
        return;
    }
    emit picked_instead({component_of(rgb[0]), component_of(rgb[1]), component_of(rgb[2])});
}

}  // namespace velquor
