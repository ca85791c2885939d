#include "app/photo/photo_window.h"

#include <cmath>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

#include "app/controls/tool_window_keys.h"
#include "app/photo/photo_view.h"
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
        if (readout_) readout_->aimed();
    });
    view_->on_placed([this] { update_status(); });
    status_ = new QLabel(this);
    status_->setContentsMargins(6, 2, 6, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(status_);
    // Esc and Ctrl+W close it, as they close other tool windows.
    close_on_tool_window_keys(*this);
    resize(960, 680);
}

void PhotoWindow::show_photo(QImage photo, const QString& name) {
    name_ = name;
    setWindowTitle(QStringLiteral("图片取色 - ") + name);
    view_->show_photo(std::move(photo));
    update_status();
    view_->setFocus();
}

void PhotoWindow::name_with(PixelNamer namer) {
    delete readout_;
    readout_ = new LoupeReadout(std::move(namer), *view_->loupe());
    readout_->aimed();
}

void PhotoWindow::note_in_loupe(const QString& note) { view_->loupe()->show_note(note); }

void PhotoWindow::update_status() {
    const QImage& photo = view_->photo();
    const QString zoom = QString::number(std::lround(view_->zoom() * 100)) + QStringLiteral(" %");
    status_->setText(QStringLiteral("%1 · %2 × %3 像素 · %4%5")
                         .arg(name_)
                         .arg(photo.width())
                         .arg(photo.height())
                         .arg(zoom)
                         .arg(view_->fitted() ? QStringLiteral("（适合窗口）") : QString()));
}

void PhotoWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile()) event->acceptProposedAction();
}

void PhotoWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    if (open_file_) open_file_(urls.front().toLocalFile());
}

}  // namespace velquor::app
