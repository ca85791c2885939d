// The main window's side of "图片取色": where a photo comes from (the file dialog, a dropped
// file, the clipboard), and what a colour picked there does.
#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "app/photo/photo_reader.h"
#include "app/photo/photo_window.h"
#include "app/platform/failure_box.h"
#include "app/window/main_window.h"
#include "core/failure_report.h"

namespace velquor::app {

// Brings in a photo from the file dialog, from a path handed over by another handler or from the
// clipboard, and shows it in a single photo window made on first use. Every way in ends in
// show_photo, which also asks for the names of the photo's pixels. A colour picked there goes to
// apply_pick, as one from the eyedropper does. The buttonCapture button must exist before
// create_photo_access runs, since it is looked up by name.
void MainWindow::create_photo_access() {
    auto* open = new QShortcut(QKeySequence::Open, this);
    connect(open, &QShortcut::activated, this, &MainWindow::open_photo_dialog);
    // A field's own Ctrl+V comes first where a field has the focus (paste_into).
    auto* paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, [this] { paste_photo(); });
    auto* button = findChild<QPushButton*>(QStringLiteral("buttonCapture"));
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this, [this, button](const QPoint& at) {
        // Built anew for each request, so that the paste item matches what the clipboard holds at
        // that moment.
        QMenu* menu = create_eyedropper_menu();
        // The menu's parent is the main window; without this each request would leave one more
        // menu alive until that window goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(button->mapToGlobal(at));
    });
}

QMenu* MainWindow::create_eyedropper_menu() {
    auto* menu = new QMenu(this);
    QAction* open = menu->addAction(QStringLiteral("从图片取色…"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &MainWindow::open_photo_dialog);
    QAction* paste = menu->addAction(QStringLiteral("粘贴图片取色"));
    paste->setShortcut(QKeySequence::Paste);
    paste->setEnabled(!services_.clipboard->image().isNull());
    connect(paste, &QAction::triggered, this, [this] { paste_photo(); });
    return menu;
}

void MainWindow::open_photo_dialog() {
    run_handler("open_photo_dialog", [&] {
        const QString path = services_.file_dialog->open_file_name(
            this, QString(), photo_dialog_filter() + QStringLiteral(";;所有文件 (*)"));
        // A cancelled dialog gives an empty path, and nothing is opened.
        if (!path.isEmpty()) open_photo_file(path);
    });
}

void MainWindow::open_photo_file(const QString& path) {
    QWidget* over = this;
    // The photo window opens files through here as well, so while it is visible a failure box
    // belongs over it and not over the main window.
    if (photo_window_ && photo_window_->isVisible()) over = photo_window_;
    run_handler(
        "open_photo_file", [&] { show_photo(read_photo(path), QFileInfo(path).fileName()); },
        failure_box(over, *services_.message_box));
}

// Returns whether the clipboard held an image, not whether it could be shown: a failure is told in
// the box and still gives true. paste_into then stops instead of treating the clipboard as text.
bool MainWindow::paste_photo() {
    QImage image = services_.clipboard->image();
    if (image.isNull()) return false;
    run_handler(
        "paste_photo",
        [&] { show_photo(photo_from_image(std::move(image)), QStringLiteral("剪贴板中的图片")); },
        failure_box(this, *services_.message_box));
    return true;
}

bool MainWindow::opens_as_photo(const QString& path) { return reads_as_photo(path); }

void MainWindow::show_photo(QImage photo, const QString& name) {
    if (!photo_window_) {
        // A window of its own that goes with the main window, made the first time it is asked.
        photo_window_ =
            new PhotoWindow([this](const QString& path) { open_photo_file(path); }, this);
        connect(photo_window_, &PhotoWindow::picked, this, &MainWindow::apply_pick);
        place_beside(*photo_window_);
    }
    photo_window_->show_photo(std::move(photo), name);
    // Asked for with every photo, not only when the window is made; set_active_card asks again
    // when the card changes.
    name_photo_pixels();
    photo_window_->show();
    photo_window_->raise();
    photo_window_->activateWindow();
}

// hand_namer may call back later, and again for each further card it has read. The lambdas
// therefore hold a QPointer, which turns null if the window is destroyed in the meantime.
void MainWindow::name_photo_pixels() {
    const QPointer<PhotoWindow> window = photo_window_;
    hand_namer(
        window,
        [window](PixelNamer namer) {
            if (window) window->name_with(std::move(namer));
        },
        [window](const QString& note) {
            if (window) window->note_in_loupe(note);
        });
}

PhotoWindow* MainWindow::photo_window() const { return photo_window_.data(); }

}  // namespace velquor::app
