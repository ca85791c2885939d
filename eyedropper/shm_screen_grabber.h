// The primary screen through the X server's shared memory (ShmScreenCapture), with Qt's own
// reading where the server refuses the memory for a capture (a display on another machine).
#pragma once

#include <memory>

#include "eyedropper/screen_grabber.h"
#include "eyedropper/x11/shm_screen_capture.h"

namespace velquor {

class ShmScreenGrabber final : public ScreenGrabber {
  public:
    explicit ShmScreenGrabber(std::unique_ptr<ShmScreenCapture> shared_memory)
        : shared_memory_(std::move(shared_memory)) {}

    void prepare() override;
    void grab() override;

  private:
    std::unique_ptr<ShmScreenCapture> shared_memory_;
};

}  // namespace velquor
