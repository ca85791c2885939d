// The eyedropper button's picture: a pipette drawn across the square.
#pragma once

#include <QImage>

namespace velquor::pictures {

// The pipette at `size` × `size` pixels, on a transparent ground.
QImage eyedropper_button_image(int size);

}  // namespace velquor::pictures
