// The eyedropper button: one whole screen pick through velquor::Eyedropper, which takes this
// window as its EyedropperHost (minimised during the run, parent of the overlay, and the
// receiver of the picked colour through set_picked_colour).
#include "app/handler_guard.h"
#include "app/main_window.h"
#include "eyedropper/eyedropper.h"

namespace velquor::app {

void MainWindow::buttonCaptureClick() {
    run_handler("buttonCaptureClick", [this] {
        if (!eyedropper_) eyedropper_ = new Eyedropper(*this, this);
        eyedropper_->buttonCaptureClick();
    });
}

}  // namespace velquor::app
