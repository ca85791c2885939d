// The card view's list: a card's colours in the order chosen, filtered by name as the user types.
// One model for the whole card, drawn by a delegate: no widget for each colour.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractListModel>
#include <QString>

#include "match/card_view.h"

namespace velquor::app {

class CardViewModel : public QAbstractListModel {
  public:
    enum class Order { by_family, as_card };

    explicit CardViewModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void set_card(CardViewCard card);
    // A card shared with whoever read it; not copied.
    void set_card(std::shared_ptr<const CardViewCard> card);
    void set_order(Order order);
    // Keeps the colours whose name holds `query`, full and half width alike.
    void set_filter(const QString& query);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The colours a run found, each by its name and fill: marked wherever they are shown.
    void set_marked(const std::vector<std::pair<std::string, Colour8>>& colours);
    bool marked(int row) const;

    // The colour shown at `row`.
    const NamedColour& entry(int row) const;
    // The row that shows the colour of `fill` named `name`, or -1 where it is not shown.
    int row_of(const QString& name, Colour8 fill) const;
    std::size_t total() const { return card_->entries.size(); }
    std::size_t shown() const { return rows_.size(); }
    std::size_t merged() const { return card_->merged; }

  private:
    void rebuild();

    std::shared_ptr<const CardViewCard> card_ = std::make_shared<const CardViewCard>();
    Order order_ = Order::by_family;
    std::string filter_;
    std::vector<std::size_t> rows_;  // positions in card_.entries, as shown
    std::vector<std::pair<std::string, Colour8>> marks_;
    std::vector<bool> marked_;  // by position in card_.entries
};

}  // namespace velquor::app
