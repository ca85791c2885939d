// The overlay's top-level window, made ready before the screen is captured.
#pragma once

#include <memory>

class QWidget;

namespace velquor {

// A hidden, borderless window over the whole primary screen, above the others and on X11
// outside the window manager's control, deleted when it closes. It belongs to `owner` (it goes
// when that goes) but is not its transient: window systems hide a minimised window's
// transients, and the owner is minimised during a run. Its native window exists and its drawing
// memory is allocated and touched, so that the first paint after the capture is a plain copy:
// at 3840x2160 the first touch of those 33 MB takes longer than the copy itself.
// Null where there is no screen.
std::unique_ptr<QWidget> make_overlay_window(QWidget* owner);

}  // namespace velquor
