/*
 * Puts a PhotoView above a status line and connects the two to the rest of the program. The view's
 * handlers send picks out as the picked signal, aims to the readout, and changes of place or white
 * to update_status, which rebuilds the whole line from current state. The menu and the W key both
 * take the white through take_white_at, which turns an Error into a note on that line. A dropped
 * file's path goes to open_file_; the window itself decodes nothing and is handed the image
 * through show_photo.
 */
#include "app/photo/photo_window.h"

#include <cmath>

#include <QAction>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

#include "app/controls/tool_window_keys.h"
#include "app/photo/photo_view.h"
#include "core/error.h"
#include "eyedropper/loupe.h"
#include "eyedropper/loupe_readout.h"

namespace velquor::app {

PhotoWindow::PhotoWindow(std::function<void(const QString&)> open_file, QWidget* parent)
    : QWidget(parent, Qt::Window), open_file_(std::move(open_file)) {
    setWindowTitle(QStringLiteral("图片取色"));
    setAcceptDrops(true);
    view_ = new PhotoView(this);
    view_->on_pick([this](Colour8 colour) { emit picked(colour); });
    view_->on_aimed([this] {
        // The view can aim before name_with has made a readout.
        if (readout_) readout_->aimed();
    });
    view_->on_placed([this] { update_status(); });
    view_->on_white([this] { update_status(); });
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Built anew for each request, so its enabled entries match the position clicked; it
        // deletes itself on closing.
        QMenu* menu = create_photo_menu(at);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->mapToGlobal(at));
    });
    // W with the pointer over the photo, as "以此为白" in its menu.
    auto* white = new QShortcut(QKeySequence(Qt::Key_W), this);
    // The shortcut belongs to the window, so the pointer's position is looked up when the key is
    // pressed and mapped into the view.
    connect(white, &QShortcut::activated, this,
            [this] { take_white_at(view_->mapFromGlobal(QCursor::pos())); });
    status_ = new QLabel(this);
    status_->setContentsMargins(6, 2, 6, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives the view all spare height; the status line keeps its own.
    layout->addWidget(view_, 1);
    layout->addWidget(status_);
    // Esc and Ctrl+W close it, as they close other tool windows.
    close_on_tool_window_keys(*this);
    resize(960, 680);
}

void PhotoWindow::show_photo(QImage photo, const QString& name) {
    // Set before the view gets the photo: fitting it calls on_placed_, and update_status then
    // reads the name.
    name_ = name;
    setWindowTitle(QStringLiteral("图片取色 - ") + name);
    view_->show_photo(std::move(photo));
    update_status();
    // The keys for fitting, panning and nudging reach the view only while it has the focus.
    view_->setFocus();
}

void PhotoWindow::name_with(PixelNamer namer) {
    // The old readout goes first, so that two never serve the same loupe; deleting a null one does
    // nothing.
    delete readout_;
    readout_ = new LoupeReadout(std::move(namer), *view_->loupe());
    // Told at once, so that the new readout need not wait for the next move of the pointer.
    readout_->aimed();
}

void PhotoWindow::note_in_loupe(const QString& note) { view_->loupe()->show_note(note); }

QMenu* PhotoWindow::create_photo_menu(QPoint at) {
    auto* menu = new QMenu(this);
    QAction* take = menu->addAction(QStringLiteral("以此为白"));
    take->setShortcut(QKeySequence(Qt::Key_W));
    // Tests only that the position is on the photo; a spot too dark shows up when the entry is
    // chosen.
    take->setEnabled(view_->pixel_for_click(QPointF(at)).has_value());
    connect(take, &QAction::triggered, this, [this, at] { take_white_at(QPointF(at)); });
    QAction* drop = menu->addAction(QStringLiteral("取消白点校正"));
    drop->setEnabled(view_->loupe()->reference_white().has_value());
    connect(drop, &QAction::triggered, this, [this] { view_->drop_white(); });
    menu->addSeparator();
    QAction* fit = menu->addAction(QStringLiteral("适合窗口"));
    fit->setShortcut(QKeySequence(Qt::Key_0));
    connect(fit, &QAction::triggered, this, [this] { view_->fit(); });
    return menu;
}

void PhotoWindow::take_white_at(QPointF position) {
    // Cleared before the attempt, because a success calls update_status from within the view and
    // must not show an earlier failure.
    white_note_.clear();
    try {
        view_->take_white_at(position);
    } catch (const Error&) {
        // Said where the user looks, on the window's own line: no box for a pointer off the
        // paper.
        white_note_ = view_->pixel_for_click(position)
                          ? QStringLiteral("这里太暗，不能作为白点：请指向照片中的白纸或白墙")
                          : QStringLiteral("请把鼠标指向照片中的白纸或白墙，再按 W");
    }
    // After a failure the view has called no handler, so the note appears only through this call.
    update_status();
}

void PhotoWindow::update_status() {
    const QImage& photo = view_->photo();
    // Rounded to a whole percent: a zoom of 1/3 reads "33 %".
    const QString zoom = QString::number(std::lround(view_->zoom() * 100)) + QStringLiteral(" %");
    QString text = QStringLiteral("%1 · %2 × %3 像素 · %4%5")
                       .arg(name_)
                       .arg(photo.width())
                       .arg(photo.height())
                       .arg(zoom)
                       .arg(view_->fitted() ? QStringLiteral("（适合窗口）") : QString());
    if (const auto& white = view_->loupe()->reference_white())
        text += QStringLiteral(" · 按参考白校正（白点 ") +
                QString::fromStdString(colour_text(white->white(), HexLetters::upper)) +
                QStringLiteral("，右键“取消白点校正”结束）");
    if (!white_note_.isEmpty()) text += QStringLiteral(" · ") + white_note_;
    status_->setText(text);
}

void PhotoWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL counts, here as in dropEvent; without acceptance Qt delivers no drop.
    if (!urls.isEmpty() && urls.front().isLocalFile()) event->acceptProposedAction();
}

void PhotoWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Checked again, since the path below is taken from the first URL.
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    if (open_file_) open_file_(urls.front().toLocalFile());
}

}  // namespace velquor::app
