// The card selection handlers: the selector's listing and choice, the file dialog, dropped
// files. The names and paths are worked out by cards/card_selection.h; these handlers move them
// between the widgets and the state.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "app/cardview/card_view_window.h"
#include "app/controls/card_selector.h"
#include "app/photo/photo_window.h"
#include "app/platform/app_constants.h"
#include "app/window/main_window.h"
#include "cards/card_loader.h"
#include "cards/card_selection.h"
#include "cards/workbook.h"
#include "core/failure_report.h"

namespace velquor::app {
namespace {

std::string resource_folder_path(const MainWindow& window) {
    return window.resource_path(QString::fromUtf8(resource_folder)).toStdString();
}

// The desktop folder as the platform names it (on Windows also one moved into OneDrive), or
// the home folder where there is none: a start folder that does not exist would leave its
// name typed into the dialog's file-name field.
QString file_dialog_start_folder() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return desktop;
    return QDir::homePath();
}

}  // namespace

void MainWindow::search_file() {
    run_handler("search_file", [&] {
        // Throws before the lists are touched when the folder cannot be listed.
        cards::CardListing listing = cards::list_built_in_cards(resource_folder_path(*this));
        // Refilled in place: the post-command reads these very lists.
        state_.dirValues.assign(std::make_move_iterator(listing.dirValues.begin()),
                                std::make_move_iterator(listing.dirValues.end()));
        state_.entry_extensions.assign(std::make_move_iterator(listing.extensions.begin()),
                                       std::make_move_iterator(listing.extensions.end()));
    });
}

void MainWindow::xFunc(int position) {
    run_handler("xFunc", [&] {
        const std::string entry = vcombobox_->currentText().toStdString();
        set_active_card(
            cards::built_in_card_path(resource_folder_path(*this), entry, state_.entry_extensions,
                                      static_cast<std::size_t>(position)),
            entry.empty());
    });
}

void MainWindow::open_other_file() {
    run_handler("open_other_file", [&] {
        const QString path = services_.file_dialog->open_file_name(
            this, file_dialog_start_folder(), QString::fromStdString(cards::file_dialog_filters()));
        // A cancelled dialog gives "": the selector is emptied and the active card becomes the
        // empty path, which the next match run cannot load.
        cards::CardChoice choice = cards::chosen_in_dialog(path.toStdString());
        vcombobox_->setEditText(QString::fromStdString(choice.display_name));
        set_active_card(std::move(choice.dir_case), false);
    });
}

void MainWindow::drag_files(const QStringList& files) {
    run_handler("drag_files", [&] {
        // Qt hands the paths over as Unicode already, so every name is taken as it comes.
        std::vector<std::string> paths;
        paths.reserve(static_cast<std::size_t>(files.size()));
        for (const QString& file : files) paths.push_back(file.toStdString());
        std::optional<cards::CardChoice> choice = cards::dropped_card(paths);
        // A photo opens in "图片取色"; a workbook stays a card and every other file keeps the box.
        // The last file decides, as it does for a card.
        if (!choice && !files.isEmpty() && opens_as_photo(files.back())) {
            open_photo_file(files.back());
            return;
        }
        if (!choice) {
            services_.message_box->information(this, QStringLiteral("错误"),
                                               QStringLiteral("文件不可识别"));
            return;
        }
        vcombobox_->setEditText(QString::fromStdString(choice->display_name));
        set_active_card(std::move(choice->dir_case), false);
    });
}

void MainWindow::set_active_card(std::string path, bool empty_entry) {
    if (!empty_entry && !path.empty() &&
        std::find(chosen_cards_.begin(), chosen_cards_.end(), path) == chosen_cards_.end())
        chosen_cards_.push_back(path);
    state_.card = {std::move(path), empty_entry};
    update_stale_cells();
    if (card_view_) card_view_->show_card(state_.card);
    if (photo_window_) name_photo_pixels();
}

void MainWindow::post_command() {
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(state_.dirValues.size()));
    for (const std::string& value : state_.dirValues) entries.append(QString::fromStdString(value));
    vcombobox_->set_entries(entries);
}

CardLoader MainWindow::active_card() const { return state_.card.loader(); }

}  // namespace velquor::app
