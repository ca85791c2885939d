// The full user guide from the main window: F1 and the "说明" button's menu ask the system's
// browser for the page the build put beside the program; a page that is missing, or a system
// without a browser for it, gets the box "错误" saying what to do.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "app/platform/failure_messages.h"
#include "app/platform/user_guide.h"
#include "app_test_support.h"
#include "core/error.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::source_resource_base;

QString guide_name() { return QString::fromUtf8(VELQUOR_GUIDE_FILE); }

class UserGuide : public ::testing::Test {
  protected:
    // Active, as a window is under the user's keys: shortcuts reach only the active window.
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The "说明" button's context menu as the mouse opens it; the caller closes it.
    QMenu* instructions_menu() {
        auto* button = window.findChild<QPushButton*>(QStringLiteral("instruction_button"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    FakeServices fakes;
    MainWindow window{source_resource_base(), fakes.services()};
};

TEST_F(UserGuide, F1OpensThePageBesideTheProgramInTheBrowser) {
    window.input_G()->setFocus();  // from any control of the window
    QTest::keyClick(window.input_G(), Qt::Key_F1);
    ASSERT_EQ(fakes.browser->opened.size(), 1u);
    const QUrl page = fakes.browser->opened.front();
    ASSERT_TRUE(page.isLocalFile()) << page.toString().toStdString();
    EXPECT_EQ(page.toLocalFile(),
              QCoreApplication::applicationDirPath() + QLatin1Char('/') + guide_name());
    EXPECT_TRUE(QFile::exists(page.toLocalFile()));
    EXPECT_TRUE(fakes.message_box->shown.empty());
}

TEST_F(UserGuide, InstructionsButtonMenuOffersTheWholeGuideWithItsKey) {
    QMenu* menu = instructions_menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* guide = menu->actions().front();
    EXPECT_EQ(guide->text(), QStringLiteral("完整使用说明"));
    EXPECT_EQ(guide->shortcut(), QKeySequence(Qt::Key_F1));
    guide->trigger();
    menu->close();
    ASSERT_EQ(fakes.browser->opened.size(), 1u);
    EXPECT_EQ(fakes.browser->opened.front(), QUrl::fromLocalFile(default_user_guide()));
}

TEST_F(UserGuide, NoBrowserGetsABoxWithThePageToOpenByHand) {
    fakes.browser->answer = false;
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(fakes.message_box->shown.size(), 1u);
    const auto& box = fakes.message_box->shown.front();
    EXPECT_EQ(box.title, QStringLiteral("错误"));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("无法打开浏览器来显示使用说明。")));
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(default_user_guide())))
        << box.text.toStdString();
}

// Beside the program (the build folder, Windows), else in the installed documentation folder.
TEST(UserGuidePlace, BesideTheProgramFirstThenTheInstalledDocumentation) {
    const QTemporaryDir root;
    const QString bin = root.path() + QStringLiteral("/usr/bin");
    const QString installed =
        QDir::cleanPath(bin + QLatin1Char('/') + QString::fromUtf8(VELQUOR_INSTALLED_GUIDE_DIR) +
                        QLatin1Char('/') + guide_name());
    const QString beside = bin + QLatin1Char('/') + guide_name();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).path()));
    ASSERT_TRUE(QDir().mkpath(bin));

    // Neither there: the place beside the program, which the box then names.
    EXPECT_EQ(user_guide_for(bin), beside);
    ASSERT_TRUE(QFile(installed).open(QIODevice::WriteOnly));
    EXPECT_EQ(user_guide_for(bin), installed);
    ASSERT_TRUE(QFile(beside).open(QIODevice::WriteOnly));
    EXPECT_EQ(user_guide_for(bin), beside);
}

TEST(UserGuidePlace, MissingPageIsRefusedBeforeAnyBrowserIsAsked) {
    const QTemporaryDir empty;
    testing::FakeBrowser browser;
    const QString page = user_guide_for(empty.path());
    try {
        open_user_guide(browser, page);
        FAIL() << "a missing page was opened";
    } catch (const Error& error) {
        EXPECT_EQ(error.fault(), Fault::guide_missing);
        EXPECT_TRUE(failure_message(error).startsWith(QStringLiteral("找不到使用说明文件“") +
                                                      guide_name() + QStringLiteral("”")))
            << failure_message(error).toStdString();
    }
    EXPECT_TRUE(browser.opened.empty());
}

}  // namespace
}  // namespace velquor::app
