// Takes a screenshot of the whole primary screen, saves it, and checks pixels in it:
//   screen_probe [--wait SECONDS] [--area X,Y,W,H] [--grab-with COMMAND] OUT.png [CHECK...]
// A CHECK is "X,Y=#RRGGBB" (the pixel at X,Y has that colour), "X,Y,W,H=#RRGGBB" (every pixel
// of that rectangle has it, e.g. a margin with nothing drawn in it) or "X,Y,W,H!=#RRGGBB" (some
// pixel of that rectangle has another colour, e.g. text drawn on a background). With --wait
// the screen is taken again until every check holds or the time is up, so that a caller waits
// for what it expects to see rather than for a fixed time; the last screenshot is the one
// saved and reported. With --area only that part of the screen is saved; checks still name
// screen points. "X,Y,W,H=#RRGGBB*N" holds where some row of the rectangle has at least N
// pixels of that colour side by side (a magnified pixel, where the screen has single ones; its
// report says where the first such run starts, top row first: a place to click), and
// "X,Y,W,H!=#RRGGBB*N" where no row has (that colour gone again).
// With --grab-with the screenshot is what COMMAND writes to the file named after it (grim, on
// Wayland, where no program but the compositor reads the screen), not Qt's reading.
// Exit status 0 when every check holds, 1 otherwise, 2 for a usage or capture error.
#include <algorithm>
#include <cstdio>

#include <QElapsedTimer>
#include <QThread>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Whether `wanted` holds in `shot`; the outcome is printed when `report` is set.
bool check(const QImage& shot, const QString& wanted, bool report) {
    static const QRegularExpression pixel(QStringLiteral("^(\\d+),(\\d+)=(#[0-9A-Fa-f]{6})$"));
    static const QRegularExpression region(
        QStringLiteral("^(\\d+),(\\d+),(\\d+),(\\d+)(!?)=(#[0-9A-Fa-f]{6})$"));
    if (const auto m = pixel.match(wanted); m.hasMatch()) {
        const QPoint at(m.captured(1).toInt(), m.captured(2).toInt());
        const QColor want = QColor::fromString(m.captured(3));
        const QColor got = shot.valid(at) ? shot.pixelColor(at) : QColor();
        const bool ok = got.isValid() && got.rgb() == want.rgb();
        if (report) {
            std::printf("%s %s: got %s\n", ok ? "ok  " : "FAIL", qPrintable(wanted),
                        got.isValid() ? qPrintable(got.name(QColor::HexRgb).toUpper()) : "outside");
        }
        return ok;
    }
    if (const auto m = region.match(wanted); m.hasMatch()) {
        const QRect area(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                         m.captured(4).toInt());
        const bool some_other = !m.captured(5).isEmpty();
        const QRgb background = QColor::fromString(m.captured(6)).rgb();
        int others = 0;
        int outside = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (!shot.valid(x, y))
                    ++outside;
                else if ((shot.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                    ++others;
        const bool ok = some_other ? others > 0 : others == 0 && outside == 0;
        if (report)
            std::printf("%s %s: %d other pixels\n", ok ? "ok  " : "FAIL", qPrintable(wanted),
                        others);
        return ok;
    }
    static const QRegularExpression run(
        QStringLiteral("^(\\d+),(\\d+),(\\d+),(\\d+)(!?)=(#[0-9A-Fa-f]{6})\\*(\\d+)$"));
    if (const auto m = run.match(wanted); m.hasMatch()) {
        const QRect area(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                         m.captured(4).toInt());
        const bool absent = !m.captured(5).isEmpty();
        const QRgb colour = QColor::fromString(m.captured(6)).rgb() & 0xFFFFFF;
        const int wanted_run = m.captured(7).toInt();
        int longest = 0;
        QPoint first;  // where the first run long enough starts, top row first
        bool found = false;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            int length = 0;
            for (int x = area.left(); x <= area.right(); ++x) {
                length =
                    shot.valid(x, y) && (shot.pixel(x, y) & 0xFFFFFF) == colour ? length + 1 : 0;
                longest = std::max(longest, length);
                if (!found && length == wanted_run) {
                    first = QPoint(x - wanted_run + 1, y);
                    found = true;
                }
            }
        }
        const bool ok = absent ? longest < wanted_run : longest >= wanted_run;
        if (report) {
            std::printf("%s %s: longest run %d", ok ? "ok  " : "FAIL", qPrintable(wanted), longest);
            if (found) std::printf(", first at %d,%d", first.x(), first.y());
            std::printf("\n");
        }
        return ok;
    }
    if (report) std::printf("FAIL unreadable check %s\n", qPrintable(wanted));
    return false;
}

bool check_all(const QImage& shot, const QStringList& checks, bool report) {
    bool all = true;
    for (const QString& wanted : checks) all = check(shot, wanted, report) && all;
    return all;
}

QImage take_screenshot(const QString& grab_with) {
    if (!grab_with.isEmpty()) {
        const QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("screen.png"));
        QStringList command = QProcess::splitCommand(grab_with);
        if (command.isEmpty()) return QImage();
        const QString program = command.takeFirst();
        if (QProcess::execute(program, command << file) != 0) return QImage();
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32)
                  : QImage();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QStringList args = application.arguments().mid(1);
    double wait_seconds = 0;
    QRect area;  // the part of the screen saved; all of it when empty
    QString grab_with;
    while (args.size() >= 2 && args[0].startsWith(QStringLiteral("--"))) {
        if (args[0] == QStringLiteral("--wait")) {
            wait_seconds = args[1].toDouble();
        } else if (args[0] == QStringLiteral("--area")) {
            const QStringList n = args[1].split(QLatin1Char(','));
            if (n.size() == 4) area = QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
            if (area.isEmpty()) args.clear();  // a usage error
        } else if (args[0] == QStringLiteral("--grab-with")) {
            grab_with = args[1];
        } else {
            args.clear();
        }
        args = args.mid(2);
    }
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: screen_probe [--wait SECONDS] [--area X,Y,W,H] [--grab-with COMMAND] "
                     "OUT.png "
                     "[X,Y=#RRGGBB | X,Y,W,H=#RRGGBB | X,Y,W,H!=#RRGGBB | X,Y,W,H=#RRGGBB*N]...\n");
        return 2;
    }
    const QString out = args.takeFirst();
    QElapsedTimer clock;
    clock.start();
    QImage shot = take_screenshot(grab_with);
    while (!shot.isNull() && !check_all(shot, args, false) &&
           clock.elapsed() < static_cast<qint64>(wait_seconds * 1000)) {
        QThread::msleep(50);
        shot = take_screenshot(grab_with);
    }
    if (shot.isNull() || !(area.isEmpty() ? shot : shot.copy(area)).save(out, "PNG")) {
        std::fprintf(stderr, "screen_probe: cannot capture the screen into %s\n", qPrintable(out));
        return 2;
    }
    return check_all(shot, args, true) ? 0 : 1;
}
