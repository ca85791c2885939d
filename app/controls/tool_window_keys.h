// The keys that close a tool window of the program, as they close other tool windows: Esc,
// Ctrl+W and the platform's own close key.
#pragma once

class QWidget;

namespace velquor::app {

// `window` closes on those keys from now on.
void close_on_tool_window_keys(QWidget& window);

}  // namespace velquor::app
