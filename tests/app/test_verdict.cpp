// The verdict under the rows: filled by "确定" from the ΔE row's first colour in its two forms,
// heard after the first result, dimmed with the cells, gone when a run stops short of it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/cells/cell_texts.h"
#include "app/cells/result_rows.h"
#include "match/verdict.h"
#include "test_card_selection_widgets_support.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::fixture;
using testing::press_button;

class Verdict : public ::testing::Test {
  protected:
    void run(const QString& card, const char* colour) {
        window.state().card.dir_case = card.toStdString();
        window.set_swatch_colour(QString::fromUtf8(colour));
        press_button(window, "entry_button");
    }
    QLabel* verdict() const { return window.result_rows().verdict(); }
    QString expected() const {
        const auto& first = window.result_cell(Mode::de2000, 1)->result();
        if (!first) return QStringLiteral("(no ΔE result)");
        return QString::fromStdString(verdict_text(first->found.name, first->nearness.distance));
    }

    FakeServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
};

TEST_F(Verdict, SaysHowCloseTheNearestToTheEyeIsAndIsHeardAfterTheFirstResult) {
    EXPECT_TRUE(verdict()->text().isEmpty());
    run(testing::source_resource_base() + QStringLiteral("/bin/中国传统颜色.xlsx"), "#4682B4");
    EXPECT_TRUE(verdict()->text().startsWith(QStringLiteral("最接近：")))
        << verdict()->text().toStdString();
    EXPECT_EQ(verdict()->text(), expected());
    // After the first cell's plain words.
    EXPECT_EQ(window.result_cell(Mode::rgb, 1)->accessibleDescription(),
              colour_words_of(*window.result_cell(Mode::rgb, 1)->result()) + QStringLiteral("。") +
                  verdict()->text());
    // Every cell's colour in plain words, heard after its name.
    EXPECT_EQ(window.result_cell(Mode::hsv, 2)->accessibleDescription(),
              colour_words_of(*window.result_cell(Mode::hsv, 2)->result()));

    // Dimmed with the cells once the colour changes, and bright again when it is back.
    window.set_swatch_colour(QStringLiteral("#000000"));
    EXPECT_FALSE(verdict()->styleSheet().isEmpty());
    window.set_swatch_colour(QStringLiteral("#4682B4"));
    EXPECT_TRUE(verdict()->styleSheet().isEmpty());

    // A card with nothing near: said so, with the nearest and its difference.
    run(testing::source_resource_base() + QStringLiteral("/bin/中国传统颜色.xlsx"), "#00FF00");
    EXPECT_TRUE(verdict()->text().startsWith(QStringLiteral("此色卡中没有相近的颜色：最接近的")))
        << verdict()->text().toStdString();
    EXPECT_EQ(verdict()->text(), expected());

    // Another card the program knows holds a colour at least 1 ΔE nearer: the line says which.
    run(testing::source_resource_base() + QStringLiteral("/bin/中国传统颜色.xlsx"), "#808000");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.other_cards_waiting() == 0; }, 10000));
    EXPECT_TRUE(verdict()->text().endsWith(QStringLiteral("；日本传统颜色的「苔」更近：ΔE 5.1")))
        << verdict()->text().toStdString();
    // Where none does, nothing is added.
    run(testing::source_resource_base() + QStringLiteral("/bin/中国传统颜色.xlsx"), "#4682B4");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.other_cards_waiting() == 0; }, 10000));
    EXPECT_EQ(verdict()->text(), expected());

    // A run that stops before the ΔE row leaves no verdict of an earlier run.
    run(fixture("match/two-colours.xlsx"), "#4682B4");
    EXPECT_TRUE(verdict()->text().isEmpty());
}

}  // namespace
}  // namespace velquor::app
