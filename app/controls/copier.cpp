/*
 * Puts a text on the clipboard with a note of it in the window, and fills menus with the formats a
 * colour can be copied in.
 */
#include "app/controls/copier.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "app/controls/copy_note.h"
#include "app/platform/platform_services.h"
#include "match/copy_formats.h"

namespace velquor::app {

Copier::Copier(std::shared_ptr<ClipboardService> clipboard, QWidget& window)
    : clipboard_(std::move(clipboard)), window_(window) {}

// geometry() is relative to the widget's parent, so the anchor has to be a direct child of the
// window for the note to land on it.
void Copier::copy(const QString& text, const QWidget& anchor) { copy(text, anchor.geometry()); }

void Copier::copy(const QString& text, const QRect& anchor) {
    clipboard_->set_text(text);
    if (!note_) note_ = new CopyNote(&window_);
    note_->show_for(anchor, text);
}

void add_copy_items(QMenu& menu, const NamedColour& colour, bool named,
                    const std::function<void(const QString&)>& copy) {
    for (const CopyFormat& format : kCopyFormats) {
        if (format.needs_name && !named) continue;
        // Built now and captured by value, so the item does not depend on `colour` outliving the
        // menu.
        const QString text = QString::fromStdString(format.text(colour));
        QObject::connect(menu.addAction(QString::fromUtf8(
                             format.label.data(), static_cast<qsizetype>(format.label.size()))),
                         &QAction::triggered, &menu, [copy, text] { copy(text); });
    }
}

}  // namespace velquor::app
