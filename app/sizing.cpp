#include "app/sizing.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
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

}  // namespace velquor::app
