// The instructions window that "说明" opens: the instructions picture in a text area.
#pragma once

#include <QString>

class QWidget;

namespace velquor::app {

// A new top-level window owned by `main_window`, titled "使用说明", 300 × 200 at the main
// window's present x + 400 and y. It closes (and is deleted) with its close button or with the
// main window. Not shown yet.
QWidget* create_instructions_window(QWidget& main_window);

// Gives the window its icon, its fixed size and a text area holding its own copy of the
// instructions picture, in this order. Throws Error where the icon or the picture cannot be
// loaded; what was done before stays done.
void fill_instructions_window(QWidget& n_w, const QString& resource_base);

}  // namespace velquor::app
