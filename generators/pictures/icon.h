// The program's icon, a fan of colour-card strips, and the .ico file that Windows takes it from.
#pragma once

#include <vector>

#include <QByteArray>
#include <QImage>

namespace velquor::pictures {

// The icon drawn at `size` × `size` pixels, on a transparent ground.
QImage icon_image(int size);

// An .ico file with one entry per image: DIBs for the small sizes, PNG for 256 as Windows
// expects.
QByteArray ico_file(const std::vector<QImage>& images);

}  // namespace velquor::pictures
