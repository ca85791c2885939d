/*
 * Shows the colour record as a list and turns clicks, menu choices and keys into changes of it.
 * The record is the only source of truth: actions change it by position and then call refresh,
 * which throws the rows away and builds them again, so row number and entry position must stay
 * equal. Since items do not survive a refresh, selection and current row are carried across as
 * positions. filling_ keeps the rebuilding from being taken for renames by the user. Saving,
 * exporting and batch naming are handed to RecordFiles, and a colour taken back leaves through the
 * `taken` signal.
 */
#include "app/record/record_window.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/cells/cell_texts.h"
#include "app/controls/tool_window_keys.h"
#include "app/record/record_files.h"
#include "match/closeness.h"
#include "match/copy_formats.h"
#include "match/named_colour.h"

namespace velquor::app {
namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

// "潮蓝 · ΔE 2.9", or empty where the row gave no name.
QString row_text(const record::Entry& entry, Mode mode) {
    // Gives the first name recorded for the mode.
    for (const record::RowName& row : entry.names)
        if (row.mode == mode)
            return utf8(row.name) + QStringLiteral(" · ") + utf8(closeness_text(row.delta_e));
    return {};
}

// The entry as the copy formats take it: by the name the record gives it.
NamedColour named(const record::Entry& entry) {
    // The same 8-bit colour fills both colour members, once as a ColourValue and once as it is.
    const Colour8 c = entry.colour;
    return {record::entry_name(entry), ColourValue{c.r, c.g, c.b}, c};
}

}  // namespace

