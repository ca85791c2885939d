// "色卡一览": a window of its own that shows every colour of a card as a painted swatch with its
// name and "R, G, B", grouped by hue family (or in the card's order), filtered by name as the
// user types. The card is read off the event-loop thread through the program's card reader
// (kept while its file is unchanged), a busy bar moving beside "正在读取色卡……" meanwhile; a card
// that cannot be read shows its Chinese message in the window.
#pragma once

#include <exception>
#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "app/controls/copier.h"
#include "app/platform/card_reader.h"
#include "cards/active_card.h"
#include "core/colour8.h"
#include "match/card_view.h"
#include "match/match_run.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QModelIndex;
class QProgressBar;

namespace velquor::app {

class CardViewModel;
class ClipboardService;

class CardViewWindow : public QWidget {
    Q_OBJECT
  public:
    // Cards are read through `reader`; copies go to `clipboard`, with the note by the swatch
    // copied from.
    CardViewWindow(CardReader& reader, std::shared_ptr<ClipboardService> clipboard,
                   QWidget* parent = nullptr);
    ~CardViewWindow() override;

    // Reads `card` (or takes it as kept) and shows it once read.
    void show_card(const cards::ActiveCard& card);
    // Marks the colour named `name` in `fill` and scrolls to it, now or once the card is read.
    void mark(const QString& name, Colour8 fill);

    // Marks the colours that the last run of "确定" found, each by its name and fill.
    void mark_found(const std::vector<std::pair<std::string, Colour8>>& colours);

    // The menu of the swatch at `row`: the copy formats of the result cells, then
    // "设为当前颜色". The caller owns it.
    // Ctrl+C on a swatch copies it as Ctrl+C on a result cell does.
    QMenu* create_swatch_menu(int row);

    bool reading() const;
    QLineEdit* search_field() const { return search_; }
    QComboBox* order_choice() const { return order_; }
    QLabel* count_label() const { return count_; }
    QLabel* status_label() const { return status_; }
    // What a single click shows of the colour it selects.
    QLabel* details_label() const { return details_; }
    // Moves while the card is read; hidden once it is shown or its message stands.
    QProgressBar* busy_bar() const { return busy_; }
    QListView* swatches() const { return view_; }
    CardViewModel* model() const { return model_; }

  signals:
    // A swatch was double-clicked, or Return pressed on it: its colour becomes the current colour.
    void taken(velquor::Colour8 colour);
    // "加入记录" in a swatch's menu: the colour of the card shown goes into the record.
    void recordRequested(const velquor::NamedColour& colour);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void card_read(std::shared_ptr<const cards::ReadCard> card, std::exception_ptr failure);
    void update_count();
    // Makes the marked colour current and scrolls to it; false where it is not shown.
    bool apply_mark();
    // The row of the colour in hand, or -1.
    int current_swatch_row() const;
    std::optional<NamedColour> current_colour() const;
    // Makes `colour` current again where it is shown, in view; false where it is not.
    bool keep_in_view(const std::optional<NamedColour>& colour);
    // The status line: the current colour's name, value and colour text.
    void show_details(const QModelIndex& index);
    // Copies `text` with its note by the swatch at `row`.
    void copy_from_swatch(const QString& text, int row);

    Copier copier_;
    CardViewModel* model_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* order_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* busy_ = nullptr;
    QListView* view_ = nullptr;
    QLabel* details_ = nullptr;
    CardReader& reader_;
    // The request whose card is shown when it arrives: a later one supersedes it.
    int request_ = 0;
    bool reading_ = false;
    std::optional<std::pair<QString, Colour8>> mark_;
};

}  // namespace velquor::app
