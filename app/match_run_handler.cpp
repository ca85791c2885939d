// The match run behind "确定". To be completed with the run of match/match_run.h: the colour
// to match is state_.current_colour (the swatch, never the fields), the card is loaded afresh
// from state_.dir_case, and the cells are result_cell("rgb" / "hsv", 1..3).
#include "app/handler_guard.h"
#include "app/main_window.h"

namespace velquor::app {

void MainWindow::main_p() {
    run_handler("main_p", [] {});
}

}  // namespace velquor::app
