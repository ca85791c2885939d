// Takes a screenshot of the whole primary screen, saves it, and checks pixels in it:
//   screen_probe OUT.png [CHECK...]
// A CHECK is "X,Y=#RRGGBB" (the pixel at X,Y has that colour) or "X,Y,W,H!=#RRGGBB" (some
// pixel of that rectangle has another colour, e.g. text drawn on a background). Exit status 0
// when every check holds, 1 otherwise, 2 for a usage or capture error.
#include <cstdio>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>

namespace {

bool check(const QImage& shot, const QString& wanted) {
    static const QRegularExpression pixel(QStringLiteral("^(\\d+),(\\d+)=(#[0-9A-Fa-f]{6})$"));
    static const QRegularExpression region(
        QStringLiteral("^(\\d+),(\\d+),(\\d+),(\\d+)!=(#[0-9A-Fa-f]{6})$"));
    if (const auto m = pixel.match(wanted); m.hasMatch()) {
        const QPoint at(m.captured(1).toInt(), m.captured(2).toInt());
        const QColor want = QColor::fromString(m.captured(3));
        const QColor got = shot.valid(at) ? shot.pixelColor(at) : QColor();
        const bool ok = got.isValid() && got.rgb() == want.rgb();
        std::printf("%s %s: got %s\n", ok ? "ok  " : "FAIL", qPrintable(wanted),
                    got.isValid() ? qPrintable(got.name(QColor::HexRgb).toUpper()) : "outside");
        return ok;
    }
    if (const auto m = region.match(wanted); m.hasMatch()) {
        const QRect area(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                         m.captured(4).toInt());
        const QRgb background = QColor::fromString(m.captured(5)).rgb();
        int others = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shot.valid(x, y) && (shot.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                    ++others;
        std::printf("%s %s: %d other pixels\n", others > 0 ? "ok  " : "FAIL", qPrintable(wanted),
                    others);
        return others > 0;
    }
    std::printf("FAIL unreadable check %s\n", qPrintable(wanted));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: screen_probe OUT.png [X,Y=#RRGGBB | X,Y,W,H!=#RRGGBB]...\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage shot =
        screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    if (shot.isNull() || !shot.save(args[1], "PNG")) {
        std::fprintf(stderr, "screen_probe: cannot capture the screen into %s\n",
                     qPrintable(args[1]));
        return 2;
    }
    bool all = true;
    for (qsizetype i = 2; i < args.size(); ++i) all = check(shot, args[i]) && all;
    return all ? 0 : 1;
}
