// The images of an .ico file whose every image is a plain 32-bit bitmap with its own alpha
// channel, as the program's icon holds them: read here, the icon needs no image plugin, whose
// loading, with the metadata of every image plugin there is, takes longer than the images.
#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QImage>

namespace velquor::app {

// The images in the file's order, each as Qt's ICO reader gives it; nullopt for any other file
// (PNG images, palettes, masks alone, anything cut short), which that reader is left to read.
std::optional<std::vector<QImage>> read_plain_ico(const QByteArray& bytes);

}  // namespace velquor::app
