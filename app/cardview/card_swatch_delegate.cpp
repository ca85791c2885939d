#include "app/cardview/card_swatch_delegate.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>

#include "app/cardview/card_view_model.h"
#include "app/controls/contrast.h"
#include "match/cell_text.h"

namespace velquor::app {
namespace {

QColor qcolor(Colour8 c) { return QColor(c.r, c.g, c.b); }

int wrapped_height(const QString& text, const QFontMetrics& metrics, const QRect& box) {
    return metrics.boundingRect(box, Qt::AlignHCenter | Qt::TextWordWrap, text).height();
}

// `name` as it fits in `box` above a line for the value: a name too long for that is cut short
// with "…" (the tooltip has it whole), so that the value always shows.
QString name_above_value(const QString& name, const QFontMetrics& metrics, const QRect& box) {
    const int room = box.height() - metrics.height();
    const int step = std::max(1, box.width() / 8);
    QString shown = name;
    for (int width = box.width() * 2; wrapped_height(shown, metrics, box) > room && width > 0;
         width -= step)
        shown = metrics.elidedText(name, Qt::ElideRight, width);
    return shown;
}

}  // namespace

CardSwatchDelegate::CardSwatchDelegate(const CardViewModel& model, QAbstractItemView& view)
    : QStyledItemDelegate(&view), model_(model), view_(view) {}

QSize CardSwatchDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    if (!model_.heading(index.row())) return kSwatch;
    // Wide enough that no swatch fits beside it, narrow enough for the rows whether or not the
    // scroll bar is there: the view lays its rows out a scroll bar's width short of the viewport.
    return {std::max(kSwatch.width(), view_.viewport()->width() - kSwatch.width() / 2),
            kHeadingHeight};
}

void CardSwatchDelegate::paint_heading(QPainter& painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const QRect line = option.rect.adjusted(4, 0, 0, 0);
    // In the view's own colours: a heading cannot be chosen, which would grey it as disabled.
    const QPalette& palette = view_.palette();
    painter.setPen(palette.color(QPalette::Active, QPalette::WindowText));
    QFont font = option.font;
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(line.adjusted(0, 0, 0, -2), Qt::AlignLeft | Qt::AlignBottom,
                     index.data(Qt::DisplayRole).toString());
    painter.setPen(palette.color(QPalette::Active, QPalette::Mid));
    painter.drawLine(line.bottomLeft(), line.bottomRight());
}

void CardSwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    if (model_.heading(index.row())) {
        painter->save();
        paint_heading(*painter, option, index);
        painter->restore();
        return;
    }
    const NamedColour& shown = model_.entry(index.row());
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
    // The name (wrapped where it is long) over "(R, G, B)", the two centred together. Drawn
    // apart: in one text the digits would take the font of a kana name before them.
    const QString value = QStringLiteral("(") +
                          QString::fromStdString(value_text(shown.value, ", ")) +
                          QStringLiteral(")");
    const QRect box = cell.adjusted(4, 2, -4, -2);
    const QFontMetrics metrics(font);
    const QString name = name_above_value(QString::fromStdString(shown.name), metrics, box);
    const int name_height = wrapped_height(name, metrics, box);
    const int top = box.top() + (box.height() - name_height - metrics.height()) / 2;
    painter->drawText(QRect(box.left(), top, box.width(), name_height),
                      Qt::AlignHCenter | Qt::TextWordWrap, name);
    painter->drawText(QRect(box.left(), top + name_height, box.width(), metrics.height()),
                      Qt::AlignHCenter, value);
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
        // A frame only: the corner's brush would fill it, hiding the marked swatch it frames.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(qcolor(ink), 2));
        painter->drawRect(cell.adjusted(2, 2, -2, -2));
    }
    painter->restore();
}

}  // namespace velquor::app
