// A result cell: a colour label that keeps its lines whole and legible on any background, and
// that hands what it holds to the user.
//
// A line too wide for the cell makes the whole text step down in size, to 7 pt at the least; a
// line still too wide there is elided in the middle. The text keeps its own colour where that
// reads (4.5:1 against the cell) and is drawn in black or white elsewhere.
//
// A cell holding a result takes the focus (Tab, after the other controls) and has a context
// menu (right button, the Menu key, Shift+F10) to copy the result or make it the current
// colour; Ctrl+C copies the whole line and a double-click the name. A cell whose result no longer
// answers the current colour and card looks dimmed, and its spoken name says so.
#pragma once

#include <optional>

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include "app/cells/cell_texts.h"
#include "app/controls/colour_label.h"
#include "core/colour8.h"

class QMenu;

namespace velquor::app {

class ResultCell : public ColourLabel {
    Q_OBJECT
  public:
    using ColourLabel::ColourLabel;

    // The room the text has: the cell less the padding around it.
    QSize text_box() const;

    // Shows `result`: its text, colours and the bold cell font, its tooltip; the cell takes the
    // focus and offers its menu from now on.
    void show_result(const ShownResult& result, const QFont& font);
    // Back to the hint the cell showed at start.
    void show_hint();
    // The dash of a run that found too few colours, on white, with `why` as its tooltip.
    void show_dash(const QString& why = QString::fromUtf8(kTooFewColoursTip));

    const std::optional<ShownResult>& result() const { return result_; }

    // Whether the current colour or the active card is no longer the one this cell's result was
    // found for.
    void set_stale(bool stale);
    bool stale() const { return stale_; }

    // The context menu of a cell holding a result, in the order the user sees it; nullptr at a
    // hint or a dash. The caller owns it.
    QMenu* create_menu();

  signals:
    // The user asked to copy `text`.
    void copyRequested(const QString& text);
    // "设为当前颜色": the colour to make current.
    void makeCurrentRequested(Colour8 colour);
    // "在色卡中查看": the card view should show this colour of the card.
    void showInCardRequested(const QString& name, Colour8 colour);
    // "在所有色卡中比较": the comparison over every card should open.
    void compareRequested();
    // "加入记录": the colour of the card named `card` goes into the record.
    void recordRequested(const velquor::NamedColour& colour, const QString& card);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void drop_result();
    void open_menu_at(const QPoint& global_position);

    std::optional<ShownResult> result_;
    bool stale_ = false;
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

}  // namespace velquor::app
