/*
 * Draws a result cell's text centred and as large as its width allows, and composes the cell's
 * tooltip. On each paint, fit_cell_text picks the font size and shortens lines if it must, and
 * paintEvent then places the lines, with an outline around the glyphs when text_outline gives one
 * for the text and background colours. Nothing is kept between paints, so a new text, font,
 * palette or size needs no cached layout cleared.
 */
#include "app/result_cell.h"

#include <algorithm>
#include <optional>

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/accessibility.h"
#include "match/contrast.h"

namespace velquor::app {
namespace {

// The room a plain label leaves around its text (its border and padding), on every side.
constexpr int kPadding = 2;
// The outline's pen: half of it lies outside the glyph, one pixel wide.
constexpr double kOutlinePen = 2.0;
constexpr double kPointStep = 0.5;

Rgb8 rgb8(const QColor& colour) { return {colour.red(), colour.green(), colour.blue()}; }

// Every line has to fit, so the widest decides. Only the width is checked, not the height.
bool fits(const QFontMetricsF& metrics, const QStringList& lines, qreal width) {
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > width) return false;
    return true;
}

}  // namespace

// Tries sizes downwards and takes the first that fits, which is the largest: a 9 point font is
// tried at 9, then 8.5, then 8, as long as the size is above kSmallestCellPoints.
FittedText fit_cell_text(const QString& text, const QFont& font, QSize box) {
    FittedText fitted{font, text.split(QLatin1Char('\n'))};
    const qreal width = box.width();
    for (double points = font.pointSizeF(); points > kSmallestCellPoints; points -= kPointStep) {
        fitted.font.setPointSizeF(points);
        if (fits(QFontMetricsF(fitted.font), fitted.lines, width)) return fitted;
    }
    // min() keeps a font that was already smaller than the limit from being enlarged.
    fitted.font.setPointSizeF(std::min(font.pointSizeF(), kSmallestCellPoints));
    const QFontMetricsF metrics(fitted.font);
    // At the last size, only lines still too wide are cut, in the middle, so that their beginning
    // and end stay readable.
    for (QString& line : fitted.lines)
        if (metrics.horizontalAdvance(line) > width)
            line = metrics.elidedText(line, Qt::ElideMiddle, width);
    return fitted;
}

// A cell of 100 by 40 pixels leaves 96 by 36 for the text.
QSize ResultCell::text_box() const { return size() - QSize(2 * kPadding, 2 * kPadding); }

void ResultCell::paintEvent(QPaintEvent*) {
    const FittedText fitted = fit_cell_text(text(), font(), text_box());
    const QFontMetricsF metrics(fitted.font);
    const QColor text_colour = palette().color(QPalette::WindowText);
    const std::optional<Rgb8> outline =
        text_outline(rgb8(text_colour), rgb8(palette().color(QPalette::Window)));

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fitted.font);
    painter.setPen(text_colour);
    const qreal line_height = metrics.lineSpacing();
    // Centres the block of lines: two lines of 16 in a height of 40 leave 8, so the first starts 4
    // from the top, and its baseline lies one ascent lower.
    qreal baseline = (height() - line_height * fitted.lines.size()) / 2 + metrics.ascent();
    for (const QString& line : fitted.lines) {
        const QPointF start((width() - metrics.horizontalAdvance(line)) / 2, baseline);
        if (outline) {
            QPainterPath glyphs;
            glyphs.addText(start, fitted.font, line);
            const QColor outline_colour((*outline)[0], (*outline)[1], (*outline)[2]);
            // Stroked before filling, so the fill covers the inner half of the pen and the letters
            // keep their full weight.
            painter.strokePath(glyphs, QPen(outline_colour, kOutlinePen, Qt::SolidLine,
                                            Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(glyphs, text_colour);
        } else {
            painter.drawText(start, line);
        }
        baseline += line_height;
    }
}

QString result_tooltip(const QString& cell_text, const QString& colour_text, std::string_view mode,
                       int slot, const QString& card_name) {
    // Split at the last break, so a name that itself runs over several lines stays whole.
    const qsizetype last_break = cell_text.lastIndexOf(QLatin1Char('\n'));
    const QString name = cell_text.left(last_break);
    QString components = cell_text.mid(last_break + 1);
    // The brackets go only as a pair: "(200, 100, 50)" becomes "200, 100, 50".
    if (components.startsWith(QLatin1Char('(')) && components.endsWith(QLatin1Char(')')))
        components = components.mid(1, components.size() - 2);
    return name + QLatin1Char('\n') + components + QLatin1Char('\n') + colour_text +
           QLatin1Char('\n') + result_cell_rank_text(mode, slot) + QLatin1Char('\n') +
           QStringLiteral("色卡：") + card_name;
}

}  // namespace velquor::app
