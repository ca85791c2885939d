// The main window's side of "色卡对比": where it opens from, the cards it compares, the colour it
// follows and what a colour taken from it does.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <QKeySequence>
#include <QShortcut>

#include "app/compare/card_compare_window.h"
#include "app/platform/app_constants.h"
#include "app/window/main_window.h"
#include "cards/card_selection.h"
#include "core/failure_report.h"
#include "match/nearest_name.h"
#include "match/verdict.h"

namespace velquor::app {

// Opens the comparison window, keeps it on the current colour, and after a match run searches the
// other known cards for a nearer colour. known_cards supplies the cards for both jobs. The window
// is made when there is none and otherwise just shown again. Card reads answer through callbacks,
// so each search carries a number by which answers to an earlier search are told apart and
// dropped.
void MainWindow::open_comparison() {
    run_handler("open_comparison", [&] {
        if (!comparison_) {
            comparison_ = new CardCompareWindow(*card_reader_, services_.clipboard, this);
            connect(comparison_, &CardCompareWindow::taken, this,
                    [this](Colour8 colour) { set_current_colour(colour, HexLetters::upper); });
            connect(comparison_, &CardCompareWindow::recordRequested, this,
                    &MainWindow::record_card_colour);
            // It follows the current colour while it is open.
            connect(current_, &CurrentColour::changed, comparison_,
                    [this] { comparison_->set_colour(current_rgb()); });
            // The changed signal tells only of later changes, so the colour held now is handed
            // over here.
            comparison_->set_colour(current_rgb());
            comparison_->set_cards(known_cards());
            place_beside(*comparison_);
        }
        comparison_->show();
        comparison_->raise();
        comparison_->activateWindow();
    });
}

// nearest is the distance found in the active card. At most one sentence joins the verdict, for
// the closest colour found elsewhere. With nearest 3.0 and answers of 2.0 and then 1.2, best goes
// from 3.0 to 2.0 to 1.2 and the last text stands, provided worth_saying accepts each against 3.0.
void MainWindow::look_in_other_cards(Colour8 colour, double nearest) {
    struct Look {
        int waiting = 0;
        double best = 0;
        QString text;
    };
    // Raising the member makes the callbacks of earlier searches leave before they touch the count
    // or the verdict.
    const int look_id = ++other_cards_look_;
    // Shared by the callbacks, which can outlive this call.
    auto look = std::make_shared<Look>();
    look->best = nearest;
    std::vector<CardCompareWindow::KnownCard> others;
    for (CardCompareWindow::KnownCard& known : known_cards())
        if (!state_.card.is(*known.card.dir_case)) others.push_back(std::move(known));
    // Set before the first read is asked for, so an answer that comes at once cannot bring the
    // count to zero while cards are still to be asked. With two cards it goes 2, 1, 0.
    look->waiting = static_cast<int>(others.size());
    other_cards_waiting_ = look->waiting;
    for (const CardCompareWindow::KnownCard& other : others)
        card_reader_->read(other.card, this, false,
                           [this, look, look_id, colour, nearest, name = other.name](
                               std::shared_ptr<const cards::ReadCard> card, std::exception_ptr) {
                               if (look_id != other_cards_look_) return;  // a later run asks now
                               // A card that could not be read adds no candidate but is still
                               // counted down below, or the verdict would wait for it for ever.
                               if (card) {
                                   const auto best =
                                       nearest_name(colour, card->colors(), card->screen());
                                   // Strictly less: of two equal distances the one that answered
                                   // first is kept.
                                   if (best && best->delta_e < look->best &&
                                       worth_saying(best->delta_e, nearest)) {
                                       look->best = best->delta_e;
                                       look->text = QString::fromStdString(closer_elsewhere_text(
                                           name.toStdString(), best->name, best->delta_e));
                                   }
                               }
                               // Said once every card has answered, and only while the run's cells
                               // stand.
                               other_cards_waiting_ = --look->waiting;
                               // The colour or the card may have changed while the cards were
                               // read, so the first cell must still hold a result that is not
                               // stale.
                               if (look->waiting == 0 && !look->text.isEmpty() &&
                                   result_cell(Mode::de2000, 1)->result() &&
                                   !result_cell(Mode::de2000, 1)->stale())
                                   rows_->add_to_verdict(look->text);
                           });
}

CardCompareWindow* MainWindow::comparison() const { return comparison_.data(); }

// Lists the built-in cards first, then the chosen ones, each path once. The folder is listed anew
// on every call. Every entry has its dir_case set, which the callers rely on when they dereference
// it.
std::vector<CardCompareWindow::KnownCard> MainWindow::known_cards() const {
    std::vector<CardCompareWindow::KnownCard> known;
    std::vector<std::string> paths;
    const std::string folder = resource_path(QString::fromUtf8(resource_folder)).toStdString();
    try {
        const cards::CardListing listing = cards::list_built_in_cards(folder);
        // An empty name is skipped, yet i still counts it, because the position must keep matching
        // the listing's extensions.
        for (std::size_t i = 0; i < listing.dirValues.size(); ++i)
            if (!listing.dirValues[i].empty())
                paths.push_back(
                    cards::built_in_card_path(folder, listing.dirValues[i], listing.extensions, i));
    } catch (const std::exception&) {
        // A resource folder that cannot be listed leaves the cards chosen since the start.
    }
    // A built-in card that was selected is in chosen_cards_ too, so the paths are compared to keep
    // it from appearing twice.
    for (const std::string& chosen : chosen_cards_)
        if (std::find(paths.begin(), paths.end(), chosen) == paths.end()) paths.push_back(chosen);
    for (const std::string& path : paths)
        known.push_back({QString::fromStdString(std::string(cards::card_display_name(path))),
                         cards::ActiveCard{path, false}});
    return known;
}

}  // namespace velquor::app
