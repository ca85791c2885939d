// The primary screen read by Qt itself: Windows, and X11 where the server shares no memory.
#pragma once

#include "eyedropper/screen_grabber.h"

namespace velquor {

class QtScreenGrabber final : public ScreenGrabber {
  public:
    void grab() override;
};

// The primary screen as Qt reads it, Format_RGB32; null where Qt gives no capture (a Wayland
// session without X11) or there is no screen.
QImage qt_primary_screen();

// Why a platform gives no capture, for the failure's message.
QString no_capture_reason();

}  // namespace velquor
