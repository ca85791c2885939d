// The eyedropper button. To be completed with velquor::Eyedropper (eyedropper/), which takes
// this window as its EyedropperHost.
#include "app/handler_guard.h"
#include "app/main_window.h"

namespace velquor::app {

void MainWindow::buttonCaptureClick() {
    run_handler("buttonCaptureClick", [] {});
}

}  // namespace velquor::app
