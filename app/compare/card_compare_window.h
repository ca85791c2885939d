// "色卡对比": the current colour against every card the program knows at once: the 20 colours
// nearest to the eye over all of them, each with its card, and above them the nearest of each
// card, one line a card, nearest first. The cards are read off the event-loop thread through
// the program's card reader, each once while its file is unchanged; a card that cannot be read
// is listed with why. It follows the current colour while it is open.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "app/controls/copier.h"
#include "app/platform/card_reader.h"
#include "cards/active_card.h"
#include "core/colour8.h"
#include "match/card_comparison.h"

class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace velquor::app {

class ClipboardService;

class CardCompareWindow : public QWidget {
    Q_OBJECT
  public:
    // The colours nearest over every card that the window lists.
    static constexpr std::size_t kNearest = 20;

    struct KnownCard {
        QString name;  // as the selector shows it
        cards::ActiveCard card;
    };

    CardCompareWindow(CardReader& reader, std::shared_ptr<ClipboardService> clipboard,
                      QWidget* parent = nullptr);

    // The cards to compare, each read (or taken as kept) now.
    void set_cards(std::vector<KnownCard> cards);
    void set_colour(Colour8 colour);

    // Cards asked for and not yet answered.
    bool reading() const { return waiting_ > 0; }
    QLabel* best_of_each() const { return best_; }
    QTreeWidget* nearest() const { return nearest_; }
    const Comparison& comparison() const { return comparison_; }

    // The menu of the row at `row`: the copy formats, then "设为当前颜色". The caller owns it.
    QMenu* create_row_menu(int row);

  signals:
    // A row was double-clicked, or Return pressed on it: its colour becomes the current colour.
    void taken(velquor::Colour8 colour);
    // "加入记录" in a row's menu: the row's colour, of the card named `card`, goes into the record.
    void recordRequested(const velquor::NamedColour& colour, const QString& card);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Read {
        std::shared_ptr<const cards::ReadCard> card;
        QString failure;
    };
    void refill();

    CardReader& reader_;
    Copier copier_;
    Colour8 colour_;
    std::vector<KnownCard> cards_;
    std::vector<Read> reads_;  // by position in cards_
    int waiting_ = 0;
    int request_ = 0;  // a later set_cards supersedes the answers to earlier ones
    Comparison comparison_;
    QLabel* colour_line_ = nullptr;
    QLabel* best_ = nullptr;
    QTreeWidget* nearest_ = nullptr;
};

}  // namespace velquor::app
