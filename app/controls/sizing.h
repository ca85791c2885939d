// Sizes given in characters and lines of a control's own font: a width of N characters is N
// times the advance of "0", a height of N lines is N times the line spacing; the control's
// frame comes on top.
#pragma once

#include <QSize>

class QComboBox;
class QFont;
class QLineEdit;
class QString;

namespace velquor::app {

int character_width(const QFont& font, int characters);
int line_height(const QFont& font, int lines);

// A box of `characters` × `lines` of `font` inside a frame of `frame` pixels on every side.
QSize framed_text_size(const QFont& font, int characters, int lines, int frame);

// A single-line field or an editable drop-down list `characters` wide in its own font, with
// the frame, margins and arrow that its style draws around the text.
QSize line_edit_size(const QLineEdit& field, int characters);
QSize combo_box_size(const QComboBox& combo, int characters);

// How wide `text` in `font` is once drawn on a screen of `device_pixel_ratio`: its advance or
// the ink of its glyphs, whichever reaches further. The font's metrics alone can fall short:
// small glyphs hinted at the screen's own size may be drawn wider than their advances say.
int drawn_text_width(const QFont& font, const QString& text, qreal device_pixel_ratio);

}  // namespace velquor::app
