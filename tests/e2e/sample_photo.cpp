// Writes a photo-like JPEG for the photo window's screenshots and tests: a blue twill fabric
// under a warm lamp, a sheet of white paper lying on it, light falling off towards the corners,
// and sensor noise; or, with --plain, one colour throughout. The file's type follows its suffix.
// Usage: sample_photo OUT.jpg [WIDTH HEIGHT [--plain #RRGGBB]]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

namespace {

// A small, repeatable noise.
std::uint32_t next(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

int clamp8(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: sample_photo OUT.jpg [WIDTH HEIGHT]\n");
        return 2;
    }
    const int width = argc > 3 ? std::atoi(argv[2]) : 4000;
    const int height = argc > 3 ? std::atoi(argv[3]) : 3000;
    QImage photo(width, height, QImage::Format_RGB32);
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (argc > 5 && QByteArray(argv[4]) == "--plain") {
        photo.fill(QColor(QString::fromLatin1(argv[5])));
        return photo.save(out) ? 0 : 1;
    }
    std::uint32_t noise = 0x9e3779b9u;
    // The lamp: warm, stronger at the upper left.
    const double lamp_r = 1.0, lamp_g = 0.86, lamp_b = 0.66;
    const QRectF paper(width * 0.08, height * 0.12, width * 0.3, height * 0.42);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double dx = (x - width * 0.35) / width, dy = (y - height * 0.3) / height;
            const double light = 0.95 - 0.55 * (dx * dx + dy * dy);
            double r, g, b;
            if (paper.contains(x, y)) {
                // Paper: nearly flat, a faint fibre.
                const double fibre = (static_cast<int>(next(noise) & 7) - 3.5) * 0.6;
                r = g = b = 235 + fibre;
            } else {
                // Twill: threads running diagonally, each thread's colour a little its own.
                const int thread = ((x + 2 * y) / 6) % 4;
                const double weave = (thread == 0   ? -18
                                      : thread == 1 ? 6
                                      : thread == 2 ? 12
                                                    : -4) +
                                     std::sin((x - y) * 0.9) * 5;
                r = 52 + weave * 0.6;
                g = 86 + weave * 0.8;
                b = 138 + weave;
            }
            const double grain = (static_cast<int>(next(noise) & 15) - 7.5) * 0.8;
            line[x] = qRgb(clamp8(r * light * lamp_r + grain), clamp8(g * light * lamp_g + grain),
                           clamp8(b * light * lamp_b + grain));
        }
    }
    return photo.save(out, nullptr, 90) ? 0 : 1;
}
