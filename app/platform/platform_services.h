// The modal dialogs the handlers open and the clipboard, behind small interfaces so that tests
// can answer them without a real dialog. The main window takes them by injection; real() gives
// Qt's.
#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QImage>
#include <QString>
#include <QUrl>

class QWidget;

namespace velquor::app {

class ColourDialogService {
  public:
    virtual ~ColourDialogService() = default;
    // A modal colour dialog over `parent` with no initial colour; nothing when cancelled.
    virtual std::optional<QColor> choose_colour(QWidget* parent, const QString& title) = 0;
};

class FileDialogService {
  public:
    virtual ~FileDialogService() = default;
    // A modal dialog for one existing file, starting in `start_dir`, with the given type
    // filters (";;" between them) and no title. The path with "/" separators, or "" on cancel.
    virtual QString open_file_name(QWidget* parent, const QString& start_dir,
                                   const QString& filters) = 0;
    // A modal dialog for a file to save under `title`, starting at `start_path`; it asks before
    // a file is replaced, as the platform does. `filter` starts as the filter offered first and
    // ends as the one chosen. The path with "/" separators, or "" on cancel.
    virtual QString save_file_name(QWidget* parent, const QString& title, const QString& start_path,
                                   const QString& filters, QString& filter) = 0;
};

class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    // A modal box with the information icon; returns once it is closed.
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    // The same with the platform's warning icon, for a failure the user must see.
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    // A question with the buttons 保存, 不保存 and 取消 (Esc).
    enum class SaveAnswer { save, discard, cancel };
    virtual SaveAnswer ask_to_save(QWidget* parent, const QString& title, const QString& text) = 0;
    // A failure box that offers one way out beside 关闭: whether the user took it.
    virtual bool warning_with_offer(QWidget* parent, const QString& title, const QString& text,
                                    const QString& offer) = 0;
};

class BrowserService {
  public:
    virtual ~BrowserService() = default;
    // Asks the system to show `url` in its browser; false when it cannot.
    virtual bool open_url(const QUrl& url) = 0;
};

class ClipboardService {
  public:
    virtual ~ClipboardService() = default;
    virtual void set_text(const QString& text) = 0;
    virtual QString text() const = 0;
    // The image the clipboard holds (a screenshot from the system's tool); null where none.
    virtual QImage image() const = 0;
};

struct PlatformServices {
    std::shared_ptr<ColourDialogService> colour_dialog;
    std::shared_ptr<FileDialogService> file_dialog;
    std::shared_ptr<MessageBoxService> message_box;
    std::shared_ptr<ClipboardService> clipboard;
    std::shared_ptr<BrowserService> browser;

    // Qt's own dialogs, the system clipboard and the system's browser.
    static PlatformServices real();
};

}  // namespace velquor::app
