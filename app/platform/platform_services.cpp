#include "app/platform/platform_services.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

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
};

class QtMessageBox final : public MessageBoxService {
  public:
    void information(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::information(parent, title, text);
    }
    void warning(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::warning(parent, title, text);
    }
};

class QtClipboard final : public ClipboardService {
  public:
    void set_text(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    QString text() const override { return QGuiApplication::clipboard()->text(); }
};

class SystemBrowser final : public BrowserService {
  public:
    bool open_url(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

}  // namespace

PlatformServices PlatformServices::real() {
    return {std::make_shared<QtColourDialog>(), std::make_shared<QtFileDialog>(),
            std::make_shared<QtMessageBox>(), std::make_shared<QtClipboard>(),
            std::make_shared<SystemBrowser>()};
}

}  // namespace velquor::app
