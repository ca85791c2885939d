// The rows of result cells, one for each measure of kMeasures with its header, built into the
// main window at their fixed places: what they show at start, what a run of "确定" fills, which
// results no longer answer the current colour and card, and the requests of their cells.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "app/cells/result_cell.h"
#include "core/colour8.h"
#include "match/match_run.h"
#include "match/measures.h"

class QLabel;
class QWidget;

namespace velquor::app {

class ResultRows : public QObject {
    Q_OBJECT
  public:
    // The first row's top in the window, the distance from a row's top to the next one's, and
    // the room the window keeps below the last row (the credit line's).
    static constexpr int kTop = 85;
    static constexpr int kPitch = 48;
    static constexpr int kBelow = 19;
    // The verdict's line, where a further row would start.
    static constexpr int kVerdictTop = kTop + static_cast<int>(kMeasures.size()) * kPitch;
    static constexpr int kVerdictHeight = 18;
    // The window's height for its rows and the verdict.
    static constexpr int window_height() { return kVerdictTop + kVerdictHeight + kBelow; }

    // Creates every row's cells, then its header, in the order of kMeasures, as children of
    // `window`.
    explicit ResultRows(QWidget& window);

    // The cell of `mode` at `slot` (1 to kSlots); nullptr for any other slot.
    ResultCell* cell(Mode mode, int slot) const;
    // Every cell in reading order: row by row, slot 1 first.
    std::vector<ResultCell*> cells() const;
    // The line under the rows that says whether the card holds a close colour.
    QLabel* verdict() const { return verdict_; }
    // Adds to the verdict of the run that shows now that another card holds a nearer colour.
    void add_to_verdict(const QString& text);

    // The cells of one run of "确定", for `found_for` on the card at `card_path`.
    class Run final : public ResultCells {
      public:
        Run(ResultRows& rows, Colour8 found_for, std::string card_path);
        void fill(Mode mode, int slot, const NamedColour& found, const Nearness& nearness) override;
        // A dash, with why in its tooltip.
        void fill_none(Mode mode, int slot) override;
        // The tooltips say where each colour stands to the eye.
        bool wants_eye_rank() const override { return true; }
        // The cells the run has not filled: after a card of too few colours a dash, so that no
        // hint stands beside the results as if it were one; otherwise their start look, so that
        // none shows a result of an earlier run beside this run's.
        void mark_unfilled(bool too_few_colours) const;

      private:
        ResultRows& rows_;
        Colour8 found_for_;
        QString card_name_;  // as the selector shows it, for the tooltips
        std::string card_path_;
        std::vector<const ResultCell*> filled_;
    };

    // Dims each result found for another colour than `current` or on a card for which
    // `is_active_card` (given the path the run read) says no.
    void update_stale(Colour8 current,
                      const std::function<bool(const std::string&)>& is_active_card);

    // The colours the cells show now, each by its name and fill.
    std::vector<std::pair<std::string, Colour8>> found() const;

  signals:
    void copyRequested(const QString& text, ResultCell* from);
    // "设为当前颜色" in a cell's menu.
    void makeCurrentRequested(Colour8 colour);
    // "在色卡中查看" in a cell's menu.
    void showInCardRequested(const QString& name, Colour8 fill);
    // "在所有色卡中比较" in a cell's menu, or a click on the verdict.
    void compareRequested();
    // "加入记录" in a cell's menu.
    void recordRequested(const velquor::NamedColour& colour, const QString& card);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The verdict of a run, from the ΔE row's first colour; empty for none.
    void show_verdict(const QString& text);

    std::array<std::array<ResultCell*, kSlots>, kMeasures.size()> cells_{};
    QLabel* verdict_ = nullptr;
};

}  // namespace velquor::app
