#include "app/controls/card_selector.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace velquor::app {

CardSelector::CardSelector(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // typed text stays as typed: no completion from the entries
    setMaxVisibleItems(max_visible_rows);
    // Leaving the field or pressing Return with text equal to an entry must not choose that
    // entry: only the list chooses.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, &CardSelector::entryChosen);
}

void CardSelector::set_post_command(std::function<void()> post_command) {
    post_command_ = std::move(post_command);
}

void CardSelector::set_entries(const QStringList& new_entries) {
    const QString text = currentText();
    {
        const QSignalBlocker blocker(this);
        clear();
        addItems(new_entries);
        // The entry equal to the text is the one the list marks; with none, none is marked.
        setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    setEditText(text);
}

QStringList CardSelector::entries() const {
    QStringList list;
    for (int i = 0; i < count(); ++i) list.append(itemText(i));
    return list;
}

void CardSelector::showPopup() {
    if (post_command_) post_command_();
    QComboBox::showPopup();
}

void CardSelector::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pressed();
    QComboBox::mousePressEvent(event);
}

void CardSelector::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Down:
            // Down opens the list rather than stepping through entries the user cannot see.
            showPopup();
            event->accept();
            return;
        case Qt::Key_Up:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            event->accept();
            return;
        default:
            QComboBox::keyPressEvent(event);
    }
}

bool CardSelector::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit pressed();
    if (watched == lineEdit() && event->type() == QEvent::ContextMenu) {
        // The text's own menu, and under it the card's whole view.
        QMenu* menu = lineEdit()->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        connect(menu->addAction(QStringLiteral("查看色卡")), &QAction::triggered, this,
                &CardSelector::cardViewRequested);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace velquor::app