// The record and the files object are held by reference and must outlive the window.
RecordWindow::RecordWindow(record::ColourRecord& record, RecordFiles& files,
                           std::shared_ptr<ClipboardService> clipboard, QWidget* parent)
    : QWidget(parent, Qt::Window),
      record_(record),
      files_(files),
      copier_(std::move(clipboard), *this) {
    setWindowTitle(QStringLiteral("取色记录"));
    // Closing destroys the window, not the record, so a new window can show the same entries
    // again.
    setAttribute(Qt::WA_DeleteOnClose);
    // Beside the main window on a screen of 1920 pixels.
    resize(840, 520);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    list_->setHeaderLabels(
        {QStringLiteral("颜色"), QStringLiteral("自定名称"), QStringLiteral("RGB 模式"),
         QStringLiteral("HSV 模式"), QStringLiteral("ΔE 模式"), QStringLiteral("色值"),
         QStringLiteral("R, G, B"), QStringLiteral("色卡"), QStringLiteral("时间")});
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Set after the call for all columns, which would otherwise overwrite it. The name column is
    // the user's to widen, and the swatch has no text to be measured by, so it gets a fixed width.
    list_->header()->setSectionResizeMode(own_name, QHeaderView::Interactive);
    list_->header()->setSectionResizeMode(swatch, QHeaderView::Fixed);
    list_->header()->resizeSection(swatch, 44);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter see keys before the list acts on them.
    list_->installEventFilter(this);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (list_->itemAt(at) == nullptr) return;
        // popup returns at once, so the menu cannot be deleted here; it deletes itself when it
        // closes.
        QMenu* menu = create_entry_menu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(list_->viewport()->mapToGlobal(at));
    });
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // itemChanged reports any change to an item, so changes made while filling and changes in
        // other columns are passed over.
        if (filling_ || column != own_name) return;
        rename(static_cast<std::size_t>(list_->indexOfTopLevelItem(item)),
               item->text(own_name).trimmed());
    });
    // A double-click outside the name column takes the colour back.
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int column) {
                if (column == own_name) return;
                // take_current reads the current item, so the one clicked is made current first.
                list_->setCurrentItem(item);
                take_current();
            });
    close_on_tool_window_keys(*this);

    status_ = new QLabel(this);
    save_ = new QPushButton(QStringLiteral("保存为色卡…"), this);
    export_ = new QPushButton(QStringLiteral("导出…"), this);
    batch_ = new QPushButton(QStringLiteral("批量命名…"), this);
    connect(batch_, &QPushButton::clicked, this, [this] {
        // Refreshed only when entries were added. They are appended to the record, so scrolling to
        // the bottom brings them into view.
        if (files_.name_list(this)) {
            refresh();
            list_->scrollToBottom();
        }
    });
    connect(save_, &QPushButton::clicked, this, [this] {
        files_.save_as_card(this);
        // Done whatever the outcome, because a successful save changes the "尚未保存" note in the
        // status line.
        refresh();
    });
    connect(export_, &QPushButton::clicked, this, [this] {
        files_.export_to(this);
        refresh();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(batch_);
    buttons->addWidget(export_);
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    // Fills the list from the record; it needs the list and the status label to exist already.
    refresh();
}

void RecordWindow::refresh() {
    // Taken before clear() deletes the items. Positions are kept, not entries, so a caller that
    // removes or moves entries has to correct the selection itself.
    const std::vector<std::size_t> kept = selected();
    const int current = list_->indexOfTopLevelItem(list_->currentItem());
    // Stays true until the new rows are in the list, so that no change on the way reaches
    // rename().
    filling_ = true;
    list_->clear();
    QList<QTreeWidgetItem*> items;
    for (const record::Entry& entry : record_.entries()) {
        auto* item = new QTreeWidgetItem;
        const Colour8 c = entry.colour;
        // Allows the name to be edited in place; the flag covers the whole row, and the
        // itemChanged handler accepts only the name column.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setBackground(swatch, QColor(c.r, c.g, c.b));
        item->setText(own_name, utf8(entry.own_name));
        // An entry without names is a picked colour that has not been named, and a note takes the
        // place of its first name.
        if (entry.names.empty()) {
            item->setText(rgb_name, QStringLiteral("（取色，尚未命名）"));
        } else {
            item->setText(rgb_name, row_text(entry, Mode::rgb));
            item->setText(hsv_name, row_text(entry, Mode::hsv));
            item->setText(de2000_name, row_text(entry, Mode::de2000));
        }
        item->setText(hex, utf8(colour_text(c, HexLetters::upper)));
        item->setText(components, QStringLiteral("%1, %2, %3").arg(c.r).arg(c.g).arg(c.b));
        item->setText(card, utf8(entry.card));
        // The time of day, the date in the tooltip: a record is a day's work.
        const QString when = utf8(entry.time);
        // For a time written "yyyy-MM-dd HH:mm:ss" the space is at index 10, so the text from
        // index 11 is shown. Without a space indexOf gives -1 and the whole text is kept.
        item->setText(time, when.mid(when.indexOf(QLatin1Char(' ')) + 1) +
                                (entry.pick ? QStringLiteral(" · 取色") : QString()));
        item->setToolTip(time, when);
        items << item;
    }
    list_->addTopLevelItems(items);
    filling_ = false;
    select(kept);
    // NoUpdate moves the current row without touching the selection just restored; a plain
    // setCurrentItem would replace it. A position past the new end is dropped.
    if (current >= 0 && current < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(current), 0, QItemSelectionModel::NoUpdate);
    status_->setText(record_.empty()
                         ? QStringLiteral("按“确定”或取色后，颜色会记在这里。")
                         : QStringLiteral("共 %1 条%2")
                               .arg(record_.size())
                               .arg(record_.unsaved() ? QStringLiteral("，尚未保存") : QString()));
}

// Walks the rows from the top, so the positions come out ascending. move_selected and
// remove_selected rely on this when they use front() and back().
std::vector<std::size_t> RecordWindow::selected() const {
    std::vector<std::size_t> positions;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->isSelected()) positions.push_back(static_cast<std::size_t>(i));
    return positions;
}

// Replaces the selection, and skips positions that no longer exist, as after a removal.
void RecordWindow::select(const std::vector<std::size_t>& positions) {
    list_->clearSelection();
    for (std::size_t i : positions)
        if (i < static_cast<std::size_t>(list_->topLevelItemCount()))
            list_->topLevelItem(static_cast<int>(i))->setSelected(true);
}

QMenu* RecordWindow::create_entry_menu() {
    auto* menu = new QMenu(this);
    // With nothing selected the menu is still returned, only empty, so the caller always has one
    // to show or delete.
    if (selected().empty()) return menu;
    // The kind is captured by value, because the action may be triggered long after this loop has
    // ended.
    for (const CopyFormat& format : kCopyFormats)
        connect(menu->addAction(QString::fromUtf8(format.label.data(),
                                                  static_cast<qsizetype>(format.label.size()))),
                &QAction::triggered, this, [this, kind = format.kind] { copy_selected(kind); });
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("设为当前颜色")), &QAction::triggered, this,
            &RecordWindow::take_current);
    connect(menu->addAction(QStringLiteral("重命名")), &QAction::triggered, this, [this] {
        // Renaming applies to the current row, not to the whole selection, and the current item
        // may be null.
        if (QTreeWidgetItem* item = list_->currentItem()) list_->editItem(item, own_name);
    });
    connect(menu->addAction(QStringLiteral("上移")), &QAction::triggered, this,
            [this] { move_selected(-1); });
    connect(menu->addAction(QStringLiteral("下移")), &QAction::triggered, this,
            [this] { move_selected(+1); });
    connect(menu->addAction(QStringLiteral("删除")), &QAction::triggered, this,
            &RecordWindow::remove_selected);
    return menu;
}

