/*
 * Builds the grid of result cells with the verdict line under it and passes the cells' requests on
 * as signals of its own. A run works through Run: making one empties the verdict, fill and
 * fill_none write cells and note them, and mark_unfilled settles the cells not noted. Afterwards
 * update_stale compares each held result with the current colour and card. The verdict is also
 * spoken as part of the grid's first cell, so the two have to be kept in step through
 * show_verdict.
 */
#include "app/cells/result_rows.h"

#include <algorithm>

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include "app/controls/accessibility.h"
#include "app/controls/program_font.h"
#include "app/controls/sizing.h"
#include "app/platform/app_constants.h"
#include "cards/card_selection.h"
#include "match/verdict.h"

namespace velquor::app {
namespace {

// A plain label's invisible border and padding, and the grooved border with its padding of the
// row headers, per side.
constexpr int plain_frame = 2;
constexpr int groove_frame = 3;
const char* const row_header_style =
    "QLabel { background-color: whitesmoke; border: 2px groove #A0A0A0; padding: 1px; }";
// Left edges, 102 apart, one for each slot. If kSlots grew without a new entry here, the missing
// one would be 0 and its cell would stand at the window's left edge.
constexpr std::array<int, kSlots> kCellX{70, 172, 274};
constexpr int kHeaderX = 20;

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

ResultCell* create_cell(QWidget& window, Mode mode, int slot, std::string_view hint, int y) {
    auto* cell = new ResultCell(utf8(hint), &window);
    cell->setObjectName(QString::fromStdString(cell_name(mode, slot)));
    cell->setFont(program_font(10));
    cell->setAlignment(Qt::AlignCenter);
    // Measured once, from the regular font. The bold font of a result does not widen the cell;
    // fit_cell_text makes the text smaller instead.
    cell->setFixedSize(framed_text_size(cell->font(), 12, 2, plain_frame));
    cell->set_background(QStringLiteral("white"));
    // Focusable only while it holds a result.
    cell->setFocusPolicy(Qt::NoFocus);
    cell->move(kCellX[static_cast<std::size_t>(slot - 1)], y);
    return cell;
}

void create_header(QWidget& window, const Measure& m, int y) {
    auto* label = new QLabel(utf8(m.header), &window);
    label->setObjectName(QString::fromUtf8(m.name.data(), qsizetype(m.name.size())) +
                         QStringLiteral("_output_text"));
    label->setFont(program_font(10));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString::fromUtf8(row_header_style));
    label->setFixedSize(framed_text_size(label->font(), 5, 2, groove_frame));
    // Spoken on one line: a reader would say the break.
    label->setAccessibleName(spoken_line(label->text()));
    label->move(kHeaderX, y);
}

}  // namespace

ResultRows::ResultRows(QWidget& window) : QObject(&window) {
    for (const Measure& m : kMeasures) {
        // Place and index both come from the mode's number, not from its position in kMeasures:
        // mode 0 stands at 85 and mode 2 at 85 + 2 * 48 = 181. The modes in kMeasures therefore
        // have to be numbered from 0 without gaps, or a row would fall outside cells_.
        const int y = kTop + static_cast<int>(m.mode) * kPitch;
        auto& row = cells_[static_cast<std::size_t>(m.mode)];
        for (int slot = 1; slot <= kSlots; ++slot)
            row[static_cast<std::size_t>(slot - 1)] =
                create_cell(window, m.mode, slot, m.hints[static_cast<std::size_t>(slot - 1)], y);
        create_header(window, m, y);
    }
    verdict_ = new QLabel(&window);
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setFont(program_font(9));
    verdict_->setFixedSize(win_width - 2 * kHeaderX, kVerdictHeight);
    verdict_->move(kHeaderX, kVerdictTop);
    // A click on the verdict compares the colour over every card.
    verdict_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no signal for a click, so eventFilter watches for it.
    verdict_->installEventFilter(this);
    for (const Measure& m : kMeasures)
        for (int slot = 1; slot <= kSlots; ++slot)
            cell(m.mode, slot)->set_spoken_prefix(result_cell_spoken_prefix(m.header, slot));
    for (ResultCell* cell : cells()) {
        // A run that stops brings the cells it did not reach back to this look.
        cell->keep_start_look();
        // The copy request gains the cell it came from, which the cell's own signal does not
        // carry; the other requests pass through unchanged.
        connect(cell, &ResultCell::copyRequested, this,
                [this, cell](const QString& copied) { emit copyRequested(copied, cell); });
        connect(cell, &ResultCell::makeCurrentRequested, this, &ResultRows::makeCurrentRequested);
        connect(cell, &ResultCell::showInCardRequested, this, &ResultRows::showInCardRequested);
        connect(cell, &ResultCell::compareRequested, this, &ResultRows::compareRequested);
        connect(cell, &ResultCell::recordRequested, this, &ResultRows::recordRequested);
    }
}

