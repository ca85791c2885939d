#include "app/cardview/card_view_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/cardview/card_swatch_delegate.h"
#include "app/cardview/card_view_model.h"
#include "app/cardview/swatch_list.h"
#include "app/cells/cell_texts.h"
#include "app/controls/tool_window_keys.h"
#include "app/platform/failure_messages.h"
#include "match/cell_text.h"

namespace velquor::app {
namespace {

// "99,710": thousands parted by commas, as the counts of large cards read best.
QString grouped(std::size_t count) {
    QString digits = QString::number(count);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return digits;
}

}  // namespace

CardViewWindow::CardViewWindow(CardReader& reader, std::shared_ptr<ClipboardService> clipboard,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), copier_(std::move(clipboard), *this), reader_(reader) {
    setWindowTitle(QStringLiteral("色卡一览"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 520);

    model_ = new CardViewModel(this);
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(QStringLiteral("按名称查找"));
    search_->setClearButtonEnabled(true);
    order_ = new QComboBox(this);
    order_->addItems({QStringLiteral("按色系"), QStringLiteral("按色卡顺序")});
    count_ = new QLabel(this);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->hide();
    // No fraction: the readers tell nothing of how far they are, so the bar only moves.
    busy_ = new QProgressBar(this);
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setFixedWidth(200);
    busy_->hide();

    view_ = new SwatchList(this);
    view_->setModel(model_);
    view_->setItemDelegate(new CardSwatchDelegate(*model_, *view_));
    view_->setViewMode(QListView::IconMode);
    view_->setFlow(QListView::LeftToRight);
    view_->setWrapping(true);
    view_->setResizeMode(QListView::Adjust);
    // No grid: a family's heading is a line as wide as the view, the swatches a grid's cells.
    view_->setUniformItemSizes(false);
    view_->setSpacing(0);
    view_->setMovement(QListView::Static);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setTabKeyNavigation(true);  // Tab moves between swatches (see eventFilter)
    view_->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(search_, 1);
    top->addWidget(order_);
    top->addWidget(count_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(status_);
    layout->addWidget(busy_, 0, Qt::AlignLeft);
    layout->addWidget(view_, 1);
    details_ = new QLabel(this);
    details_->setObjectName(QStringLiteral("details"));
    // Its line is there from the start, so that the first click moves no swatch.
    details_->setFixedHeight(details_->fontMetrics().height() + 4);
    layout->addWidget(details_);

    connect(search_, &QLineEdit::textChanged, this, [this](const QString& query) {
        // The colour in hand stays in hand where the new filter keeps it; otherwise the first
        // match shows at the top, not wherever the last list was scrolled to.
        const std::optional<NamedColour> current = current_colour();
        model_->set_filter(query);
        update_count();
        if (!keep_in_view(current) && !apply_mark()) view_->scrollToTop();
    });
    connect(order_, &QComboBox::currentIndexChanged, this, [this](int choice) {
        model_->set_order(choice == 0 ? CardViewModel::Order::by_family
                                      : CardViewModel::Order::as_card);
        apply_mark();
    });
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = view_->indexAt(at);
        if (!index.isValid() || model_->heading(index.row())) return;
        QMenu* menu = create_swatch_menu(index.row());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->viewport()->mapToGlobal(at));
    });
    // A click selects, as in a file manager or a palette, so that looking around changes
    // nothing; a double-click (or Return, below) takes the colour.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { show_details(index); });
    view_->viewport()->installEventFilter(this);  // the double-click, below
    // Esc and Ctrl+W close it, as they close other tool windows.
    close_on_tool_window_keys(*this);
    update_count();
}

CardViewWindow::~CardViewWindow() = default;

bool CardViewWindow::reading() const { return reading_; }

QMenu* CardViewWindow::create_swatch_menu(int row) {
    auto* menu = new QMenu(this);
    const NamedColour entry = model_->entry(row);
    add_copy_items(*menu, entry, true,
                   [this, row](const QString& text) { copy_from_swatch(text, row); });
    connect(menu->addAction(QStringLiteral("设为当前颜色")), &QAction::triggered, this,
            [this, fill = entry.fill] { emit taken(fill); });
    connect(menu->addAction(QStringLiteral("加入记录")), &QAction::triggered, this,
            [this, entry] { emit recordRequested(entry); });
    return menu;
}

void CardViewWindow::copy_from_swatch(const QString& text, int row) {
    const QRect swatch = view_->visualRect(model_->index(row));
    copier_.copy(text, QRect(view_->viewport()->mapTo(this, swatch.topLeft()), swatch.size()));
}

