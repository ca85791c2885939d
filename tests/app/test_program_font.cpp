// The program's font draws every text of the window with the faces 微软雅黑 itself is drawn with on
// this system, at each size and weight the window uses, Latin, Han and the Δ of "ΔE" alike.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "app/controls/program_font.h"

namespace velquor::app {
namespace {

QImage drawn(const QString& text, const QFont& font) {
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

TEST(ProgramFont, DrawsEveryTextAs微软雅黑Does) {
    start_program_font_lookup();
    const QString texts[] = {
        QStringLiteral("颜色标准 请选择 选择文件 说明 确定"),
        QStringLiteral("RGB\n模式 ΔE 模式 0123456789"),
        QStringLiteral("@Tolvenrade Version.1.0 Thanks to quisbarrow"),
        QStringLiteral("最接近：潮蓝 · ΔE 2.9 · 相近"),
        QStringLiteral("蝶翅蓝\n(70, 130, 180)"),
    };
    const std::pair<int, QFont::Weight> sizes[] = {
        {6, QFont::Normal},  {9, QFont::Normal}, {10, QFont::Normal},
        {11, QFont::Normal}, {10, QFont::Bold},
    };
    for (const auto& [points, weight] : sizes) {
        const QFont asked(QStringLiteral("微软雅黑"), points, weight);
        const QFont program = program_font(points, weight);
        SCOPED_TRACE(points);
        EXPECT_EQ(program.pointSize(), points);
        EXPECT_EQ(program.weight(), weight);
        EXPECT_EQ(QFontInfo(program).family(), QFontInfo(asked).family());
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(drawn(text, program), drawn(text, asked));
        }
    }
}

}  // namespace
}  // namespace velquor::app
