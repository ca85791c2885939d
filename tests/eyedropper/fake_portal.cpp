// A desktop portal of the tests' own on their private session bus: answers the Screenshot
// interface's Screenshot and PickColor as its first argument says, each answer sent on the
// request object after the call's reply, as the real portal does.
//   fake_portal SERVICE screenshot PNG     the screenshot: a copy of PNG, written for the call
//   fake_portal SERVICE refuse             every request refused (the user said no)
//   fake_portal SERVICE pick R G B         no screenshot; PickColor answers (R, G, B) / 255
//   fake_portal SERVICE fail               no screenshot and no colour
#include <cstdio>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

// The colour of PickColor's answer, (ddd) on the bus.
struct PortalColour {
    double r = 0, g = 0, b = 0;
};
Q_DECLARE_METATYPE(PortalColour)

QDBusArgument& operator<<(QDBusArgument& argument, const PortalColour& colour) {
    argument.beginStructure();
    argument << colour.r << colour.g << colour.b;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalColour& colour) {
    argument.beginStructure();
    argument >> colour.r >> colour.g >> colour.b;
    argument.endStructure();
    return argument;
}

namespace {

class FakePortal : public QDBusVirtualObject {
  public:
    FakePortal(QStringList arguments, QString folder)
        : arguments_(std::move(arguments)), folder_(std::move(folder)) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QStringLiteral("org.freedesktop.portal.Screenshot"))
            return false;
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(1));
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/") +
                                sender + QLatin1Char('/') +
                                options.value(QStringLiteral("handle_token")).toString();
        // As the real portal does, a request object is not made twice.
        if (requests_.contains(request)) {
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                         QStringLiteral("the request object exists already")));
            return true;
        }
        requests_.insert(request);
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        const auto [response, results] = answer(message.member());
        QDBusConnection bus = connection;
        QTimer::singleShot(0, [bus, request, response = response, results = results]() mutable {
            QDBusMessage signal = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            signal << response << results;
            bus.send(signal);
        });
        return true;
    }

  private:
    std::pair<uint, QVariantMap> answer(const QString& method) {
        const QString mode = arguments_.value(0);
        if (mode == QStringLiteral("refuse")) return {1, {}};
        if (method == QStringLiteral("Screenshot") && mode == QStringLiteral("screenshot")) {
            const QString copy = folder_ + QStringLiteral("/screenshot-%1.png").arg(++shots_);
            QFile::copy(arguments_.value(1), copy);
            return {0, {{QStringLiteral("uri"), QUrl::fromLocalFile(copy).toString()}}};
        }
        if (method == QStringLiteral("PickColor") && mode == QStringLiteral("pick")) {
            const PortalColour colour{arguments_.value(1).toDouble() / 255,
                                      arguments_.value(2).toDouble() / 255,
                                      arguments_.value(3).toDouble() / 255};
            return {0, {{QStringLiteral("color"), QVariant::fromValue(colour)}}};
        }
        return {2, {}};
    }

    QStringList arguments_;
    QString folder_;
    QSet<QString> requests_;
    int shots_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<PortalColour>();
    QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: fake_portal SERVICE MODE [ARGUMENT...]\n");
        return 2;
    }
    const QString service = arguments.takeFirst();
    // Where the screenshots are written: the folder the tests hand over, else a temporary one.
    const QTemporaryDir own;
    const QString folder = qEnvironmentVariable("VELQUOR_FAKE_PORTAL_DIR", own.path());
    FakePortal portal(arguments, folder);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal) ||
        !bus.registerService(service)) {
        std::fprintf(stderr, "fake_portal: cannot take %s on the session bus\n",
                     qPrintable(service));
        return 1;
    }
    return app.exec();
}
