/*
 * Routes F1 and a right-click on the button to one window-owned action, whose trigger runs the
 * callback.
 */
#include "app/instructions/guide_access.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace velquor::app {

void add_guide_access(QWidget& window, QPushButton& instructions_button,
                      std::function<void()> open_guide) {
    // One action for both, so that the menu shows its key.
    auto* guide = new QAction(QStringLiteral("完整使用说明"), &window);
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    guide->setShortcutContext(Qt::WindowShortcut);
    // The shortcut needs a widget holding its action; the menu exists only while open.
    window.addAction(guide);
    QObject::connect(guide, &QAction::triggered, &window, std::move(open_guide));

    // Without this policy the button never emits customContextMenuRequested.
    instructions_button.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&instructions_button, &QWidget::customContextMenuRequested, &window,
                     [guide, &instructions_button](const QPoint& at) {
                         auto* menu = new QMenu(&instructions_button);
                         // popup() returns at once, so the menu frees itself on closing; the
                         // action, the window's child, outlives it.
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->addAction(guide);
                         menu->popup(instructions_button.mapToGlobal(at));
                     });
}

}  // namespace velquor::app
