// Shared pieces of the widget tests: a main window on the committed resources with fake
// dialogs, and typing into widgets with real key events.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

#include "app/platform/platform_services.h"
#include "app/window/main_window.h"

namespace velquor::app::testing {

inline QString source_resource_base() { return QString::fromUtf8(VELQUOR_SOURCE_DIR); }

class FakeColourDialog : public ColourDialogService {
  public:
    std::optional<QColor> answer;
    int calls = 0;
    QString title;
    QWidget* parent = nullptr;

    std::optional<QColor> choose_colour(QWidget* dialog_parent,
                                        const QString& dialog_title) override {
        ++calls;
        parent = dialog_parent;
        title = dialog_title;
        return answer;
    }
};

class FakeFileDialog : public FileDialogService {
  public:
    QString answer;
    int calls = 0;
    QWidget* parent = nullptr;
    QString start_dir;
    QString filters;

    QString open_file_name(QWidget* dialog_parent, const QString& dialog_start_dir,
                           const QString& dialog_filters) override {
        ++calls;
        parent = dialog_parent;
        start_dir = dialog_start_dir;
        filters = dialog_filters;
        return answer;
    }

    // The save dialog: `save_answer` as chosen, with `save_filter` (the filter offered first
    // where empty).
    QString save_answer;
    QString save_filter;
    int save_calls = 0;
    QString save_title;
    QString save_start;
    QString save_filters;
    QString save_file_name(QWidget* dialog_parent, const QString& title, const QString& start_path,
                           const QString& dialog_filters, QString& filter) override {
        ++save_calls;
        parent = dialog_parent;
        save_title = title;
        save_start = start_path;
        save_filters = dialog_filters;
        if (!save_filter.isEmpty()) filter = save_filter;
        return save_answer;
    }
};

// Records each box instead of opening it, so that no test waits on a real modal box.
class FakeMessageBox : public MessageBoxService {
  public:
    enum class Icon { information, warning, question };
    struct Shown {
        QWidget* parent;
        QString title;
        QString text;
        Icon icon;
    };
    std::vector<Shown> shown;
    std::function<void()> on_show;  // runs while the box would be open

    void information(QWidget* parent, const QString& title, const QString& text) override {
        show({parent, title, text, Icon::information});
    }
    void warning(QWidget* parent, const QString& title, const QString& text) override {
        show({parent, title, text, Icon::warning});
    }

    // The answers to the questions asked, each noted in `shown` with its text.
    SaveAnswer save_answer = SaveAnswer::cancel;
    bool take_offer = false;
    std::vector<QString> offers;
    SaveAnswer ask_to_save(QWidget* parent, const QString& title, const QString& text) override {
        show({parent, title, text, Icon::question});
        return save_answer;
    }
    bool warning_with_offer(QWidget* parent, const QString& title, const QString& text,
                            const QString& offer) override {
        offers.push_back(offer);
        show({parent, title, text, Icon::warning});
        return take_offer;
    }

  private:
    void show(Shown box) {
        shown.push_back(std::move(box));
        if (on_show) on_show();
    }
};

// Notes each page asked for instead of starting a browser.
class FakeBrowser : public BrowserService {
  public:
    std::vector<QUrl> opened;
    bool answer = true;  // whether the system had a browser for it

    bool open_url(const QUrl& url) override {
        opened.push_back(url);
        return answer;
    }
};

// Every dialog of the window answered by a fake, and the browser; the clipboard is Qt's.
struct FakeServices {
    std::shared_ptr<FakeColourDialog> colour_dialog = std::make_shared<FakeColourDialog>();
    std::shared_ptr<FakeFileDialog> file_dialog = std::make_shared<FakeFileDialog>();
    std::shared_ptr<FakeMessageBox> message_box = std::make_shared<FakeMessageBox>();
    std::shared_ptr<FakeBrowser> browser = std::make_shared<FakeBrowser>();

    // The clipboard stays Qt's own: the tests read back what the window copied.
    PlatformServices services() const {
        return {colour_dialog, file_dialog, message_box, PlatformServices::real().clipboard,
                browser};
    }
};

// Replaces the widget's text by typing: select all, then one key press and release per
// character, each carrying its character (so full-width digits arrive as typed). An empty
// text is typed as Backspace over the selection.
inline void type_over(QWidget* widget, const QString& text) {
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(widget, Qt::Key_Backspace);
        return;
    }
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Runs the deletions that closed windows (WA_DeleteOnClose) have queued.
inline void flush_deletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace velquor::app::testing
