// Qt's own boxes behind the message box service: the icon each kind of box shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/platform/platform_services.h"

namespace velquor::app {
namespace {

// Opens the box through `show`, takes the icon of the box that appears and closes it.
template <class Show>
QMessageBox::Icon icon_of_box(Show&& show) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            icon = box->icon();
            box->accept();
        }
    });
    look.start();
    show();
    return icon;
}

TEST(MessageBoxService, FailuresWarnAndTheDropBoxInforms) {
    const PlatformServices real = PlatformServices::real();
    const QString title = QStringLiteral("错误");
    EXPECT_EQ(icon_of_box([&] {
                  real.message_box->information(nullptr, title, QStringLiteral("文件不可识别"));
              }),
              QMessageBox::Information);
    EXPECT_EQ(icon_of_box([&] {
                  real.message_box->warning(nullptr, title, QStringLiteral("还没有选择色卡。"));
              }),
              QMessageBox::Warning);
}

}  // namespace
}  // namespace velquor::app
