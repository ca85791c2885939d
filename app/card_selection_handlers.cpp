// The card selection handlers: the selector's listing and choice, the file dialog, dropped
// files. Only xFunc is complete here; the others are to be completed with the card selection
// logic of cards/card_selection.h.
#include <string>

#include <QStringList>

#include "app/card_selector.h"
#include "app/handler_guard.h"
#include "app/main_window.h"

namespace velquor::app {

void MainWindow::search_file() {
    run_handler("search_file", [] {
        // To be completed: refill state_.dirValues and state_.entry_extensions in place from
        // the listing of resource_path("bin"). Until then the list stays as it is.
    });
}

void MainWindow::xFunc(int position) {
    run_handler("xFunc", [&] {
        const std::string& extension =
            state_.entry_extensions.at(static_cast<std::size_t>(position));
        const QString file = vcombobox_->currentText() + QString::fromStdString(extension);
        state_.dir_case =
            resource_path(QString::fromUtf8(resource_folder) + QLatin1Char('/') + file)
                .toStdString();
    });
}

void MainWindow::open_other_file() {
    run_handler("open_other_file", [] {
        // To be completed: services_.file_dialog->open_file_name(this, <home>/Desktop,
        // "Excel 工作簿 (*.xlsx);;Excel 97-2003工作簿 (*.xls)"), then the selector's text and
        // state_.dir_case from the chosen path.
    });
}

void MainWindow::drag_files(const QStringList& files) {
    run_handler("drag_files", [&] {
        // To be completed: the selector's text and state_.dir_case from the dropped paths, or
        // services_.message_box->information(this, "错误", "文件不可识别").
        (void)files;
    });
}

}  // namespace velquor::app
