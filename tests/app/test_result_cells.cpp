// Result cells a user can read: legible text over every colour of the built-in cards, both
// lines whole (smaller, then elided in the middle), and a tooltip that says what a cell holds.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>

#include "app/result_cell.h"
#include "cards/card_loader.h"
#include "match/contrast.h"
#include "match/match_run.h"
#include "match/notation.h"
#include "test_card_selection_widgets_support.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::press_button;
using testing::source_resource_base;

const char* const built_in_cards[] = {"中国传统颜色", "中国建筑色卡", "日本传统颜色"};

std::string built_in_card(const char* name) {
    return (source_resource_base() + QStringLiteral("/bin/") + QString::fromUtf8(name) +
            QStringLiteral(".xlsx"))
        .toStdString();
}

ColourIndex load_built_in(const char* name) {
    return cards::load_card(std::optional<std::string>(built_in_card(name)));
}

Rgb8 rgb8(const std::string& colour_text) {
    const std::array<int, 3> rgb = Hex_to_RGB(colour_text);
    return {rgb[0], rgb[1], rgb[2]};
}

QString name_of(const ColourEntry& entry) {
    const std::string_view name = std::get<std::string_view>(entry.name);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

const QFont result_font(QStringLiteral("微软雅黑"), 10, QFont::Bold);

TEST(ResultCellLegibility, EveryBuiltInColourReachesThreeToOne) {
    for (const char* card : built_in_cards) {
        SCOPED_TRACE(card);
        const ColourIndex colors = load_built_in(card);
        ASSERT_GE(colors.size(), 80u);
        int outlined = 0;
        for (const ColourEntry& entry : colors) {
            const CellLook look = cell_look(entry);
            const Rgb8 cell = rgb8(look.bg), text = rgb8(look.fg);
            const std::optional<Rgb8> outline = text_outline(text, cell);
            SCOPED_TRACE(look.text);
            if (outline) {
                ++outlined;
                EXPECT_GE(contrast_ratio(text, *outline), kLegibleContrast);
            } else {
                EXPECT_GE(contrast_ratio(text, cell), kLegibleContrast);
            }
        }
        // Every card has its greys, whose complement is a grey too.
        EXPECT_GT(outlined, 0);
    }
}

// Pixels of the rendered cell that are nearly black: an outline shows up as many of them.
int dark_pixels(ResultCell& cell) {
    const QImage image = cell.grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 40 && c.green() < 40 && c.blue() < 40) ++dark;
        }
    return dark;
}

TEST(ResultCellLegibility, OutlineIsPaintedOnlyWhereNeeded) {
    FakeServices fakes;
    MainWindow window{source_resource_base(), fakes.services()};
    auto* cell = static_cast<ResultCell*>(window.result_cell(Mode::rgb, 1));
    cell->setFont(result_font);

    // Orange on its complement (1.4:1) gets a black outline; blue under yellow (8:1) none,
    // and no blend of the two is dark.
    cell->setText(QStringLiteral("橙\n(255, 76, 0)"));
    cell->set_background(QStringLiteral("#FF4C00"));
    cell->set_foreground(QStringLiteral("#00B3FF"));
    EXPECT_GT(dark_pixels(*cell), 30);

    cell->setText(QStringLiteral("蓝\n(0, 0, 255)"));
    cell->set_background(QStringLiteral("#0000FF"));
    cell->set_foreground(QStringLiteral("#FFFF00"));
    EXPECT_EQ(dark_pixels(*cell), 0);
}

class CellText : public ::testing::Test {
  protected:
    FakeServices fakes;
    MainWindow window{source_resource_base(), fakes.services()};
    QSize box = static_cast<ResultCell*>(window.result_cell(Mode::rgb, 1))->text_box();

    void expect_fits(const FittedText& fitted) {
        EXPECT_GE(fitted.font.pointSizeF(), kSmallestCellPoints);
        const QFontMetricsF metrics(fitted.font);
        for (const QString& line : fitted.lines)
            EXPECT_LE(metrics.horizontalAdvance(line), box.width()) << line.toStdString();
    }
};

