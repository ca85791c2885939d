#include "generators/pictures/eyedropper_button.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace velquor::pictures {

QImage eyedropper_button_image(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 30.0, size / 30.0);
    painter.translate(15, 15);
    painter.rotate(45);  // the tube runs from the bulb at the top right to the tip bottom left
    const QColor ink(45, 45, 45);

    // Rubber bulb.
    painter.setPen(QPen(ink, 1.0));
    painter.setBrush(QColor(0x33, 0x33, 0x33));
    painter.drawRoundedRect(QRectF(-3.6, -14.5, 7.2, 7.5), 3.4, 3.4);
    // Collar.
    painter.setBrush(QColor(0x88, 0x88, 0x88));
    painter.drawRect(QRectF(-4.6, -7.2, 9.2, 2.4));
    // Glass tube, half filled with colour, narrowing to the tip.
    QPainterPath tube;
    tube.moveTo(-2.4, -4.8);
    tube.lineTo(2.4, -4.8);
    tube.lineTo(2.4, 6.5);
    tube.lineTo(0.7, 11.5);
    tube.lineTo(-0.7, 11.5);
    tube.lineTo(-2.4, 6.5);
    tube.closeSubpath();
    painter.setBrush(QColor(0xE8, 0xF1, 0xF8));
    painter.drawPath(tube);
    QPainterPath liquid;
    liquid.moveTo(-1.8, 1.5);
    liquid.lineTo(1.8, 1.5);
    liquid.lineTo(1.8, 6.4);
    liquid.lineTo(0.4, 10.8);
    liquid.lineTo(-0.4, 10.8);
    liquid.lineTo(-1.8, 6.4);
    liquid.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE6, 0x3B, 0x2E));
    painter.drawPath(liquid);
    // A drop leaving the tip.
    painter.drawEllipse(QPointF(0, 14.2), 1.3, 1.3);
    return image;
}

}  // namespace velquor::pictures
