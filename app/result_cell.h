// A result cell: a colour label that keeps its lines whole and legible on any background.
// A line too wide for the cell makes the whole text step down in size, to 7 pt at the least;
// a line still too wide there is elided in the middle. Where the text colour is too close to
// the background (below 3:1), the glyphs get a thin black or white outline.
#pragma once

#include <string_view>

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include "app/colour_label.h"

namespace velquor::app {

class ResultCell : public ColourLabel {
    Q_OBJECT
  public:
    using ColourLabel::ColourLabel;

    // The room the text has: the cell less the padding around it.
    QSize text_box() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The smallest point size a cell steps down to.
inline constexpr double kSmallestCellPoints = 7.0;

// How a cell's text is shown in `box`: `font` stepped down in half points from its own size
// until every line fits the width, to kSmallestCellPoints at the least; at that size each line
// still too wide is elided in the middle.
struct FittedText {
    QFont font;
    QStringList lines;
};
FittedText fit_cell_text(const QString& text, const QFont& font, QSize box);

// The tooltip of a filled cell: its whole name, "R, G, B", the colour text, the row and rank
// ("RGB 模式 第 1 近") and the card. `cell_text` is the cell's text: the name, then "(R, G, B)"
// on the last line.
QString result_tooltip(const QString& cell_text, const QString& colour_text, std::string_view mode,
                       int slot, const QString& card_name);

}  // namespace velquor::app
