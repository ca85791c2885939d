// The instructions picture: the instructions text laid out as a page 284 pixels wide, with its
// two figures drawn in.
#pragma once

#include <QImage>

namespace velquor::pictures {

QImage instructions_page_image();

}  // namespace velquor::pictures
