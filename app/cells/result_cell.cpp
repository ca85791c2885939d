/*
 * Fits and draws the text of a result cell and turns keys, the context menu and double-clicks into
 * signals. The held result decides what the cell can do: show_result fills it and drop_result
 * empties it, and without one there is no menu, nothing to copy and no dimming. The fit is worked
 * out at each paint from the cell's own font and is never stored, so a new text or size needs no
 * further call.
 */
#include "app/cells/result_cell.h"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "app/controls/contrast.h"
#include "app/controls/copier.h"
#include "app/controls/qt_colour.h"

namespace velquor::app {
namespace {

// The room a plain label leaves around its text (its border and padding), on every side.
constexpr int kPadding = 2;
constexpr double kPointStep = 0.5;
// A stale cell is seen through this much of the window's colour.
constexpr int kDimAlpha = 150;

// Only the width is tested: the height of the lines together is not part of the fit.
bool fits(const QFontMetricsF& metrics, const QStringList& lines, qreal width) {
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > width) return false;
    return true;
}

}  // namespace

FittedText fit_cell_text(const QString& text, const QFont& font, QSize box) {
    FittedText fitted{font, text.split(QLatin1Char('\n'))};
    const qreal width = box.width();
    // The smallest size itself is left to the code after the loop, where eliding is allowed. From
    // 10 pt the sizes tried here are 10, 9.5 and so on down to 7.5, and then 7 below.
    for (double points = font.pointSizeF(); points > kSmallestCellPoints; points -= kPointStep) {
        fitted.font.setPointSizeF(points);
        if (fits(QFontMetricsF(fitted.font), fitted.lines, width)) return fitted;
    }
    // The minimum keeps a font that starts under 7 pt at its own size: 6 pt skips the loop and
    // stays 6 rather than growing to 7.
    fitted.font.setPointSizeF(std::min(font.pointSizeF(), kSmallestCellPoints));
    const QFontMetricsF metrics(fitted.font);
    for (QString& line : fitted.lines)
        if (metrics.horizontalAdvance(line) > width)
            line = metrics.elidedText(line, Qt::ElideMiddle, width);
    return fitted;
}

QSize ResultCell::text_box() const { return size() - QSize(2 * kPadding, 2 * kPadding); }

// Sets anew all that drop_result and set_stale change, so a cell can pass from a hint, a dash or a
// dimmed result to a fresh one with no clearing step between.
void ResultCell::show_result(const ShownResult& result, const QFont& font) {
    set_spoken_suffix(QString());
    setText(shown_text(result));
    set_background(background_text(result));
    set_foreground(foreground_text(result));
    setFont(font);
    result_ = result;
    stale_ = false;
    setToolTip(result_tooltip(result, false));
    // Heard after the cell's name: how its colour looks, in plain words.
    setAccessibleDescription(colour_words_of(result));
    setFocusPolicy(Qt::StrongFocus);
    update();
}

void ResultCell::show_hint() {
    drop_result();
    restore_start_look();
}

void ResultCell::show_dash(const QString& why) {
    drop_result();
    // The start look goes on first, as it brings back the hint's text; the dash has to be set over
    // it.
    restore_start_look();
    setText(QString::fromUtf8(kNoColourDash));
    setToolTip(why);
}

void ResultCell::drop_result() {
    result_.reset();
    setAccessibleDescription(QString());
    stale_ = false;
    set_spoken_suffix(QString());
    // The focus is handed on while the cell can still have it. Setting Qt::NoFocus does not take
    // away a focus already held, so keys would go on reaching an empty cell.
    if (hasFocus()) focusNextChild();
    setFocusPolicy(Qt::NoFocus);
    update();
}

void ResultCell::set_stale(bool stale) {
    // An unchanged flag ends here, so the rows can call this for each result on every change of
    // colour without remaking tooltips.
    if (!result_ || stale == stale_) return;
    stale_ = stale;
    setToolTip(result_tooltip(*result_, stale_));
    set_spoken_suffix(stale_ ? QString::fromUtf8(kStaleSpokenSuffix) : QString());
    update();
}