// Slots count from 1 and the array from 0, so slot 3 is index 2. The mode has to be one of
// kMeasures; only the slot is tested here.
ResultCell* ResultRows::cell(Mode mode, int slot) const {
    if (slot < 1 || slot > kSlots) return nullptr;
    return cells_[static_cast<std::size_t>(mode)][static_cast<std::size_t>(slot - 1)];
}

std::vector<ResultCell*> ResultRows::cells() const {
    std::vector<ResultCell*> all;
    all.reserve(kResultCellCount);
    for (const auto& row : cells_) all.insert(all.end(), row.begin(), row.end());
    return all;
}

// The name is formed before the path is moved away, which holds because card_name_ is declared
// before card_path_: members are initialised in the order of their declaration. The cells keep the
// results of the run before until this one fills or marks them.
ResultRows::Run::Run(ResultRows& rows, Colour8 found_for, std::string card_path)
    : rows_(rows),
      found_for_(found_for),
      card_name_(QString::fromStdString(std::string(cards::card_display_name(card_path)))),
      card_path_(std::move(card_path)) {
    rows_.show_verdict(QString());
}

void ResultRows::Run::fill(Mode mode, int slot, const NamedColour& found,
                           const Nearness& nearness) {
    ResultCell* cell = rows_.cell(mode, slot);
    if (cell == nullptr) throw Error("no result cell " + cell_name(mode, slot));
    filled_.push_back(cell);
    // Comes before the verdict: show_result writes the cell's spoken description anew, and
    // show_verdict may then have to add to it.
    cell->show_result({mode, slot, found, nearness, found_for_, card_name_, card_path_},
                      program_font(10, QFont::Bold));
    if (mode == Mode::de2000 && slot == 1)
        rows_.show_verdict(QString::fromStdString(verdict_text(found.name, nearness.distance)));
}

void ResultRows::Run::fill_none(Mode mode, int slot) {
    ResultCell* cell = rows_.cell(mode, slot);
    if (cell == nullptr) throw Error("no result cell " + cell_name(mode, slot));
    // A dash counts as filled too, so mark_unfilled leaves it and its own tooltip alone.
    filled_.push_back(cell);
    cell->show_dash(QString::fromUtf8(kNoScreenColourTip));
    if (mode == Mode::de2000 && slot == 1)
        rows_.show_verdict(QString::fromUtf8(kNoScreenColourVerdict));
}

void ResultRows::Run::mark_unfilled(bool too_few_colours) const {
    for (ResultCell* cell : rows_.cells()) {
        if (std::find(filled_.begin(), filled_.end(), cell) != filled_.end()) continue;
        if (too_few_colours)
            cell->show_dash();
        else
            cell->show_hint();
    }
}

void ResultRows::add_to_verdict(const QString& text) {
    // Without a verdict there is nothing to add to, as between the start of a run and its first ΔE
    // colour; the text is then dropped, not kept for later.
    if (verdict_->text().isEmpty()) return;
    show_verdict(verdict_->text() + QStringLiteral("；") + text);
}

bool ResultRows::eventFilter(QObject* watched, QEvent* event) {
    // Only a left release over a verdict with text is used up; everything else goes on to the base
    // class.
    if (watched == verdict_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !verdict_->text().isEmpty()) {
        emit compareRequested();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ResultRows::show_verdict(const QString& text) {
    verdict_->setText(text);
    verdict_->setToolTip(text);
    verdict_->setAccessibleName(text);
    // Heard after the first result, with its plain words: its cell takes the focus once a run
    // is over.
    ResultCell* first = cells_.front().front();
    // Taken from the result rather than from the present description, which may already hold an
    // earlier verdict and would grow with each call.
    const QString words = first->result() ? colour_words_of(*first->result()) : QString();
    first->setAccessibleDescription(
        text.isEmpty() || words.isEmpty() ? words + text : words + QStringLiteral("。") + text);
    // Lifts the grey that update_stale may have set; a stale verdict turns grey again only when
    // update_stale next runs.
    verdict_->setStyleSheet(QString());
}

void ResultRows::update_stale(Colour8 current,
                              const std::function<bool(const std::string&)>& is_active_card) {
    // Works in both directions: going back to the colour and card of a result undims it. The card
    // is asked about only where the colour still matches, and hints and dashes are passed over.
    for (ResultCell* cell : cells())
        if (const std::optional<ShownResult>& result = cell->result())
            cell->set_stale(result->found_for != current || !is_active_card(result->card_path));
    // The verdict goes with the ΔE row's first cell, dimmed as it is.
    const ResultCell* first = cell(Mode::de2000, 1);
    verdict_->setStyleSheet(first->result() && first->stale()
                                ? QStringLiteral("QLabel { color: #A0A0A0; }")
                                : QString());
}

// In reading order, with stale results included and a colour found by several measures listed once
// for each cell.
std::vector<std::pair<std::string, Colour8>> ResultRows::found() const {
    std::vector<std::pair<std::string, Colour8>> colours;
    for (const ResultCell* cell : cells())
        if (const auto& result = cell->result())
            colours.emplace_back(result->found.name, result->found.fill);
    return colours;
}

}  // namespace velquor::app
