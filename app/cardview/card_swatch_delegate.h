// Draws one colour of the card view: a swatch painted in the colour, with its name and "R, G, B"
// on it in a colour legible there, as the result cells have it; the current one framed.
#pragma once

#include <QSize>
#include <QStyledItemDelegate>

namespace velquor::app {

class CardViewModel;

class CardSwatchDelegate : public QStyledItemDelegate {
  public:
    static constexpr QSize kSwatch{132, 56};

    CardSwatchDelegate(const CardViewModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return kSwatch;
    }

  private:
    const CardViewModel& model_;
};

}  // namespace velquor::app
