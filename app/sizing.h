// Sizes given in characters and lines of a control's own font: a width of N characters is N
// times the advance of "0", a height of N lines is N times the line spacing; the control's
// frame comes on top.
#pragma once

#include <QSize>

class QComboBox;
class QFont;
class QLineEdit;

namespace velquor::app {

int character_width(const QFont& font, int characters);
int line_height(const QFont& font, int lines);

// A box of `characters` × `lines` of `font` inside a frame of `frame` pixels on every side.
QSize framed_text_size(const QFont& font, int characters, int lines, int frame);

// A single-line field or an editable drop-down list `characters` wide in its own font, with
// the frame, margins and arrow that its style draws around the text.
QSize line_edit_size(const QLineEdit& field, int characters);
QSize combo_box_size(const QComboBox& combo, int characters);

}  // namespace velquor::app
