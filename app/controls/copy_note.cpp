#include "app/controls/copy_note.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace velquor::app {
namespace {

class NoteAccessible : public QAccessibleWidget {
  public:
    explicit NoteAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QAccessibleInterface* note_factory(const QString&, QObject* object) {
    if (qobject_cast<CopyNote*>(object) == nullptr) return nullptr;
    return new NoteAccessible(static_cast<QWidget*>(object));
}

// Tabs and line breaks (a whole line's parts) shown as blanks.
QString one_line(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text.trimmed();
}

}  // namespace

QString copy_note_text(const QString& copied) {
    return QStringLiteral("已复制：") + one_line(copied);
}

CopyNote::CopyNote(QWidget* window) : QLabel(window) {
    static const bool installed = [] {
        QAccessible::installFactory(note_factory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("copy_note"));
    // Dark, so that it is not taken for a tooltip, which is pale on most platforms.
    setStyleSheet(QStringLiteral(
        "QLabel { background-color: #2F2F2F; color: #FFFFFF; border: none; padding: 2px 5px; }"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    timer_.setSingleShot(true);
    timer_.setInterval(kCopyNoteTime);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void CopyNote::show_for(const QRect& at, const QString& copied) {
    const QString line = one_line(copied);
    const QString shown =
        QFontMetrics(font()).elidedText(line, Qt::ElideMiddle, kCopyNoteTextWidth);
    // Hidden first, so that a replaced note is shown, and spoken, anew.
    hide();
    setText(copy_note_text(shown));
    // Spoken whole.
    setAccessibleName(copy_note_text(line));
    adjustSize();
    const QWidget* window = parentWidget();
    const int x = std::clamp(at.center().x() - width() / 2, 0, window->width() - width());
    const int y = std::clamp(at.bottom() - height() / 2, 0, window->height() - height());
    move(x, y);
    raise();
    show();
    timer_.start();
}

}  // namespace velquor::app
