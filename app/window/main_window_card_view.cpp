// The main window's side of "色卡一览": where the card view opens from, and what a colour taken
// from it does.
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>

#include "app/cardview/card_view_window.h"
#include "app/cells/result_cell.h"
#include "app/controls/card_selector.h"
#include "app/controls/placement.h"
#include "app/window/main_window.h"
#include "core/failure_report.h"
#include "match/measures.h"

namespace velquor::app {

void MainWindow::create_card_view_access() {
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, &MainWindow::open_card_view);
    connect(vcombobox_, &CardSelector::cardViewRequested, this, &MainWindow::open_card_view);
    connect(rows_, &ResultRows::showInCardRequested, this, &MainWindow::show_in_card_view);
    // F4, "在所有色卡中比较" and a click on the verdict open "色卡对比".
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(f4, &QShortcut::activated, this, &MainWindow::open_comparison);
    connect(rows_, &ResultRows::compareRequested, this, &MainWindow::open_comparison);
}

void MainWindow::open_card_view() {
    run_handler("open_card_view", [&] {
        if (!card_view_) {
            // A window of its own that goes with the main window.
            card_view_ = new CardViewWindow(*card_reader_, services_.clipboard, this);
            // A colour taken there becomes the current one, as "设为当前颜色" makes it.
            connect(card_view_, &CardViewWindow::taken, this,
                    [this](Colour8 colour) { set_current_colour(colour, HexLetters::upper); });
            connect(card_view_, &CardViewWindow::recordRequested, this,
                    [this](const NamedColour& colour) {
                        record_card_colour(colour, active_card_name());
                    });
            card_view_->show_card(state_.card);
            mark_found_in_card_view();
            place_beside(*card_view_);
        }
        card_view_->show();
        card_view_->raise();
        card_view_->activateWindow();
    });
}

void MainWindow::place_beside(QWidget& tool_window) const {
    const QScreen* screen = this->screen();
    tool_window.move(beside(frameGeometry(), tool_window.frameGeometry().size(),
                            screen ? screen->availableGeometry() : QRect()));
}

CardViewWindow* MainWindow::card_view() const { return card_view_.data(); }

void MainWindow::show_in_card_view(const QString& name, Colour8 fill) {
    open_card_view();
    if (card_view_) card_view_->mark(name, fill);
}

void MainWindow::mark_found_in_card_view() {
    if (!card_view_) return;
    card_view_->mark_found(rows_->found());
}

}  // namespace velquor::app
