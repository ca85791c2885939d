// The box's text for a value that is not three integers: the hint about a header row stands
// only where the first row's value could be a column title.
#include <gtest/gtest.h>

#include "app/platform/failure_messages.h"
#include "core/error.h"

namespace velquor::app {
namespace {

TEST(FailureMessage, HeaderRowHintOnlyForAFirstRowValueThatCouldBeATitle) {
    const QString hint = QStringLiteral("色卡不能有标题行：如果第 1 行是列标题，请删除这一行。");
    struct Case {
        const char* what;
        std::uint32_t row;
        const char* value;
        const char* piece;
        bool hinted;
    };
    const Case cases[] = {
        {"a Latin title", 0, "RGB", "RGB", true},
        {"a Chinese title", 0, "颜色值", "颜色值", true},
        {"full-width commas", 0, "255，0，0", "255，0，0", false},
        {"a typographic minus", 0, "255,−5,0", "−5", false},
        {"a decimal point", 0, "25.5,0,0", "25.5", false},
        {"a word below the first row", 2, "RGB", "RGB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaultDetails details;
        details.row = c.row;
        details.column = 2;
        details.value = c.value;
        details.piece = c.piece;
        const QString text =
            failure_message(Error(Fault::value_not_integer, "not an integer", details));
        EXPECT_TRUE(text.contains(QStringLiteral("不是整数"))) << text.toStdString();
        EXPECT_EQ(text.contains(hint), c.hinted) << text.toStdString();
    }
}

// A card that another program holds open without sharing it says so, where the box for any
// other card that cannot be opened only names what to check.
TEST(FailureMessage, CardHeldByAnotherProgramNamesThatReason) {
    FaultDetails details;
    details.path = "C:/色卡/中国传统颜色.xlsx";
    const QString held = failure_message(
        Error(Fault::card_file_in_use, "the file is in use by another program", details));
    const QString unreadable =
        failure_message(Error(Fault::card_file_unreadable, "permission denied", details));
    for (const QString& text : {held, unreadable})
        EXPECT_TRUE(text.startsWith(QStringLiteral("无法打开色卡文件“中国传统颜色.xlsx”")))
            << text.toStdString();
    EXPECT_TRUE(held.contains(QStringLiteral("正被其他程序占用"))) << held.toStdString();
    EXPECT_FALSE(unreadable.contains(QStringLiteral("正被其他程序占用")))
        << unreadable.toStdString();
}

// Where the desktop portal gives no capture, the box names what failed and what to do; no box
// tells the user to leave a Wayland session any more.
TEST(FailureMessage, APortalThatGivesNoCaptureIsNamedInTheBox) {
    struct Case {
        Fault fault;
        const char* cause;
        const char* remedy;
    };
    const Case cases[] = {
        {Fault::portal_refused, "桌面门户拒绝了截屏请求", "请选择允许"},
        {Fault::portal_missing, "找不到桌面门户（xdg-desktop-portal）", "请安装"},
        {Fault::portal_failed, "桌面门户没有完成截屏", "请再试一次"},
        {Fault::screen_not_captured, "无法截取屏幕", "请再试一次"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        const QString text = failure_message(Error(c.fault, "the capture failed"));
        EXPECT_TRUE(text.startsWith(QStringLiteral("无法截取屏幕"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.cause))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.remedy))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("取色没有完成"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("X11"))) << text.toStdString();
    }
}

}  // namespace
}  // namespace velquor::app
