// The match run behind "确定": the swatch's colour text (never the fields) against the card at
// dir_case, read afresh on every press, shown in the six result cells.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QFont>

#include "app/app_constants.h"
#include "app/colour_label.h"
#include "app/failure_box.h"
#include "app/main_window.h"
#include "app/result_cell.h"
#include "cards/card_loader.h"
#include "cards/card_selection.h"
#include "core/failure_report.h"
#include "match/match_run.h"

namespace velquor::app {
namespace {

// The run's cells are the window's labels.
class WindowResultCells final : public ResultCells {
  public:
    WindowResultCells(const MainWindow& window, QString card_name)
        : window_(window), card_name_(std::move(card_name)) {}

    void fill(Mode mode, int slot, const std::string& text, const std::string& bg,
              const std::string& fg) override {
        ColourLabel* cell = window_.result_cell(mode, slot);
        if (cell == nullptr) throw Error("no result cell " + cell_name(mode, slot));
        filled_.push_back(cell);
        cell->setText(QString::fromStdString(text));
        cell->set_background(QString::fromStdString(bg));
        cell->set_foreground(QString::fromStdString(fg));
        cell->setFont(QFont(QString::fromUtf8(font_family), 10, QFont::Bold));
        cell->setToolTip(
            result_tooltip(cell->text(), cell->background(), mode_name(mode), slot, card_name_));
    }

    // The cells this run has not filled go back to their start look, so that none shows a
    // result of an earlier run beside this run's.
    void restore_unfilled() const {
        for (const Mode mode : {Mode::rgb, Mode::hsv})
            for (int slot = 1; slot <= 3; ++slot) {
                ColourLabel* cell = window_.result_cell(mode, slot);
                if (std::find(filled_.begin(), filled_.end(), cell) == filled_.end())
                    cell->restore_start_look();
            }
    }

  private:
    const MainWindow& window_;
    QString card_name_;  // the card the run reads, for the tooltips
    std::vector<ColourLabel*> filled_;
};

}  // namespace

void MainWindow::main_p() {
    run_handler(
        "main_p",
        [&] {
            const std::string card_path = state_.dir_case.value_or(std::string());
            WindowResultCells cells(
                *this, QString::fromStdString(std::string(cards::card_display_name(card_path))));
            try {
                velquor::main_p(
                    current_colour().toStdString(),
                    [&] { return cards::load_card(state_.dir_case); }, cells);
            } catch (...) {
                cells.restore_unfilled();
                throw;
            }
        },
        failure_box(this, *services_.message_box));
}

}  // namespace velquor::app