void RecordWindow::copy_selected(CopyKind kind) {
    QStringList lines;
    // Lines follow the order of the record, not the order in which the rows were selected.
    for (std::size_t i : selected()) lines << copy_text_of(kind, named(record_[i]));
    if (lines.isEmpty()) return;
    const QTreeWidgetItem* item = list_->currentItem();
    // The row's rectangle is in the viewport's coordinates and is mapped to this window's for the
    // copier. Without a current row it is an empty one at the viewport's corner.
    const QRect place = item ? list_->visualItemRect(item) : QRect();
    copier_.copy(lines.join(QLatin1Char('\n')),
                 QRect(list_->viewport()->mapTo(this, place.topLeft()), place.size()));
}

void RecordWindow::remove_selected() {
    const std::vector<std::size_t> positions = selected();
    if (positions.empty()) return;
    record_.remove(positions);
    // Otherwise refresh would select the same positions again, which by now hold other entries.
    list_->clearSelection();
    refresh();
    // The entry after the last one removed, or the new last one, so that Delete goes on.
    if (list_->topLevelItemCount() > 0) {
        // Removing rows 2 and 3 of 6 leaves 4 rows and makes row 2 current, the former row 4.
        // Removing row 5 of 6 gives min(5, 4), the new last row.
        const int next =
            std::min(static_cast<int>(positions.front()), list_->topLevelItemCount() - 1);
        list_->setCurrentItem(list_->topLevelItem(next));
    }
}

// Moves entries one step at a time in the record, keeping `positions` in step so that the same
// entries can be selected again afterwards.
void RecordWindow::move_selected(int step) {
    std::vector<std::size_t> positions = selected();
    if (positions.empty()) return;
    // A block at the edge stays where it is.
    if (step < 0 && positions.front() == 0) return;
    if (step > 0 && positions.back() + 1 >= record_.size()) return;
    // Going down, the lowest entry must move first. With B and C selected in A B C D, moving C and
    // then B gives A D B C; starting with B would swap it with C and then move B again.
    if (step > 0) std::reverse(positions.begin(), positions.end());
    for (std::size_t& i : positions) {
        const std::size_t to = step < 0 ? i - 1 : i + 1;
        record_.move(i, to);
        // `i` is a reference into `positions`, so the list now holds the new places.
        i = to;
    }
    // Worked out before refresh, which replaces the items. refresh restores the old positions, so
    // both selection and current row are set again after it.
    const int current = list_->indexOfTopLevelItem(list_->currentItem()) + step;
    refresh();
    select(positions);
    if (current >= 0 && current < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(current), 0, QItemSelectionModel::NoUpdate);
}

void RecordWindow::rename(std::size_t entry, const QString& own_name_text) {
    // Also catches an item that is not in the list: its index of -1 becomes a huge unsigned
    // number.
    if (entry >= record_.size()) return;
    record_.rename(entry, own_name_text.toStdString());
    // Shows the text as the record now holds it, and updates the unsaved note.
    refresh();
}

void RecordWindow::take_current() {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    // With no current item the index is -1 and no signal is sent.
    if (row >= 0) emit taken(record_[static_cast<std::size_t>(row)].colour);
}

// Returning true keeps a handled key from the list; the others go on to it as usual.
bool RecordWindow::eventFilter(QObject* watched, QEvent* event) {
    // Keys typed into a name being edited go to its editor, not here.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Delete)) {
            remove_selected();
            return true;
        }
        // Takes the place of the list's own copying, so the key gives the format kCopyKeyFormat
        // for each selected entry.
        if (key->matches(QKeySequence::Copy)) {
            copy_selected(kCopyKeyFormat);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            take_current();
            return true;
        }
        // Only with Ctrl; plain arrows fall through and move the current row as in any list.
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            key->modifiers() == Qt::ControlModifier) {
            move_selected(key->key() == Qt::Key_Up ? -1 : +1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velquor::app
