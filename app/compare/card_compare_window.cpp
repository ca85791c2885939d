/*
 * Compares the current colour with the colours of several cards and shows the best of each card
 * and a table of the nearest over all of them. set_cards asks for the cards, whose answers come
 * through a callback; each current answer, like each set_colour, ends in refill, which compares
 * what has been read so far and builds the content anew. cards_ and reads_ belong together by
 * index, and so do the table's rows and comparison_.nearest. A choice in the table changes nothing
 * here: it leaves as a signal or goes to the clipboard.
 */
#include "app/compare/card_compare_window.h"

#include <cmath>
#include <exception>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/controls/tool_window_keys.h"
#include "app/platform/failure_messages.h"
#include "match/cell_text.h"
#include "match/closeness.h"
#include "match/colour_words.h"

namespace velquor::app {
namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CardCompareWindow::CardCompareWindow(CardReader& reader,
                                     std::shared_ptr<ClipboardService> clipboard, QWidget* parent)
    : QWidget(parent, Qt::Window), reader_(reader), copier_(std::move(clipboard), *this) {
    setWindowTitle(QStringLiteral("色卡对比"));
    // Closing deletes the window, so it has to be created with new and not be used after it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 560);
    colour_line_ = new QLabel(this);
    best_ = new QLabel(this);
    best_->setObjectName(QStringLiteral("best_of_each"));
    // One short line a card: unwrapped, so that the layout gives it its full height.
    best_->setTextFormat(Qt::PlainText);
    nearest_ = new QTreeWidget(this);
    // The table must stay unsorted: a row's number is used directly as an index into
    // comparison_.nearest.
    nearest_->setRootIsDecorated(false);
    nearest_->setUniformRowHeights(true);
    nearest_->setHeaderLabels({QStringLiteral("颜色"), QStringLiteral("名称"),
                               QStringLiteral("色卡"), QStringLiteral("R, G, B"),
                               QStringLiteral("ΔE"), QStringLiteral("程度")});
    nearest_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    nearest_->setContextMenuPolicy(Qt::CustomContextMenu);
    nearest_->installEventFilter(this);
    connect(nearest_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* item = nearest_->itemAt(at);
        if (item == nullptr) return;
        QMenu* menu = create_row_menu(nearest_->indexOfTopLevelItem(item));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // For a scrolling widget the position of the request is relative to the viewport, as
        // itemAt() expects, so it is mapped from there too.
        menu->popup(nearest_->viewport()->mapToGlobal(at));
    });
    connect(nearest_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const int row = nearest_->indexOfTopLevelItem(item);
        if (row >= 0) emit taken(comparison_.nearest[static_cast<std::size_t>(row)].colour.fill);
    });
    close_on_tool_window_keys(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(colour_line_);
    layout->addWidget(best_);
    layout->addWidget(nearest_, 1);
}

void CardCompareWindow::set_cards(std::vector<KnownCard> cards) {
    cards_ = std::move(cards);
    // Sized before the first read is asked for, since each answer writes to its own place in it.
    reads_.assign(cards_.size(), {});
    waiting_ = static_cast<int>(cards_.size());
    const int request = ++request_;
    for (std::size_t i = 0; i < cards_.size(); ++i)
        reader_.read(cards_[i].card, this, false,
                     [this, request, i](std::shared_ptr<const cards::ReadCard> card,
                                        std::exception_ptr failure) {
                         // An answer for an earlier list is dropped whole. If set_cards runs
                         // twice, an answer to the first call carries 1 while request_ is 2;
                         // letting it through would put a card under the wrong index and count
                         // waiting_ down for a read of the new list.
                         if (request != request_) return;
                         if (card) card->screen();  // made once for the card read
                         // An empty message means that the read did not fail, and refill goes by
                         // that.
                         reads_[i] = {std::move(card),
                                      failure ? card_read_failure_message(failure) : QString()};
                         --waiting_;
                         refill();
                     });
    // Shows the new list's waiting line at once and takes away rows that belonged to the old list.
    refill();
}

void CardCompareWindow::set_colour(Colour8 colour) {
    colour_ = colour;
    refill();
}

