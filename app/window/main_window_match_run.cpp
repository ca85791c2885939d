// The match run behind "确定": the swatch's colour text (never the fields) against the card at
// dir_case, read afresh on every press, shown in the six result cells.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QFont>
#include <QScopeGuard>

#include "app/cells/cell_texts.h"
#include "app/cells/result_cell.h"
#include "app/controls/colour_label.h"
#include "app/platform/app_constants.h"
#include "app/platform/failure_box.h"
#include "app/window/main_window.h"
#include "cards/card_loader.h"
#include "cards/card_selection.h"
#include "core/failure_report.h"
#include "match/match_run.h"

namespace velquor::app {
namespace {

// The run's cells are the window's labels.
class WindowResultCells final : public ResultCells {
  public:
    WindowResultCells(const MainWindow& window, Colour8 found_for, std::string card_path)
        : window_(window),
          found_for_(found_for),
          card_name_(QString::fromStdString(std::string(cards::card_display_name(card_path)))),
          card_path_(std::move(card_path)) {}

    void fill(Mode mode, int slot, const NamedColour& found, const Nearness& nearness) override {
        ResultCell* cell = window_.result_cell(mode, slot);
        if (cell == nullptr) throw Error("no result cell " + cell_name(mode, slot));
        filled_.push_back(cell);
        cell->show_result({mode, slot, found, nearness, found_for_, card_name_, card_path_},
                          QFont(QString::fromUtf8(font_family), 10, QFont::Bold));
    }

    // The cells this run has not filled: after a card of too few colours a dash, so that no
    // hint stands beside the results as if it were one; otherwise their start look, so that
    // none shows a result of an earlier run beside this run's.
    void mark_unfilled(bool too_few_colours) const {
        for (const Measure& m : kMeasures)
            for (int slot = 1; slot <= kSlots; ++slot) {
                ResultCell* cell = window_.result_cell(m.mode, slot);
                if (std::find(filled_.begin(), filled_.end(), cell) != filled_.end()) continue;
                if (too_few_colours)
                    cell->show_dash();
                else
                    cell->show_hint();
            }
    }

  private:
    const MainWindow& window_;
    Colour8 found_for_;  // the swatch's colour the run matched
    QString card_name_;  // the card the run reads, for the tooltips
    std::string card_path_;
    std::vector<ResultCell*> filled_;
};

}  // namespace

void MainWindow::main_p() {
    run_handler(
        "main_p",
        [&] {
            const std::string card_path = state_.dir_case.value_or(std::string());
            WindowResultCells cells(*this, current_rgb(), card_path);
            // Whatever the run filled, an open card view marks it.
            const auto mark_found = qScopeGuard([this] { mark_found_in_card_view(); });
            try {
                velquor::main_p(current_colour().toStdString(), active_card(), cells);
            } catch (const Error& failure) {
                cells.mark_unfilled(failure.fault() == Fault::too_few_colours);
                throw;
            } catch (...) {
                cells.mark_unfilled(false);
                throw;
            }
            // A screen reader speaks the focused cell: the answer, without a hunt for it.
            if (QAccessible::isActive())
                result_cell(kMeasures.front().mode, 1)->setFocus(Qt::OtherFocusReason);
        },
        failure_box(this, *services_.message_box));
}

}  // namespace velquor::app
