// The ways from the main window to the full user guide: F1 anywhere in the window, and
// "完整使用说明" in the context menu of the "说明" button, whose click still opens the
// instructions window.
#pragma once

#include <functional>

class QPushButton;
class QWidget;

namespace velquor::app {

// Both ways call `open_guide`.
void add_guide_access(QWidget& window, QPushButton& instructions_button,
                      std::function<void()> open_guide);

}  // namespace velquor::app
