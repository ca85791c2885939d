#include "app/instructions/instructions_window.h"

#include <algorithm>

#include <QImage>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QWidget>

#include "app/controls/sizing.h"
#include "app/instructions/instructions_text.h"
#include "app/platform/app_constants.h"
#include "app/platform/resource_loader.h"
#include "app/platform/resource_path.h"

namespace velquor::app {
namespace {

// The instructions' text area. Its one line is the whole picture, taller than the window, and
// a click puts the text cursor on that line, which Qt then scrolls into view: the view would
// jump to the picture's bottom. Mouse buttons leave the view where the user put it; the wheel
// and the keyboard scroll as ever.
class InstructionsTextArea final : public QTextEdit {
  public:
    using QTextEdit::QTextEdit;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        keeping_view([&] { QTextEdit::mousePressEvent(event); });
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        keeping_view([&] { QTextEdit::mouseMoveEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        keeping_view([&] { QTextEdit::mouseReleaseEvent(event); });
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        keeping_view([&] { QTextEdit::mouseDoubleClickEvent(event); });
    }

  private:
    template <class Handle>
    void keeping_view(Handle&& handle) {
        const int x = horizontalScrollBar()->value();
        const int y = verticalScrollBar()->value();
        handle();
        horizontalScrollBar()->setValue(x);
        verticalScrollBar()->setValue(y);
    }
};

}  // namespace

QWidget* create_instructions_window(QWidget& main_window) {
    auto* n_w = new QWidget(&main_window, Qt::Window);
    n_w->setAttribute(Qt::WA_DeleteOnClose);
    n_w->setWindowTitle(QStringLiteral("使用说明"));
    // The size is the client area's; the position is the frame's, like the main window's.
    n_w->resize(n_w_width, n_w_height);
    n_w->move(main_window.x() + win_width, main_window.y());
    return n_w;
}

void fill_instructions_window(QWidget& n_w, const QString& resource_base) {
    n_w.setWindowIcon(load_icon(resource_path(resource_base, QString::fromUtf8(icon_file))));
    n_w.setFixedSize(n_w_width, n_w_height);
    const QImage instruc_p =
        load_image(resource_path(resource_base, QString::fromUtf8(instructions_picture_file)));

    auto* instruc_text = new InstructionsTextArea(&n_w);
    instruc_text->setObjectName(QStringLiteral("instruc_text"));
    // A screen reader cannot read the picture: it gets the same words as text.
    instruc_text->setAccessibleName(QStringLiteral("使用说明"));
    instruc_text->setAccessibleDescription(QString::fromStdString(instructions::plain_text()));
    instruc_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    instruc_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame =
        instruc_text->frameWidth() + static_cast<int>(instruc_text->document()->documentMargin());
    const QSize wanted = framed_text_size(instruc_text->font(), 41, 60, frame);
    // Packed at the top, centred across: it gets what it asks for, cut to the window.
    const int width = std::min(wanted.width(), n_w_width);
    const int height = std::min(wanted.height(), n_w_height);
    instruc_text->setGeometry((n_w_width - width) / 2, 0, width, height);

    const QUrl name(QStringLiteral("instruc_p"));
    instruc_text->document()->addResource(QTextDocument::ImageResource, name, instruc_p);
    QTextCursor cursor(instruc_text->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertImage(name.toString());
    instruc_text->moveCursor(QTextCursor::Start);
}

}  // namespace velquor::app
