// What the eyedropper needs from the main window, so that it can be tested without one.
#pragma once

#include <exception>

#include "core/colour8.h"

class QWidget;

namespace velquor {

class EyedropperHost {
  public:
    virtual ~EyedropperHost() = default;
    // The window that is minimised during a run, restored after it, and parents the overlay.
    virtual QWidget* eyedropper_window() = 0;
    // The pick: the swatch gets its colour text in lower case first, then the R, G, B fields
    // get the decimal components. The field handler does not run.
    virtual void set_picked_colour(Colour8 colour) = 0;
    // A run that failed, told once the window is back and the failure's line is on standard
    // error. Nothing more by default; the main window tells the user.
    virtual void eyedropper_failed(const std::exception& /*failure*/) {}
};

}  // namespace velquor
