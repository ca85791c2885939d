// "取色记录": the record of the colours named and picked, one row an entry, in the user's order.
// Entries are renamed (a name of the user's own beside the card's), removed, moved, taken back as
// the current colour and copied; the record is saved as a card and exported from here. The
// record itself belongs to the main window, which fills it; this window shows it while open.
#pragma once

#include <memory>
#include <vector>

#include <QWidget>

#include "app/controls/copier.h"
#include "core/colour8.h"
#include "match/copy_formats.h"
#include "record/colour_record.h"

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace velquor::app {

class RecordFiles;

class RecordWindow : public QWidget {
    Q_OBJECT
  public:
    // The columns of the list.
    enum Column { swatch, own_name, rgb_name, hsv_name, de2000_name, hex, components, card, time };

    RecordWindow(record::ColourRecord& record, RecordFiles& files,
                 std::shared_ptr<ClipboardService> clipboard, QWidget* parent = nullptr);

    // Shows the record as it stands now, keeping the selection where it can.
    void refresh();

    QTreeWidget* entries() const { return list_; }
    QLabel* status_line() const { return status_; }
    QPushButton* save_button() const { return save_; }
    QPushButton* export_button() const { return export_; }
    QPushButton* batch_button() const { return batch_; }

    // The selected entries' positions, in the record's order.
    std::vector<std::size_t> selected() const;
    // The menu of the selection: the copy formats (one line an entry), then 设为当前颜色,
    // 重命名, 上移, 下移 and 删除. The caller owns it.
    QMenu* create_entry_menu();

    void remove_selected();
    // Moves the selected entries one place up (-1) or down (+1), together.
    void move_selected(int step);
    void rename(std::size_t entry, const QString& own_name);
    // The current entry's colour becomes the current colour.
    void take_current();

  signals:
    void taken(velquor::Colour8 colour);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void select(const std::vector<std::size_t>& positions);
    void copy_selected(CopyKind kind);

    record::ColourRecord& record_;
    RecordFiles& files_;
    Copier copier_;
    QTreeWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* batch_ = nullptr;
    bool filling_ = false;  // item changes while the list is filled are no renames
};

}  // namespace velquor::app
