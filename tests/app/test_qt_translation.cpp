// Qt's own dialogs speak Chinese once the program's translation is installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTranslator>

#include "app/platform/qt_translation.h"

namespace velquor::app {
namespace {

TEST(QtTranslation, ColourDialogButtonsSayOkAndCancelInChinese) {
    // The function hands back the translator it installed. A null result ends the test here and
    // lists the folders, since the button checks would fail without saying why.
    QTranslator* translator = install_qt_chinese_translation(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr)
        << "no qtbase_zh_CN.qm in " << qt_translation_folders().join(", ").toStdString();
    // Deleting a QTranslator also removes it from the application, so tests that run later in this
    // process get Qt's untranslated texts back.
    const auto uninstall = qScopeGuard([&] { delete translator; });

    QColorDialog dialog;
    // Only Qt's own dialog is built from QPushButton children; a native one would leave the search
    // below empty.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.show();
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts.append(button->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("确定"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("取消"))) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("OK")));
}

}  // namespace
}  // namespace velquor::app
