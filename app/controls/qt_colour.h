// A screen colour to and from Qt's colour type.
#pragma once

#include <cstdint>

#include <QColor>

#include "core/colour8.h"

namespace velquor::app {

inline Colour8 colour8_of(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

inline QColor qcolor_of(Colour8 colour) { return QColor(colour.r, colour.g, colour.b); }

}  // namespace velquor::app
