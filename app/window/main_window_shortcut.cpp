// Ctrl+Alt+C from anywhere on the desktop starts the eyedropper, as its button does; where
// another program holds the key, the button's tooltip says so once and the button still works.
#include <QPushButton>

#include "app/platform/global_shortcut.h"
#include "app/window/main_window.h"

namespace velquor::app {

void MainWindow::create_shortcut_access() {
    auto* shortcut = new GlobalShortcut(*this);
    connect(shortcut, &GlobalShortcut::activated, this, &MainWindow::buttonCaptureClick);
    auto* button = findChild<QPushButton*>(QStringLiteral("buttonCapture"));
    switch (shortcut->state()) {
        case GlobalShortcut::State::held:
            button->setToolTip(
                QStringLiteral("从屏幕取色（%1，在任何程序中都可用）").arg(global_shortcut_text()));
            break;
        case GlobalShortcut::State::taken:
            button->setToolTip(QStringLiteral("从屏幕取色（%1 已被其他程序占用，请单击此按钮取色）")
                                   .arg(global_shortcut_text()));
            break;
        case GlobalShortcut::State::unsupported:
            break;  // no such key on this desktop: the button alone, as before
    }
}

}  // namespace velquor::app
