// The one road of a copy in every window: the text on the clipboard, and the "已复制：…" note
// by what it was copied from, spoken by screen readers.
#pragma once

#include <functional>
#include <memory>

#include <QRect>
#include <QString>

class QMenu;
class QWidget;

namespace velquor {
struct NamedColour;
}

namespace velquor::app {

class ClipboardService;
class CopyNote;

class Copier {
  public:
    // Copies to `clipboard` with the notes in `window`, whose child they are.
    Copier(std::shared_ptr<ClipboardService> clipboard, QWidget& window);

    // Copies `text` with its note over the lower edge of `anchor`, a child of the window.
    void copy(const QString& text, const QWidget& anchor);
    // The same over `anchor`, a rectangle in the window's coordinates.
    void copy(const QString& text, const QRect& anchor);

  private:
    std::shared_ptr<ClipboardService> clipboard_;
    QWidget& window_;
    CopyNote* note_ = nullptr;  // made at the first copy, owned by the window
};

// Adds an item to `menu` for each copy format offered for `colour` (those of a name only where
// `named`), each handing its text to `copy` when chosen.
void add_copy_items(QMenu& menu, const NamedColour& colour, bool named,
                    const std::function<void(const QString&)>& copy);

}  // namespace velquor::app