TEST_F(CellText, LongestNamesOfEachCardShowWithTheWhiteTriple) {
    const QString white = QStringLiteral("(255, 255, 255)");
    for (const char* card : built_in_cards) {
        SCOPED_TRACE(card);
        // The widest name of the card in the cells' font.
        const QFontMetricsF metrics(result_font);
        QString widest;
        for (const ColourEntry& entry : load_built_in(card))
            if (metrics.horizontalAdvance(name_of(entry)) > metrics.horizontalAdvance(widest))
                widest = name_of(entry);
        SCOPED_TRACE(widest.toStdString());

        const FittedText fitted = fit_cell_text(widest + '\n' + white, result_font, box);
        expect_fits(fitted);
        ASSERT_EQ(fitted.lines.size(), 2);
        EXPECT_EQ(fitted.lines[1], white);
        if (fitted.lines[0] != widest) {  // elided: only at the smallest size, both ends kept
            EXPECT_EQ(fitted.font.pointSizeF(), kSmallestCellPoints);
            EXPECT_TRUE(fitted.lines[0].contains(QChar(0x2026)));
            EXPECT_EQ(fitted.lines[0].front(), widest.front());
            EXPECT_EQ(fitted.lines[0].back(), widest.back());
        }
    }
}

TEST_F(CellText, StepsDownOnlyAsFarAsNeeded) {
    struct Case {
        const char* text;
        bool smaller, elided;
    };
    const Case cases[] = {
        {"红\n(1, 2, 3)", false, false},
        {"乳白\n(255, 255, 255)", true, false},
        {"PB02 深（酞）蓝\n(11, 21, 57)", true, false},
        {"一个很长很长很长很长很长很长很长很长的颜色名称\n(1, 2, 3)", true, true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const FittedText fitted = fit_cell_text(text, result_font, box);
        expect_fits(fitted);
        EXPECT_EQ(fitted.font.pointSizeF() < result_font.pointSizeF(), c.smaller);
        EXPECT_EQ(fitted.lines.join('\n') != text, c.elided);
        EXPECT_EQ(fitted.font.bold(), true);
        // One size one step larger would not fit: the text is no smaller than it must be.
        if (c.smaller && !c.elided) {
            QFont larger = fitted.font;
            larger.setPointSizeF(fitted.font.pointSizeF() + 0.5);
            const QFontMetricsF metrics(larger);
            bool all_fit = true;
            for (const QString& line : fitted.lines)
                all_fit = all_fit && metrics.horizontalAdvance(line) <= box.width();
            EXPECT_FALSE(all_fit);
        }
    }
}

TEST(ResultCellTooltip, FilledCellsSayNameValuesRankAndCard) {
    FakeServices fakes;
    MainWindow window{source_resource_base(), fakes.services()};
    window.show();
    window.state().dir_case = built_in_card("中国建筑色卡");
    window.set_swatch_colour(QStringLiteral("#0B1539"));  // PB02 深（酞）蓝 itself
    ASSERT_TRUE(window.result_cell(Mode::rgb, 1)->toolTip().isEmpty());
    press_button(window, "entry_button");

    const ColourLabel* nearest = window.result_cell(Mode::rgb, 1);
    EXPECT_EQ(nearest->toolTip(), QStringLiteral("PB02 深（酞）蓝\n11, 21, 57\n#0B1539\n"
                                                 "RGB 模式 第 1 近\n色卡：中国建筑色卡"));
    // The spoken name stays as it was: row, rank and the text on one line.
    EXPECT_EQ(nearest->accessibleName(),
              QStringLiteral("RGB 模式 第 1 近：PB02 深（酞）蓝 (11, 21, 57)"));
    for (const auto& [mode, slot] : {std::pair{Mode::rgb, 2}, {Mode::hsv, 3}}) {
        const ColourLabel* cell = window.result_cell(mode, slot);
        const QStringList lines = cell->toolTip().split('\n');
        ASSERT_EQ(lines.size(), 5) << cell->toolTip().toStdString();
        EXPECT_EQ(lines[0] + QStringLiteral("\n(") + lines[1] + ')', cell->text());
        EXPECT_EQ(lines[2], cell->background());
        EXPECT_EQ(lines[3], QString::fromUtf8(mode_name(mode)).toUpper() +
                                QStringLiteral(" 模式 第 ") + QString::number(slot) +
                                QStringLiteral(" 近"));
    }
}

}  // namespace
}  // namespace velquor::app
