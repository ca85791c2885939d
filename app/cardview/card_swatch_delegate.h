// Draws one colour of the card view: a swatch painted in the colour, with its name and "R, G, B"
// on it in a colour legible there, as the result cells have it; the current one framed. A family's
// heading takes a line of its own.
#pragma once

#include <QSize>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace velquor::app {

class CardViewModel;

class CardSwatchDelegate : public QStyledItemDelegate {
  public:
    static constexpr QSize kSwatch{132, 56};
    static constexpr int kHeadingHeight = 30;

    // `view` shows the swatches: a heading is as wide as its rows.
    CardSwatchDelegate(const CardViewModel& model, QAbstractItemView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override;

  private:
    void paint_heading(QPainter& painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const;

    const CardViewModel& model_;
    const QAbstractItemView& view_;
};

}  // namespace velquor::app
