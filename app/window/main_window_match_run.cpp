// The match run behind "确定": the swatch's colour text (never the fields) against the card at
// dir_case, read afresh on every press, shown in the result rows.
#include <string>

#include <QAccessible>
#include <QScopeGuard>

#include "app/cells/result_rows.h"
#include "app/platform/failure_box.h"
#include "app/window/main_window.h"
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
        failure_box(this, *services_.message_box));
}

}  // namespace velquor::app
