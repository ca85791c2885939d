// Shared pieces of the card selection and match run widget tests: the committed card fixtures,
// a resource folder of one's own, and dropping files on the window with real drag-and-drop
// events.
#pragma once

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app_test_support.h"

namespace velquor::app::testing {

// A committed fixture, e.g. fixture("cards/four_components.openpyxl.xlsx").
inline QString fixture(const char* relative) {
    return source_resource_base() + QStringLiteral("/tests/fixtures/") +
           QString::fromUtf8(relative);
}

// A resource base of its own: bin/ with the icon and the button image the window needs, and
// nothing else until a test adds it.
class TemporaryResourceBase {
  public:
    TemporaryResourceBase() {
        QDir(dir_.path()).mkdir(QStringLiteral("bin"));
        for (const char* file : {"48_ico.ico", "absorb_color.png"})
            QFile::copy(source_resource_base() + QStringLiteral("/bin/") + QString::fromUtf8(file),
                        bin() + QLatin1Char('/') + QString::fromUtf8(file));
    }
    QString path() const { return dir_.path(); }
    QString bin() const { return dir_.path() + QStringLiteral("/bin"); }

  private:
    QTemporaryDir dir_;
};

// Drags the files over the window's R field and drops them there; true when the window took
// the drag.
inline bool drop_files(MainWindow& window, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    const QPoint at = window.input_R()->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return true;
}

inline void press_button(MainWindow& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(QString::fromUtf8(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace velquor::app::testing
