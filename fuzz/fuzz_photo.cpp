// Our part of the photo road over any bytes: the decoders are Qt's, but what the program does
// with what they give (the size limits, the JPEG's end, the profile converted to sRGB, the
// orientation, the reduction to 8 bits) and the sampling of the result (the mean in linear
// light and the spread at every side), and the EXIF orientation read from a JPEG's own bytes,
// must hold for any image: refused with Error, or shown as 32-bit RGB within the limits, each
// sample's mean within its square's range, the orientation one of the eight.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QLoggingCategory>

#include "app/photo/exif_orientation.h"
#include "app/photo/photo_reader.h"
#include "core/error.h"
#include "eyedropper/area_pixels.h"
#include "sampling/area_sample.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The image readers' plugins are found through the application; their warnings on every
    // broken input would bury the fuzzer's own lines.
    static QCoreApplication app(*argc, *argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The orientation read from a JPEG's own EXIF block, where a decoder gives none.
    const int orientation = velquor::app::exif_orientation({data, size});
    if (orientation < 1 || orientation > 8) std::abort();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QImage photo;
    try {
        photo = velquor::app::read_photo_bytes(bytes, QStringLiteral("fuzz"));
    } catch (const velquor::Error&) {
        return 0;
    }
    if (photo.isNull() || photo.format() != QImage::Format_RGB32) std::abort();
    if (static_cast<std::uint64_t>(photo.width()) * static_cast<std::uint64_t>(photo.height()) >
        velquor::app::kMaxPhotoPixels)
        std::abort();
    const QPoint places[] = {
        {0, 0}, {photo.width() / 2, photo.height() / 2}, {photo.width() - 1, photo.height() - 1}};
    for (const QPoint place : places) {
        for (const int side : velquor::kSampleSides) {
            const std::vector<velquor::Colour8> pixels = velquor::square_pixels(photo, place, side);
            if (pixels.empty()) std::abort();
            const velquor::AreaSample sample = velquor::sample_area(pixels, side);
            if (!std::isfinite(sample.spread) || sample.spread < 0) std::abort();
            const auto within = [&](std::uint8_t velquor::Colour8::*component) {
                const auto [low, high] = std::ranges::minmax(pixels, {}, component);
                return sample.mean.*component >= low.*component &&
                       sample.mean.*component <= high.*component;
            };
            if (!within(&velquor::Colour8::r) || !within(&velquor::Colour8::g) ||
                !within(&velquor::Colour8::b))
                std::abort();
            if (side == 1 && sample.mean != pixels.front()) std::abort();
        }
    }
    return 0;
}
