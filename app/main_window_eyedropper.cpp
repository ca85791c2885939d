// The eyedropper button: one whole screen pick through velquor::Eyedropper, which takes this
// window as its EyedropperHost (minimised during the run, parent of the overlay, and the
// receiver of the picked colour through set_picked_colour).
#include <QLineEdit>

#include "app/failure_box.h"
#include "app/main_window.h"
#include "core/failure_report.h"
#include "eyedropper/eyedropper.h"

namespace velquor::app {

void MainWindow::buttonCaptureClick() {
    run_handler(
        "buttonCaptureClick",
        [this] {
            if (!eyedropper_) eyedropper_ = new Eyedropper(*this, this);
            eyedropper_->buttonCaptureClick();
        },
        failure_box(this, *services_.message_box));
}

// Called once the window is back from its minimised state. A window already closed (the
// program is ending) shows no box.
void MainWindow::eyedropper_failed(const std::exception& failure) {
    if (isVisible()) show_failure_box(this, *services_.message_box, failure);
}

void MainWindow::set_picked_colour(Colour8 colour) {
    set_current_colour(colour, HexLetters::lower);
}

}  // namespace velquor::app
