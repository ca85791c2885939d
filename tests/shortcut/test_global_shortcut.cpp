// Ctrl+Alt+C from anywhere, on a real X screen (Xvfb): pressed while another program's window
// has the focus it reaches the program; held already by another program, the main window's
// eyedropper button says so in its tooltip and the program carries on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "app/platform/global_shortcut.h"
#include "app/platform/platform_services.h"
#include "app/window/main_window.h"

namespace velquor::app {
namespace {

QString source_resource_base() { return QString::fromUtf8(VELQUOR_SOURCE_DIR); }

TEST(GlobalShortcut, CtrlAltCReachesTheProgramWhereverTheFocusIs) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    GlobalShortcut shortcut(window);
    ASSERT_EQ(shortcut.state(), GlobalShortcut::State::held);
    int pressed = 0;
    QObject::connect(&shortcut, &GlobalShortcut::activated, [&] { ++pressed; });
    // Another program's window has the focus: xdotool's own, or none at all.
    window.showMinimized();
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "ctrl+alt+c"}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed == 1; }, 5000));
    // Caps Lock on changes nothing.
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "Caps_Lock", "ctrl+alt+c", "Caps_Lock"}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed == 2; }, 5000));
    // Ctrl+C alone is no shortcut.
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "ctrl+c"}), 0);
    QTest::qWait(200);
    EXPECT_EQ(pressed, 2);
}

TEST(GlobalShortcut, AKeyHeldByAnotherProgramIsSaidOnceInTheTooltip) {
    // Another program (this test again, holding the key) takes it first.
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {"--hold-shortcut"});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return holder.readAllStandardOutput().contains("held"); }, 10000));
    // The window takes the key from the event loop, after its construction.
    const auto tooltip_becomes = [](const MainWindow& window, const QString& tooltip) {
        auto* button = window.findChild<QPushButton*>(QStringLiteral("buttonCapture"));
        return QTest::qWaitFor([&] { return button->toolTip() == tooltip; }, 5000);
    };
    {
        MainWindow window{source_resource_base(), PlatformServices::real()};
        EXPECT_TRUE(tooltip_becomes(
            window, QStringLiteral("从屏幕取色（Ctrl+Alt+C 已被其他程序占用，请单击此按钮取色）")));
    }
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(10000));
    // Once the other program has gone, the key is the program's.
    MainWindow window{source_resource_base(), PlatformServices::real()};
    EXPECT_TRUE(
        tooltip_becomes(window, QStringLiteral("从屏幕取色（Ctrl+Alt+C，在任何程序中都可用）")));
}

}  // namespace
}  // namespace velquor::app

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--hold-shortcut") {
        QWidget window;
        velquor::app::GlobalShortcut shortcut(window);
        if (shortcut.state() != velquor::app::GlobalShortcut::State::held) return 1;
        std::fputs("held\n", stdout);
        std::fflush(stdout);
        // Until the test closes our input.
        char line[16];
        while (std::fgets(line, sizeof line, stdin) != nullptr) {
        }
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