QMenu* ResultCell::create_menu() {
    if (!result_) return nullptr;
    auto* menu = new QMenu(this);
    // The actions work on copies: the menu may still be open when the cell is given another result
    // or loses its own, and a choice must then mean the colour the menu was opened for.
    const ShownResult result = *result_;
    add_copy_items(*menu, result.found, true,
                   [this](const QString& text) { emit copyRequested(text); });
    const Colour8 fill = result.found.fill;
    connect(menu->addAction(QStringLiteral("设为当前颜色")), &QAction::triggered, this,
            [this, fill] { emit makeCurrentRequested(fill); });
    const QString name = QString::fromStdString(result.found.name);
    connect(menu->addAction(QStringLiteral("在色卡中查看")), &QAction::triggered, this,
            [this, name, fill] { emit showInCardRequested(name, fill); });
    connect(menu->addAction(QStringLiteral("在所有色卡中比较")), &QAction::triggered, this,
            &ResultCell::compareRequested);
    connect(menu->addAction(QStringLiteral("加入记录")), &QAction::triggered, this,
            [this, result] { emit recordRequested(result.found, result.card_name); });
    return menu;
}

void ResultCell::open_menu_at(const QPoint& global_position) {
    QMenu* menu = create_menu();
    if (!menu) return;
    // popup() returns at once, so the menu has to outlive this call; it goes when it closes, or
    // with the cell that is its parent.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global_position);
}

void ResultCell::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu opens over the cell rather than at the mouse pointer.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                  : mapToGlobal(rect().center());
    open_menu_at(at);
    // Accepted even where no menu opened, so a right click on a hint does not pass on to the
    // window.
    event->accept();
}

void ResultCell::keyPressEvent(QKeyEvent* event) {
    if (result_ && event->matches(QKeySequence::Copy)) {
        emit copyRequested(copy_text_of(kCopyKeyFormat, result_->found));
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        open_menu_at(mapToGlobal(rect().center()));
        return;
    }
    ColourLabel::keyPressEvent(event);
}

void ResultCell::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!result_ || event->button() != Qt::LeftButton)
        return ColourLabel::mouseDoubleClickEvent(event);
    emit copyRequested(copy_text_of(kDoubleClickFormat, result_->found));
}

void ResultCell::paintEvent(QPaintEvent*) {
    const FittedText fitted = fit_cell_text(text(), font(), text_box());
    const QFontMetricsF metrics(fitted.font);
    // Used for the drawing alone: foreground() still gives the colour text that was set.
    const Colour8 drawn = legible_text_colour(colour8_of(palette().color(QPalette::WindowText)),
                                              colour8_of(palette().color(QPalette::Window)));

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fitted.font);
    painter.setPen(qcolor_of(drawn));
    const qreal line_height = metrics.lineSpacing();
    // Half the room left over goes above the lines, and the ascent is added because drawText takes
    // a baseline. In a cell 40 high with two lines of 16 and an ascent of 13, the baselines are at
    // (40 - 32) / 2 + 13 = 17 and at 33.
    qreal baseline = (height() - line_height * fitted.lines.size()) / 2 + metrics.ascent();
    for (const QString& line : fitted.lines) {
        painter.drawText(QPointF((width() - metrics.horizontalAdvance(line)) / 2, baseline), line);
        baseline += line_height;
    }
    // Painted after the text, so that text and background fade together, and before the frame,
    // which keeps its strength. At 150 of 255 the veil makes about 59 % of what is seen: black
    // under a white veil becomes a grey of 150.
    if (stale_) {
        QColor veil =
            parentWidget() ? parentWidget()->palette().color(QPalette::Window) : QColor(Qt::white);
        veil.setAlpha(kDimAlpha);
        painter.fillRect(rect(), veil);
    }
    paint_frame(painter);
}

}  // namespace velquor::app
