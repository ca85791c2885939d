// Result cells a user can read: legible text over every colour of the built-in cards, both
// lines whole (smaller, then elided in the middle), and a tooltip that says what a cell holds.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>

#include "app/cells/result_cell.h"
#include "app/controls/contrast.h"
#include "cards/card_loader.h"
#include "match/cell_text.h"
#include "match/closeness.h"
#include "match/colour_words.h"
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

QString name_of(const ColourEntry& entry) {
    const std::string_view name = std::get<std::string_view>(entry.name);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

const QFont result_font(QStringLiteral("微软雅黑"), 10, QFont::Bold);

// Over every colour of the built-in cards: the text drawn reaches 4.5:1 against the cell, and
// it is the cell's own complementary colour wherever that reaches 4.5:1.
TEST(ResultCellLegibility, EveryBuiltInColourReadsAndKeepsItsComplementWhereItCan) {
    for (const char* card : built_in_cards) {
        SCOPED_TRACE(card);
        const ColourIndex colors = load_built_in(card);
        ASSERT_GE(colors.size(), 80u);
        int replaced = 0;
        for (const ColourEntry& entry : colors) {
            const NamedColour found = found_colour(entry);
            const Colour8 cell = found.fill, complement = complement_ink(found);
            const Colour8 drawn = legible_text_colour(complement, cell);
            SCOPED_TRACE(cell_text(found));
            EXPECT_GE(contrast_ratio(drawn, cell), 4.5);
            if (contrast_ratio(complement, cell) >= 4.5)
                EXPECT_EQ(drawn, complement);
            else
                ++replaced;
        }
        // Every card has its mid-tones, whose complement is as light as they are.
        EXPECT_GT(replaced, 0);
    }
}

// How many pixels of the painted cell have exactly `colour`.
int pixels_of(ResultCell& cell, const QColor& colour) {
    const QImage image = cell.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
}

TEST(ResultCellLegibility, PaintsTheComplementOrBlackOrWhiteWithoutOutline) {
    FakeServices fakes;
    MainWindow window{source_resource_base(), fakes.services()};
    ResultCell* cell = window.result_cell(Mode::rgb, 1);
    cell->setFont(result_font);
    struct Case {
        const char* text;
        const char *bg, *fg;
        QColor drawn, absent;
    };
    const Case cases[] = {
        // Blue keeps its yellow complement (8:1).
        {"蓝\n(0, 0, 255)", "#0000FF", "#FFFF00", QColor(255, 255, 0), QColor(0, 0, 0)},
        // Orange's complement reads 1.4:1: black, with no outline of another colour.
        {"橙\n(255, 76, 0)", "#FF4C00", "#00B3FF", QColor(0, 0, 0), QColor(0x00, 0xB3, 0xFF)},
        // Mid grey on mid grey: black, not the near-invisible #7F7F7F (whose value the edges
        // of black glyphs on #808080 can take, so the absence checked is of a white outline).
        {"垩灰\n(128, 128, 128)", "#808080", "#7F7F7F", QColor(0, 0, 0), QColor(255, 255, 255)},
        // A dark slate: white.
        {"墨\n(80, 97, 109)", "#50616D", "#AF9E92", QColor(255, 255, 255),
         QColor(0xAF, 0x9E, 0x92)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cell->setText(QString::fromUtf8(c.text));
        cell->set_background(QString::fromUtf8(c.bg));
        cell->set_foreground(QString::fromUtf8(c.fg));
        EXPECT_GT(pixels_of(*cell, c.drawn), 20);
        EXPECT_EQ(pixels_of(*cell, c.absent), 0);
        // The cell's own colour fills it inside a neutral grey border, white colours too.
        const QImage image = cell->grab().toImage();
        EXPECT_EQ(image.pixelColor(0, 0), QColor(0xA0, 0xA0, 0xA0));
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() / 2),
                  QColor(0xA0, 0xA0, 0xA0));
        EXPECT_EQ(image.pixelColor(2, 2), QColor::fromString(QString::fromUtf8(c.bg)));
    }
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

TEST(ResultCellTooltip, FilledCellsSayNameValuesRankDistanceAndCard) {
    FakeServices fakes;
    MainWindow window{source_resource_base(), fakes.services()};
    window.show();
    window.state().card.dir_case = built_in_card("中国建筑色卡");
    window.set_swatch_colour(QStringLiteral("#0B1539"));  // PB02 深（酞）蓝 itself
    ASSERT_TRUE(window.result_cell(Mode::rgb, 1)->toolTip().isEmpty());
    press_button(window, "entry_button");

    const ColourLabel* nearest = window.result_cell(Mode::rgb, 1);
    EXPECT_EQ(
        nearest->toolTip(),
        QStringLiteral("PB02 深（酞）蓝（蓝色系 · 深）\n11, 21, 57\n#0B1539\nRGB 模式 第 1 近\n"
                       "RGB 距离：0.00\nΔE 0.0 · 几乎相同\n人眼排序第 1\n与当前颜色相同\n"
                       "色卡：中国建筑色卡"));
    EXPECT_TRUE(
        window.result_cell(Mode::hsv, 1)->toolTip().contains(QStringLiteral("与当前颜色相同")));
    // The spoken name stays as it was: row, rank and the text on one line.
    EXPECT_EQ(nearest->accessibleName(),
              QStringLiteral("RGB 模式 第 1 近：PB02 深（酞）蓝 (11, 21, 57)"));
    for (const auto& [mode, slot] : {std::pair{Mode::rgb, 2}, {Mode::hsv, 3}}) {
        const ColourLabel* cell = window.result_cell(mode, slot);
        const QStringList lines = cell->toolTip().split('\n');
        ASSERT_EQ(lines.size(), 8) << cell->toolTip().toStdString();
        // The name with the colour in plain words, then the value.
        const QString words =
            QStringLiteral("（") +
            QString::fromStdString(colour_words(Hex_to_RGB(cell->background().toStdString()))) +
            QStringLiteral("）");
        ASSERT_TRUE(lines[0].endsWith(words)) << lines[0].toStdString();
        EXPECT_EQ(lines[0].chopped(words.size()) + QStringLiteral("\n(") + lines[1] + ')',
                  cell->text());
        EXPECT_EQ(lines[2], cell->background());
        EXPECT_EQ(lines[3], QString::fromUtf8(mode_name(mode)).toUpper() +
                                QStringLiteral(" 模式 第 ") + QString::number(slot) +
                                QStringLiteral(" 近"));
        // Farther than the nearest, by this row's own measure.
        const QString distance_prefix =
            QString::fromUtf8(mode_name(mode)).toUpper() + QStringLiteral(" 距离：");
        ASSERT_TRUE(lines[4].startsWith(distance_prefix)) << lines[4].toStdString();
        EXPECT_GT(lines[4].mid(distance_prefix.size()).toDouble(), 0.0);
        // How close the card colour looks to the colour matched.
        const Colour8 fill = Hex_to_RGB(cell->background().toStdString());
        EXPECT_EQ(lines[5].toStdString(), closeness_text(ciede2000(Colour8{11, 21, 57}, fill)));
        EXPECT_TRUE(lines[6].startsWith(QStringLiteral("人眼排序第 "))) << lines[6].toStdString();
    }
}

// Each cell's place to the eye, against the whole card ranked in the test: one plus the screen
// colours nearer by CIEDE2000 (ties before it in the card's order). For 70, 130, 180 on
// 中国传统颜色 the first RGB cell is not the nearest to the eye; its tooltip says so, and the ΔE
// row's first cell is first.
TEST(ResultCellTooltip, EachCellSaysWhereItStandsToTheEye) {
    FakeServices fakes;
    MainWindow window{source_resource_base(), fakes.services()};
    window.state().card.dir_case = built_in_card("中国传统颜色");
    window.set_swatch_colour(QStringLiteral("#4682B4"));
    press_button(window, "entry_button");
    const ColourIndex index = cards::load_card(built_in_card("中国传统颜色"));
    const Colour8 matched{70, 130, 180};
    for (const Measure& m : kMeasures)
        for (int slot = 1; slot <= kSlots; ++slot) {
            const auto& result = window.result_cell(m.mode, slot)->result();
            ASSERT_TRUE(result.has_value());
            const double own = ciede2000(matched, result->found.fill);
            std::size_t own_position = 0, nearer = 0;
            for (std::size_t i = 0; i < index.size(); ++i)
                if (index.rgb(i) == result->found.value) own_position = i;
            for (std::size_t i = 0; i < index.size(); ++i) {
                const ColourValue& v = index.rgb(i);
                if (v.size() != 3 || i == own_position) continue;
                const double d = ciede2000(
                    matched, Colour8{std::uint8_t(v[0]), std::uint8_t(v[1]), std::uint8_t(v[2])});
                if (d < own || (d == own && i < own_position)) ++nearer;
            }
            EXPECT_TRUE(window.result_cell(m.mode, slot)
                            ->toolTip()
                            .contains(QStringLiteral("人眼排序第 %1\n").arg(nearer + 1)))
                << cell_name(m.mode, slot) << ": "
                << window.result_cell(m.mode, slot)->toolTip().toStdString();
        }
    EXPECT_FALSE(
        window.result_cell(Mode::rgb, 1)->toolTip().contains(QStringLiteral("人眼排序第 1\n")));
    EXPECT_TRUE(
        window.result_cell(Mode::de2000, 1)->toolTip().contains(QStringLiteral("人眼排序第 1\n")));
}

}  // namespace
}  // namespace velquor::app
