/*
 * Implements the service interfaces with Qt's dialogs, clipboard and desktop services; real()
 * bundles one of each for injection. The classes hold no state: a dialog or box is built for each
 * call, runs modally until the user closes it, and its outcome is turned into a plain return value
 * before it is destroyed. Callers therefore block while a dialog is open, though events are still
 * processed meanwhile.
 */
#include "app/platform/platform_services.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace velquor::app {
namespace {

class QtColourDialog final : public ColourDialogService {
  public:
    std::optional<QColor> choose_colour(QWidget* parent, const QString& title) override {
        QColorDialog dialog(parent);  // no initial colour: where it starts is Qt's choice
        dialog.setWindowTitle(title);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.selectedColor();
    }
};

class QtFileDialog final : public FileDialogService {
  public:
    QString open_file_name(QWidget* parent, const QString& start_dir,
                           const QString& filters) override {
        return QFileDialog::getOpenFileName(parent, QString(), start_dir, filters);
    }
    QString save_file_name(QWidget* parent, const QString& title, const QString& start_path,
                           const QString& filters, QString& filter) override {
        // Built by hand rather than through the static helper, because the default suffix has to
        // follow the filter while the dialog is open.
        QFileDialog dialog(parent, title, start_path, filters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectNameFilter(filter);
        // A name typed without an extension gets the chosen filter's here, so that the dialog's
        // question before replacing a file is about the file that will be written.
        const auto suffix_of = [](const QString& name_filter) {
            // Takes the first pattern's extension: "Images (*.png *.jpg)" is cut to "png *.jpg)",
            // then to "png *.jpg", then to "png". A filter without "*." gives an empty suffix, so
            // nothing is appended.
            const qsizetype star = name_filter.indexOf(QStringLiteral("*."));
            return star < 0 ? QString()
                            : name_filter.mid(star + 2)
                                  .section(QLatin1Char(')'), 0, 0)
                                  .section(QLatin1Char(' '), 0, 0);
        };
        // Set once here for the filter offered first, since the signal below comes only when the
        // user picks another.
        dialog.setDefaultSuffix(suffix_of(filter));
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&](const QString& chosen) { dialog.setDefaultSuffix(suffix_of(chosen)); });
        // On cancel `filter` keeps the caller's value; the check for an empty list guards front()
        // below.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        filter = dialog.selectedNameFilter();
        return dialog.selectedFiles().front();
    }
};

class QtMessageBox final : public MessageBoxService {
  public:
    void information(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::information(parent, title, text);
    }
    void warning(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::warning(parent, title, text);
    }
    SaveAnswer ask_to_save(QWidget* parent, const QString& title, const QString& text) override {
        // NoButton leaves the box to the three buttons added below, which it owns; their pointers
        // stay valid until the box goes out of scope.
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
        QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
        QPushButton* discard =
            box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        // Esc and the window's close button count as a click on this one, so dismissing the
        // question never discards anything.
        box.setEscapeButton(cancel);
        box.exec();
        // With custom buttons exec()'s result does not name the choice, so the clicked button is
        // compared instead.
        if (box.clickedButton() == save) return SaveAnswer::save;
        if (box.clickedButton() == discard) return SaveAnswer::discard;
        return SaveAnswer::cancel;
    }
    bool warning_with_offer(QWidget* parent, const QString& title, const QString& text,
                            const QString& offer) override {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
        QPushButton* take = box.addButton(offer, QMessageBox::AcceptRole);
        QPushButton* close = box.addButton(QStringLiteral("关闭"), QMessageBox::RejectRole);
        // Enter and Esc both close the box, so the offer is taken only by choosing its button.
        box.setDefaultButton(close);
        box.setEscapeButton(close);
        box.exec();
        return box.clickedButton() == take;
    }
};

class QtClipboard final : public ClipboardService {
  public:
    void set_text(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    QString text() const override { return QGuiApplication::clipboard()->text(); }
    QImage image() const override { return QGuiApplication::clipboard()->image(); }
};

class SystemBrowser final : public BrowserService {
  public:
    // True means that the system accepted the request, not that the page was shown.
    bool open_url(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

}  // namespace

// The order follows the fields of PlatformServices. Copies of the result share the same five
// objects through their shared pointers.
PlatformServices PlatformServices::real() {
    return {std::make_shared<QtColourDialog>(), std::make_shared<QtFileDialog>(),
            std::make_shared<QtMessageBox>(), std::make_shared<QtClipboard>(),
            std::make_shared<SystemBrowser>()};
}

}  // namespace velquor::app
