/*
 * Tries the candidate folders in turn with a single translator and stops at the first where both
 * loading and installing succeed. The application object must exist first.
 */
#include "app/platform/qt_translation.h"

#include <iostream>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velquor::app {
namespace {

constexpr char translation_file[] = "qtbase_zh_CN";

}  // namespace

QStringList qt_translation_folders() {
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QTranslator* install_qt_chinese_translation(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    for (const QString& folder : qt_translation_folders()) {
        // The same translator can be tried again, because load discards what it held before.
        if (translator->load(QString::fromUtf8(translation_file), folder) &&
            QCoreApplication::installTranslator(translator))
            return translator;
    }
    // Deleted now, as the application would otherwise keep a useless child until it ends.
    delete translator;
    std::cerr << "velquor: Qt's Chinese translation (" << translation_file
              << ".qm) was not found; Qt's dialogs speak English" << std::endl;
    return nullptr;
}

}  // namespace velquor::app
