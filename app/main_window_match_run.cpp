// The match run behind "确定": the swatch's colour text (never the fields) against the card at
// dir_case, read afresh on every press, shown in the six result cells.
#include <optional>
#include <string>

#include <QFont>

#include "app/app_constants.h"
#include "app/colour_label.h"
#include "app/main_window.h"
#include "app/result_cell.h"
#include "cards/card_loader.h"
#include "cards/card_selection.h"
#include "match/failure_report.h"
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
        cell->setText(QString::fromStdString(text));
        cell->set_background(QString::fromStdString(bg));
        cell->set_foreground(QString::fromStdString(fg));
        cell->setFont(QFont(QString::fromUtf8(font_family), 10, QFont::Bold));
        cell->setToolTip(
            result_tooltip(cell->text(), cell->background(), mode_name(mode), slot, card_name_));
    }

  private:
    const MainWindow& window_;
    QString card_name_;  // the card the run reads, for the tooltips
};

}  // namespace

void MainWindow::main_p() {
    run_handler("main_p", [&] {
        const std::string card_path = state_.dir_case.value_or(std::string());
        WindowResultCells cells(
            *this, QString::fromStdString(std::string(cards::card_display_name(card_path))));
        velquor::main_p(
            current_colour().toStdString(), [&] { return cards::load_card(state_.dir_case); },
            cells);
    });
}

}  // namespace velquor::app
