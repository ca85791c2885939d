#include "app/controls/sizing.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace velquor::app {

int character_width(const QFont& font, int characters) {
    return characters * QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
}

int line_height(const QFont& font, int lines) { return lines * QFontMetrics(font).lineSpacing(); }

QSize framed_text_size(const QFont& font, int characters, int lines, int frame) {
    return {character_width(font, characters) + 2 * frame, line_height(font, lines) + 2 * frame};
}

QSize line_edit_size(const QLineEdit& field, int characters) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = field.textMargins();
    constexpr int inner_margin = 1;  // the gap QLineEdit keeps on each side of its text
    const QSize text(
        character_width(field.font(), characters) + 2 * inner_margin + margins.left() +
            margins.right(),
        QFontMetrics(field.font()).height() + 2 * inner_margin + margins.top() + margins.bottom());
    // The width is the text's and the frame's alone: Windows' themed styles size a line edit as
    // they size a combo box, with room for an arrow button (23 px or more) that a line edit does
    // not have, which would push each number field over the label of the next.
    const QSize styled =
        field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &field);
    return {text.width() + 2 * option.lineWidth, styled.height()};
}

QSize combo_box_size(const QComboBox& combo, int characters) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QSize text(character_width(combo.font(), characters),
                     QFontMetrics(combo.font()).height());
    return combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &combo);
}

int drawn_text_width(const QFont& font, const QString& text, qreal device_pixel_ratio) {
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(text);
    // Room for ink past the advance on either side; drawn as a label draws it, from the left
    // edge of its box, dark on an opaque light ground.
    const QSizeF room(advance + 2 * metrics.height(), metrics.height());
    QImage canvas((room * device_pixel_ratio).toSize() + QSize(1, 1), QImage::Format_RGB32);
    canvas.setDevicePixelRatio(device_pixel_ratio);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(QPointF(0, 0), room), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    int ink_end = 0;  // device pixels
    for (int x = canvas.width() - 1; x >= 0 && ink_end == 0; --x)
        for (int y = 0; y < canvas.height(); ++y)
            if ((canvas.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ink_end = x + 1;
                break;
            }
    return static_cast<int>(std::ceil(std::max(advance, ink_end / device_pixel_ratio)));
}

}  // namespace velquor::app
