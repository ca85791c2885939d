// The eyedropper button: one whole screen pick through velquor::Eyedropper, which takes this
// window as its EyedropperHost (minimised during the run, parent of the overlay, and the
// receiver of the picked colour through set_picked_colour).
#include <QLineEdit>

#include "app/main_window.h"
#include "eyedropper/eyedropper.h"
#include "match/failure_report.h"

namespace velquor::app {

void MainWindow::buttonCaptureClick() {
    run_handler("buttonCaptureClick", [this] {
        if (!eyedropper_) eyedropper_ = new Eyedropper(*this, this);
        eyedropper_->buttonCaptureClick();
    });
}

void MainWindow::set_picked_colour(const QString& colour_text, int r, int g, int b) {
    set_swatch_colour(colour_text);
    input_R()->setText(QString::number(r));
    input_G()->setText(QString::number(g));
    input_B()->setText(QString::number(b));
}

}  // namespace velquor::app
