#include "app/cardview/card_swatch_delegate.h"

#include <QPainter>

#include "app/cardview/card_view_model.h"
#include "app/controls/contrast.h"

namespace velquor::app {
namespace {

QColor qcolor(Colour8 c) { return QColor(c.r, c.g, c.b); }

}  // namespace

void CardSwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const CardViewEntry& shown = model_.entry(index.row());
    const QRect cell = option.rect.adjusted(2, 2, -2, -2);
    painter->save();
    painter->fillRect(cell, qcolor(shown.fill));
    painter->setPen(QColor(0xA0, 0xA0, 0xA0));
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    const Colour8 ink = black_or_white_on(shown.fill);
    painter->setPen(qcolor(ink));
    QFont font = option.font;
    font.setBold(true);
    painter->setFont(font);
    const QString text = QString::fromStdString(shown.name) + QLatin1Char('\n') +
                         QStringLiteral("(") + QString::fromStdString(shown.value) +
                         QStringLiteral(")");
    painter->drawText(cell.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
    // A colour the last run of "确定" found: a corner in the text's colour.
    if (model_.marked(index.row())) {
        const QPoint corner = cell.topRight() + QPoint(1, 0);
        const QPoint corner_points[] = {corner, corner + QPoint(-12, 0), corner + QPoint(0, 12)};
        painter->setPen(Qt::NoPen);
        painter->setBrush(qcolor(ink));
        painter->drawPolygon(corner_points, 3);
    }
    // The current colour: a frame in the text's colour.
    if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
        painter->setPen(QPen(qcolor(ink), 2));
        painter->drawRect(cell.adjusted(2, 2, -2, -2));
    }
    painter->restore();
}

}  // namespace velquor::app
