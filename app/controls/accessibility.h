// What screen readers and keyboard users get from the main window beyond the visible texts:
// spoken names for the controls that show only a picture or a colour and for the result cells,
// whose text alone does not say which row and rank they hold; the tab order; activation of
// buttons by Enter as well as Space.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <QString>

#include "core/colour8.h"

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace velquor::app {

// "当前颜色 #C86432，R 200 G 100 B 50": the swatch's colour text exactly as set (upper or lower
// case) and the components of the colour it names.
QString swatch_spoken_name(const QString& colour_text, Colour8 colour);

// "RGB 模式 第 1 近": the row and rank of the result cell at `slot` of the row headed `header`
// ("RGB\n模式", UTF-8).
QString result_cell_rank_text(std::string_view header, int slot);

// "RGB 模式 第 1 近：", the start of the spoken name of the result cell at `slot` (1 to 3) of the
// row headed `header`; the cell's text follows it (see ColourLabel::set_spoken_prefix).
QString result_cell_spoken_prefix(std::string_view header, int slot);

// A label's text as one spoken line: its line breaks become blanks.
QString spoken_line(const QString& text);

// Gives `widget` the accessible name `name` unless it has it already. Qt announces each new
// name to screen readers with a NameChanged event; an unchanged name is not announced again.
void set_spoken_name(QWidget& widget, const QString& name);

// Tab moves through `widgets` in this order, and Shift+Tab back.
void chain_tab_order(const std::vector<QWidget*>& widgets);

// Return or the keypad's Enter.
bool is_enter_key(const QKeyEvent& event);
// Space, Return or the keypad's Enter: the keys that press a focused control.
bool is_press_key(const QKeyEvent& event);

// Assistive technologies see `widget` as a button whose press action runs `press` (queued, so
// that a dialog it opens does not hold up the technology's request). Call before anything has
// asked for the widget's accessible interface.
void expose_as_button(QWidget& widget, std::function<void()> press);

// Enter clicks `button` as Space already does; the button keeps its look (no default-button
// frame, as QPushButton's autoDefault would draw in some styles).
void click_on_enter(QAbstractButton& button);

}  // namespace velquor::app