void CardCompareWindow::refill() {
    colour_line_->setText(
        QStringLiteral("当前颜色：") + utf8(colour_text(colour_, HexLetters::upper)) +
        QStringLiteral("  ") + QString::number(colour_.r) + QStringLiteral(", ") +
        QString::number(colour_.g) + QStringLiteral(", ") + QString::number(colour_.b));
    std::vector<ComparedCard> compared;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        // A card not read yet, or not readable, still takes its place with null pointers. Without
        // it the card numbers in the comparison would no longer be indexes into cards_, and
        // colours would appear under the wrong card's name.
        ComparedCard card{cards_[i].name.toStdString(), nullptr, nullptr, ""};
        if (reads_[i].card) {
            // Borrowed pointers: reads_ holds the card while the comparison looks at it.
            card.colors = &reads_[i].card->colors();
            card.screen = &reads_[i].card->screen();
        }
        compared.push_back(card);
    }
    comparison_ = compare_cards(colour_, compared, kNearest);

    QStringList lines;
    for (const ComparedColour& best : comparison_.best_of_each)
        lines << cards_[best.card].name + QStringLiteral("：") + utf8(best.colour.name) +
                     QStringLiteral(" · ") + utf8(closeness_text(best.delta_e));
    // A failure message may have several lines, and its breaks become spaces because the label's
    // height below is reckoned at one line for each entry.
    for (std::size_t i = 0; i < cards_.size(); ++i)
        if (!reads_[i].failure.isEmpty())
            lines << cards_[i].name + QStringLiteral("：无法读取——") +
                         QString(reads_[i].failure).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (waiting_ > 0) lines << QStringLiteral("正在读取 %1 张色卡……").arg(waiting_);
    best_->setText(lines.join(QLatin1Char('\n')));
    // As tall as its lines now, whatever the layout made of the last text.
    best_->setFixedHeight(best_->fontMetrics().lineSpacing() * static_cast<int>(lines.size()) + 4);
    // Applies the new height now rather than at the next pass of the event loop, so the table has
    // its place before it is filled.
    layout()->activate();

    // The current row goes with the items, so a refill also ends any selection the user had made.
    nearest_->clear();
    for (const ComparedColour& row : comparison_.nearest) {
        auto* item = new QTreeWidgetItem(nearest_);
        const NamedColour& c = row.colour;
        item->setBackground(0, QColor(c.fill.r, c.fill.g, c.fill.b));
        item->setText(1, utf8(c.name));
        item->setToolTip(1, utf8(c.name) + QStringLiteral("（") + utf8(colour_words(c.fill)) +
                                QStringLiteral("）"));
        item->setText(2, cards_[row.card].name);
        item->setText(3, utf8(value_text(c.value, ", ")));
        // Rounded to tenths with halves going up: 2.25 becomes 22.5, then 23, and shows as 2.3.
        // The word in the next column is chosen from the unrounded distance, so two rows with the
        // same figure may differ in it.
        item->setText(4, QString::number(std::round(row.delta_e * 10) / 10, 'f', 1));
        item->setText(5, utf8(std::string(closeness_word(row.delta_e))));
    }
}

QMenu* CardCompareWindow::create_row_menu(int row) {
    auto* menu = new QMenu(this);
    // A row out of range gives an empty menu, not nullptr, so the caller can use the result
    // without a test.
    if (row < 0 || static_cast<std::size_t>(row) >= comparison_.nearest.size()) return menu;
    // Copied, as is the card's name below, because a read that ends while the menu is open
    // replaces comparison_ and may put another colour in this row.
    const NamedColour colour = comparison_.nearest[static_cast<std::size_t>(row)].colour;
    const QRect place = nearest_->visualItemRect(nearest_->topLevelItem(row));
    // visualItemRect() counts from the viewport, while the copier was given this window, so the
    // row's corner is mapped to the window.
    const QRect anchor(nearest_->viewport()->mapTo(this, place.topLeft()), place.size());
    add_copy_items(*menu, colour, true,
                   [this, anchor](const QString& text) { copier_.copy(text, anchor); });
    connect(menu->addAction(QStringLiteral("设为当前颜色")), &QAction::triggered, this,
            [this, fill = colour.fill] { emit taken(fill); });
    connect(menu->addAction(QStringLiteral("加入记录")), &QAction::triggered, this,
            [this, colour,
             card = cards_[comparison_.nearest[static_cast<std::size_t>(row)].card].name] {
                emit recordRequested(colour, card);
            });
    return menu;
}

bool CardCompareWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nearest_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // With no current item the index is -1, and Enter then goes on to the table like any other
        // key.
        const int row = nearest_->indexOfTopLevelItem(nearest_->currentItem());
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && row >= 0) {
            emit taken(comparison_.nearest[static_cast<std::size_t>(row)].colour.fill);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velquor::app
