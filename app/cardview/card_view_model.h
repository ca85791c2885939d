// The card view's list: a card's colours in the order chosen, filtered by name as the user types,
// in the families' order each family after a heading row. One model for the whole card, drawn by
// a delegate: no widget for each colour.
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
    // A heading is neither selected nor taken, and the arrow keys pass over it.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Whether `row` heads a family rather than shows a colour.
    bool heading(int row) const;
    // The row of the `n`th colour shown, in the order shown.
    int swatch_row(std::size_t n) const { return swatch_rows_[n]; }

    // The colours a run found, each by its name and fill: marked wherever they are shown.
    void set_marked(const std::vector<std::pair<std::string, Colour8>>& colours);
    bool marked(int row) const;

    // The colour shown at `row`, a row that is not a heading.
    const NamedColour& entry(int row) const;
    // The row that shows the colour of `fill` named `name`, or -1 where it is not shown.
    int row_of(const QString& name, Colour8 fill) const;
    std::size_t total() const { return card_->entries.size(); }
    std::size_t shown() const { return swatch_rows_.size(); }  // colours, without headings
    std::size_t merged() const { return card_->merged; }

  private:
    void rebuild();

    std::shared_ptr<const CardViewCard> card_ = std::make_shared<const CardViewCard>();
    Order order_ = Order::by_family;
    std::string filter_;
    struct Row {
        std::size_t entry;  // position in card_.entries; kHeading for a family's heading
        int family;         // the family headed or shown (-1 in the card's own order)
    };
    static constexpr std::size_t kHeading = static_cast<std::size_t>(-1);

    std::vector<Row> rows_;  // as shown
    std::vector<int> swatch_rows_;
    std::vector<std::pair<std::string, Colour8>> marks_;
    std::vector<bool> marked_;  // by position in card_.entries
};

}  // namespace velquor::app
