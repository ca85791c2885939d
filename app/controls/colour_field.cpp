/*
 * Keeps a line edit's red frame and hint in step with its text, and reports a paste instead of
 * inserting it. Each text change goes through check_text, whose flag paintEvent reads to draw the
 * frame over the finished field.
 */
#include "app/controls/colour_field.h"

#include <cmath>
#include <optional>
#include <string_view>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "core/text/number_parsing.h"

namespace velquor::app {
namespace {

const QColor kFlagRed(0xD0, 0x21, 0x21);
constexpr int kFlagPen = 2;

}  // namespace

bool is_colour_component(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::optional<double> number =
        parse_decimal_number(std::string_view(utf8.constData(), utf8.size()));
    // The order matters: an unreadable text stops before the number is dereferenced. 255 passes,
    // 256 fails the range, and 12.5 fails because its floor is 12.
    return number && *number >= 0 && *number <= 255 && std::floor(*number) == *number;
}

ColourField::ColourField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    connect(this, &QLineEdit::textChanged, this, &ColourField::check_text);
    // The base constructor set the text before the connection existed, so the starting text is
    // checked by hand.
    check_text(text);
}

void ColourField::check_text(const QString& text) {
    const bool flagged = !is_colour_component(text);
    if (flagged == flagged_) return;
    flagged_ = flagged;
    setToolTip(flagged_ ? QString::fromUtf8(kComponentHint) : QString());
    update();
}

// The standard menu's paste item, known by the shortcut its text ends with; its name is
// translated.
static bool is_paste_item(const QAction& action) {
    return action.text().endsWith(
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText));
}

QMenu* ColourField::create_menu() {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions())
        if (is_paste_item(*action)) {
            // Without this the item would also insert the clipboard text into the field itself.
            disconnect(action, nullptr, this, nullptr);
            connect(action, &QAction::triggered, this, &ColourField::pasteRequested);
        }
    return menu;
}

void ColourField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) emit pasteRequested();
        // Reached by a read-only field too, which swallows the shortcut without a signal.
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ColourField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = create_menu();
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void ColourField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!flagged_) return;
    QPainter painter(this);
    painter.setPen(QPen(kFlagRed, kFlagPen));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so a 2-pixel pen needs an inset of 1 to stay wholly
    // inside the field.
    painter.drawRect(
        QRectF(rect()).adjusted(kFlagPen / 2.0, kFlagPen / 2.0, -kFlagPen / 2.0, -kFlagPen / 2.0));
}

}  // namespace velquor::app
