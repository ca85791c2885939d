// The match run behind "确定": the swatch's colour text (never the fields) against the card at
// dir_case, read afresh on every press, shown in the result rows.
#include <string>

#include <QAccessible>
#include <QScopeGuard>

#include "app/cells/result_rows.h"
#include "app/controls/card_selector.h"
#include "app/platform/failure_box.h"
#include "app/platform/failure_messages.h"
#include "app/window/main_window.h"
#include "cards/card_selection.h"
#include "core/failure_report.h"
#include "match/match_run.h"

namespace velquor::app {

void MainWindow::main_p() {
    run_handler(
        "main_p",
        [&] {
            ResultRows::Run cells(*rows_, current_rgb(),
                                  state_.card.dir_case.value_or(std::string()));
            // Whatever the run filled, an open card view marks it; an open comparison reads
            // again the cards that changed.
            const auto mark_found = qScopeGuard([this] {
                mark_found_in_card_view();
                if (comparison_) comparison_->set_cards(known_cards());
            });
            try {
                velquor::main_p(current_colour().toStdString(), active_card(), cells);
            } catch (const Error& failure) {
                cells.mark_unfilled(failure.fault() == Fault::too_few_colours);
                throw;
            } catch (...) {
                cells.mark_unfilled(false);
                throw;
            }
            record_run();
            if (const auto& nearest = result_cell(Mode::de2000, 1)->result())
                look_in_other_cards(current_rgb(), nearest->nearness.distance);
            // A screen reader speaks the focused cell: the answer, without a hunt for it.
            if (QAccessible::isActive())
                result_cell(kMeasures.front().mode, 1)->setFocus(Qt::OtherFocusReason);
        },
        [this](const std::exception& failure) {
            // A card of another common layout: the box says so and offers to convert it.
            const auto* error = dynamic_cast<const Error*>(&failure);
            if (error == nullptr || error->details().other_layout == OtherLayout::none)
                return show_failure_box(this, *services_.message_box, failure);
            if (services_.message_box->warning_with_offer(this, failure_title(),
                                                          failure_message(failure),
                                                          QString::fromUtf8(kConvertOffer)))
                convert_card(error->details().path);
        });
}

void MainWindow::convert_card(const std::string& path) {
    const std::optional<std::string> card = record_files_->convert_to_card(this, path);
    if (!card) return;
    // The new card becomes the active one, as a dropped card does.
    vcombobox_->setEditText(QString::fromStdString(std::string(cards::card_display_name(*card))));
    set_active_card(*card, false);
}

}  // namespace velquor::app
