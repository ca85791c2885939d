/*
 * Draws a heart from curves scaled to the requested size and wraps it, at the default size, as a
 * mouse cursor.
 */
#include "app/controls/heart_cursor.h"

#include <QPainter>
#include <QPainterPath>

namespace velquor::app {

QPixmap heart_pixmap(int size) {
    QPixmap pixmap(size, size);
    // A new pixmap's pixels are undefined, so the area around the heart must be cleared.
    pixmap.fill(Qt::transparent);
    const qreal s = size;
    // Two lobes meeting in a notch at the top and a point at the bottom.
    QPainterPath heart;
    heart.moveTo(s * 0.5, s * 0.93);
    heart.cubicTo(s * 0.10, s * 0.62, s * 0.02, s * 0.38, s * 0.10, s * 0.22);
    heart.cubicTo(s * 0.20, s * 0.04, s * 0.44, s * 0.06, s * 0.5, s * 0.27);
    heart.cubicTo(s * 0.56, s * 0.06, s * 0.80, s * 0.04, s * 0.90, s * 0.22);
    heart.cubicTo(s * 0.98, s * 0.38, s * 0.90, s * 0.62, s * 0.5, s * 0.93);
    heart.closeSubpath();

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline scales with the heart, 2 pixels at size 32, but is held at 1 pixel below size
    // 16.
    painter.setPen(QPen(QColor(60, 0, 0), qMax<qreal>(1.0, s / 16)));
    painter.setBrush(QColor(220, 20, 60));
    painter.drawPath(heart);
    return pixmap;
}

QCursor heart_cursor() {
    const QPixmap pixmap = heart_pixmap();
    return QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
}

}  // namespace velquor::app
