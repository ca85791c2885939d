// The match run behind "确定": the swatch's colour text (never the fields) against the card at
// dir_case, read afresh on every press, shown in the six result cells.
#include <optional>
#include <string>
#include <string_view>

#include <QFont>

#include "app/app_constants.h"
#include "app/colour_label.h"
#include "app/handler_guard.h"
#include "app/main_window.h"
#include "app/result_cell.h"
#include "cards/card_loader.h"
#include "cards/card_selection.h"
#include "match/match_run.h"

namespace velquor::app {
namespace {

// The run's cells are the window's labels, named "<mode>_output_<slot>".
class WindowResultCells final : public ResultCells {
  public:
    WindowResultCells(const MainWindow& window, QString card_name)
        : window_(window), card_name_(std::move(card_name)) {}

    void fill(std::string_view cell_name, const std::string& text, const std::string& bg,
              const std::string& fg) override {
        ColourLabel* cell = cell_named(cell_name);
        cell->setText(QString::fromStdString(text));
        cell->set_background(QString::fromStdString(bg));
        cell->set_foreground(QString::fromStdString(fg));
        cell->setFont(QFont(QString::fromUtf8(font_family), 10, QFont::Bold));
        const std::size_t infix = cell_name.find('_');
        cell->setToolTip(result_tooltip(cell->text(), cell->background(),
                                        cell_name.substr(0, infix), cell_name.back() - '0',
                                        card_name_));
    }

  private:
    ColourLabel* cell_named(std::string_view cell_name) const {
        constexpr std::string_view infix = "_output_";
        const std::size_t at = cell_name.find(infix);
        ColourLabel* cell = nullptr;
        if (at != std::string_view::npos && cell_name.size() == at + infix.size() + 1)
            cell = window_.result_cell(cell_name.substr(0, at), cell_name.back() - '0');
        if (cell == nullptr) throw Error("no result cell named " + std::string(cell_name));
        return cell;
    }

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
            state_.current_colour.toStdString(), [&] { return cards::load_card(state_.dir_case); },
            cells);
    });
}

}  // namespace velquor::app