void CardViewWindow::show_card(const cards::ActiveCard& card) {
    status_->setText(QStringLiteral("正在读取色卡……"));
    status_->show();
    busy_->show();
    reading_ = true;
    const int request = ++request_;
    reader_.read(
        card, this, true,
        [this, request](std::shared_ptr<const cards::ReadCard> read, std::exception_ptr failure) {
            if (request == request_) card_read(std::move(read), failure);
        });
}

void CardViewWindow::card_read(std::shared_ptr<const cards::ReadCard> card,
                               std::exception_ptr failure) {
    reading_ = false;
    busy_->hide();
    if (failure) {
        model_->set_card(CardViewCard{});
        status_->setText(card_read_failure_message(failure));
        status_->show();
    } else {
        // Shared with the reader's keeping, not copied.
        model_->set_card(std::shared_ptr<const CardViewCard>(card, &card->view()));
        status_->hide();
    }
    update_count();
    apply_mark();
}

void CardViewWindow::update_count() {
    // Merged duplicates said beside the count, so that a count below the card's rows does not
    // look like colours lost.
    const QString merged =
        model_->merged() == 0
            ? QString()
            : QStringLiteral("（合并了 %1 个重复颜色）").arg(grouped(model_->merged()));
    count_->setText(QStringLiteral("共 %1 种%2 · 显示 %3 种")
                        .arg(grouped(model_->total()), merged, grouped(model_->shown())));
}

// May come before the card is read: the model keeps the pairs and applies them to the next card it
// is given.
void CardViewWindow::mark_found(const std::vector<std::pair<std::string, Colour8>>& colours) {
    model_->set_marked(colours);
}

void CardViewWindow::mark(const QString& name, Colour8 fill) {
    // Kept until another mark replaces it, so a colour that is not in the list yet is selected
    // once it appears there.
    mark_ = std::pair{name, fill};
    apply_mark();
}

bool CardViewWindow::apply_mark() {
    if (!mark_) return false;
    const int row = model_->row_of(mark_->first, mark_->second);
    if (row < 0) return false;
    const QModelIndex index = model_->index(row);
    view_->setCurrentIndex(index);
    view_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    return true;
}

int CardViewWindow::current_swatch_row() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() && !model_->heading(current.row()) ? current.row() : -1;
}

std::optional<NamedColour> CardViewWindow::current_colour() const {
    const int row = current_swatch_row();
    if (row < 0) return std::nullopt;
    return model_->entry(row);
}

bool CardViewWindow::keep_in_view(const std::optional<NamedColour>& colour) {
    if (!colour) return false;
    const int row = model_->row_of(QString::fromStdString(colour->name), colour->fill);
    if (row < 0) return false;
    view_->setCurrentIndex(model_->index(row));
    view_->scrollTo(model_->index(row), QAbstractItemView::EnsureVisible);
    return true;
}

void CardViewWindow::show_details(const QModelIndex& index) {
    if (!index.isValid() || model_->heading(index.row())) {
        details_->clear();
        return;
    }
    const NamedColour& colour = model_->entry(index.row());
    details_->setText(QString::fromStdString(colour.name) + QStringLiteral(" · ") +
                      QString::fromStdString(value_text(colour.value, ", ")) +
                      QStringLiteral(" · ") +
                      QString::fromStdString(colour_text(colour.fill, HexLetters::upper)) +
                      QStringLiteral(" · 双击或按回车设为当前颜色"));
}

bool CardViewWindow::eventFilter(QObject* watched, QEvent* event) {
    // Taken from the swatch under the pointer itself: the view's own signal needs the press
    // before it on the same swatch, which a press that first gives the view the focus is not.
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = view_->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index.isValid() && !model_->heading(index.row())) {
            view_->setCurrentIndex(index);
            emit taken(model_->entry(index.row()).fill);
            return true;
        }
    }
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = current_swatch_row();
        if (key->matches(QKeySequence::Copy) && row >= 0) {
            copy_from_swatch(copy_text_of(kCopyKeyFormat, model_->entry(row)), row);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && row >= 0) {
            emit taken(model_->entry(row).fill);
            return true;
        }
        // Tab and Shift+Tab step one swatch on or back, in reading order, over the headings
        // (the icon view's own Tab goes down a row).
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const int step = key->key() == Qt::Key_Backtab ? -1 : 1;
            int row = view_->currentIndex().isValid() ? view_->currentIndex().row() + step : 0;
            while (row >= 0 && row < model_->rowCount() && model_->heading(row)) row += step;
            if (row >= 0 && row < model_->rowCount()) view_->setCurrentIndex(model_->index(row));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velquor::app
