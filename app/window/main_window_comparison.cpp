// The main window's side of "色卡对比": where it opens from, the cards it compares, the colour it
// follows and what a colour taken from it does.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include <QKeySequence>
#include <QShortcut>

#include "app/compare/card_compare_window.h"
#include "app/platform/app_constants.h"
#include "app/window/main_window.h"
#include "cards/card_selection.h"
#include "core/failure_report.h"

namespace velquor::app {

void MainWindow::open_comparison() {
    run_handler("open_comparison", [&] {
        if (!comparison_) {
            comparison_ = new CardCompareWindow(*card_reader_, services_.clipboard, this);
            connect(comparison_, &CardCompareWindow::taken, this,
                    [this](Colour8 colour) { set_current_colour(colour, HexLetters::upper); });
            // It follows the current colour while it is open.
            connect(current_, &CurrentColour::changed, comparison_,
                    [this] { comparison_->set_colour(current_rgb()); });
            comparison_->set_colour(current_rgb());
            comparison_->set_cards(known_cards());
            place_beside(*comparison_);
        }
        comparison_->show();
        comparison_->raise();
        comparison_->activateWindow();
    });
}

CardCompareWindow* MainWindow::comparison() const { return comparison_.data(); }

std::vector<CardCompareWindow::KnownCard> MainWindow::known_cards() const {
    std::vector<CardCompareWindow::KnownCard> known;
    std::vector<std::string> paths;
    const std::string folder = resource_path(QString::fromUtf8(resource_folder)).toStdString();
    try {
        const cards::CardListing listing = cards::list_built_in_cards(folder);
        for (std::size_t i = 0; i < listing.dirValues.size(); ++i)
            if (!listing.dirValues[i].empty())
                paths.push_back(cards::built_in_card_path(folder, listing.dirValues[i],
                                                          listing.extensions, i));
    } catch (const std::exception&) {
        // A resource folder that cannot be listed leaves the cards chosen since the start.
    }
    for (const std::string& chosen : chosen_cards_)
        if (std::find(paths.begin(), paths.end(), chosen) == paths.end()) paths.push_back(chosen);
    for (const std::string& path : paths)
        known.push_back({QString::fromStdString(std::string(cards::card_display_name(path))),
                         cards::ActiveCard{path, false}});
    return known;
}

}  // namespace velquor::app
