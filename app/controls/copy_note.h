// The small note that tells the user a copy has been made: "已复制：蝶翅蓝", shown by the control
// that was copied from for a moment, whatever the mouse does meanwhile, and spoken by screen
// readers as a notification.
#pragma once

#include <QLabel>
#include <QString>
#include <QTimer>

namespace velquor::app {

// How long the note stays, in milliseconds.
inline constexpr int kCopyNoteTime = 1500;
// The widest the copied text is shown; a longer one is shortened in the middle.
inline constexpr int kCopyNoteTextWidth = 200;

// "已复制：" and the copied text on one line.
QString copy_note_text(const QString& copied);

class CopyNote : public QLabel {
    Q_OBJECT
  public:
    // A child of `window`, hidden until the first copy.
    explicit CopyNote(QWidget* window);

    // Shows the note for `copied` over the lower edge of `anchor` (in the window's coordinates),
    // kept inside the window; a note still showing is replaced and its time starts again.
    void show_for(const QRect& anchor, const QString& copied);

  private:
    QTimer timer_;
};

}  // namespace velquor::app
