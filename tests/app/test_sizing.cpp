// Field sizes under a style that sizes a line edit as Windows' themed styles do: as a combo box,
// with room for an arrow button that a line edit does not have.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStyleFactory>

#include "app/controls/sizing.h"
#include "app_test_support.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::source_resource_base;

constexpr int kArrowButton = 23;

class ComboSizedLineEditStyle : public QProxyStyle {
  public:
    ComboSizedLineEditStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize styled = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_LineEdit) styled.rwidth() += kArrowButton;
        return styled;
    }
};

TEST(LineEditSize, TakesNoArrowButtonWidthFromTheStyle) {
    QLineEdit plain;
    const QSize under_fusion = line_edit_size(plain, 5);

    ComboSizedLineEditStyle style;
    QLineEdit themed;
    themed.setStyle(&style);
    EXPECT_EQ(line_edit_size(themed, 5), under_fusion);
}

// The number fields sit between the labels R, G and B: each must end before the next label.
TEST(LineEditSize, NumberFieldsEndBeforeTheNextLabelUnderAWindowsLikeStyle) {
    // The application deletes the style it replaces: the one before is restored by name, also
    // when an assertion ends the test early.
    const QString before_name = QApplication::style()->name();
    QApplication::setStyle(new ComboSizedLineEditStyle);
    const auto restore_style =
        qScopeGuard([&] { QApplication::setStyle(QStyleFactory::create(before_name)); });

    FakeServices fakes;
    MainWindow window(source_resource_base(), fakes.services());
    const std::pair<const char*, const char*> neighbours[] = {{"input_R", "gText"},
                                                              {"input_G", "bText"}};
    for (const auto& [field_name, label_name] : neighbours) {
        const auto* field = window.findChild<QLineEdit*>(QString::fromUtf8(field_name));
        const auto* label = window.findChild<QLabel*>(QString::fromUtf8(label_name));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_LT(field->geometry().right(), label->geometry().left()) << field_name;
    }
}

}  // namespace
}  // namespace velquor::app
