// The "说明" button: one more instructions window on every press; F1 and the button's menu: the
// full guide.
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>

#include "app/instructions/instructions_window.h"
#include "app/platform/failure_box.h"
#include "app/platform/user_guide.h"
#include "app/window/main_window.h"
#include "core/failure_report.h"

namespace velquor::app {

void MainWindow::new_window() {
    QWidget* n_w = create_instructions_window(*this);
    run_handler("new_window", [&] { fill_instructions_window(*n_w, resource_base_); });
    // Shown whatever happened: a failed press leaves the window as far as it got.
    n_w->show();
    // Showing scrolls the text cursor into view, and the cursor's line is the whole picture:
    // the area would open at the picture's bottom, while the instructions start at its top.
    if (auto* instruc_text = n_w->findChild<QTextEdit*>())
        instruc_text->verticalScrollBar()->setValue(0);
}

void MainWindow::open_guide() {
    run_handler(
        "open_guide", [&] { open_user_guide(*services_.browser, default_user_guide()); },
        failure_box(this, *services_.message_box));
}

}  // namespace velquor::app
