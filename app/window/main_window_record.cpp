// The main window's side of "取色记录": what adds to the record (each "确定", each pick, the
// menus' "加入记录"), where the window opens from and what a colour taken from it does.
#include <QDateTime>
#include <QKeySequence>
#include <QShortcut>

#include "app/cells/result_cell.h"
#include "app/record/record_window.h"
#include "app/window/main_window.h"
#include "cards/card_selection.h"
#include "core/failure_report.h"
#include "match/closeness.h"

namespace velquor::app {
namespace {

// Turns match runs, picks and colours taken from a card into entries stamped with the local time,
// and adds them to record_. A pick carries only its time and colour, while the other two also
// carry a card and names. After each addition an existing record window is refreshed.
// create_record_access needs rows_ to exist, and must itself run before open_record or
// convert_card, which use the record_files_ it makes.
std::string now_text() {
    return QDateTime::currentDateTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

}  // namespace

void MainWindow::create_record_access() {
    record_files_ = std::make_unique<RecordFiles>(record_, services_);
    // Both callbacks look at the state when they are called, so a later change of card needs no
    // notice here.
    record_files_->active_card = [this] { return state_.card; };
    record_files_->active_card_name = [this] { return active_card_name(); };
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &MainWindow::open_record);
    connect(rows_, &ResultRows::recordRequested, this, &MainWindow::record_card_colour);
}

void MainWindow::open_record() {
    run_handler("open_record", [&] {
        if (!record_window_) {
            record_window_ = new RecordWindow(record_, *record_files_, services_.clipboard, this);
            connect(record_window_, &RecordWindow::taken, this,
                    [this](Colour8 colour) { set_current_colour(colour, HexLetters::upper); });
            place_beside(*record_window_);
        }
        record_window_->show();
        record_window_->raise();
        record_window_->activateWindow();
    });
}

RecordWindow* MainWindow::record_window() const { return record_window_.data(); }

// With no window there is nothing to do: one made later is given record_ itself.
void MainWindow::show_record_changes() {
    if (record_window_) record_window_->refresh();
}

// With no card chosen the name is worked out from an empty path.
QString MainWindow::active_card_name() const {
    return QString::fromStdString(
        std::string(cards::card_display_name(state_.card.dir_case.value_or(std::string()))));
}

// Takes the first-ranked cell of each measure, so it has to run after the cells are filled.
void MainWindow::record_run() {
    record::Entry entry;
    entry.time = now_text();
    entry.colour = current_rgb();
    for (const Measure& measure : kMeasures) {
        const auto& shown = result_cell(measure.mode, 1)->result();
        // A measure without a result is left out, so names can be shorter than kMeasures.
        if (!shown) continue;
        entry.card = shown->card_name.toStdString();
        // The distance stored is ciede2000 whichever measure found the name, which keeps the
        // entry's distances on one scale.
        entry.names.push_back({measure.mode, shown->found.name, shown->found.fill,
                               ciede2000(entry.colour, shown->found.fill)});
    }
    // A run that filled no first cell leaves no entry.
    if (entry.names.empty()) return;
    record_.add_named(std::move(entry));
    show_record_changes();
}

void MainWindow::record_pick(Colour8 colour) {
    record::Entry entry;
    entry.time = now_text();
    entry.colour = colour;
    record_.add_pick(std::move(entry));
    show_record_changes();
}

void MainWindow::record_card_colour(const NamedColour& colour, const QString& card) {
    record::Entry entry;
    entry.time = now_text();
    entry.colour = colour.fill;
    entry.card = card.toStdString();
    // A colour of the card is its own nearest by every measure.
    for (const Measure& measure : kMeasures)
        entry.names.push_back({measure.mode, colour.name, colour.fill, 0.0});
    record_.add_named(std::move(entry));
    show_record_changes();
}

}  // namespace velquor::app
