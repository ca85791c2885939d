// The match run behind "确定" on the real widgets: what the six cells show after a run, where a
// run stops and which cells keep what they showed, the swatch (not the fields) as the colour
// matched, and the card read afresh on every press.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

#include "app/colour_label.h"
#include "match/failure_report.h"
#include "test_card_selection_widgets_support.h"

namespace velquor::app {
namespace {

using testing::CardServices;
using testing::fixture;
using testing::press_button;
using testing::type_over;

struct CellShown {
    QString text, bg, fg;
    QFont font;
    bool operator==(const CellShown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CellShown& cell) {
    return out << cell.text.toStdString() << " on " << cell.bg.toStdString() << " in "
               << cell.fg.toStdString() << ", " << cell.font.toString().toStdString();
}

// The cells in the order a run fills them.
constexpr std::pair<Mode, int> fill_order[] = {{Mode::rgb, 1}, {Mode::hsv, 1}, {Mode::rgb, 2},
                                               {Mode::hsv, 2}, {Mode::rgb, 3}, {Mode::hsv, 3}};

std::vector<CellShown> cells_shown(const MainWindow& window) {
    std::vector<CellShown> shown;
    for (const auto& [mode, slot] : fill_order) {
        const ColourLabel* cell = window.result_cell(mode, slot);
        shown.push_back({cell->text(), cell->background(), cell->foreground(), cell->font()});
    }
    return shown;
}

const QFont result_font(QStringLiteral("微软雅黑"), 10, QFont::Bold);

// What card-match prints for a run, as the cells must show it.
std::vector<CellShown> expected_cells(const char* jsonl) {
    QFile file(fixture(jsonl));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << jsonl;
    std::vector<CellShown> cells;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        const QJsonObject cell = QJsonDocument::fromJson(line).object();
        cells.push_back(
            {cell["text"].toString(), cell["bg"].toString(), cell["fg"].toString(), result_font});
    }
    return cells;
}

class MatchRun : public ::testing::Test {
  protected:
    void SetUp() override { window.show(); }

    void run(const QString& card, const QString& swatch) {
        window.state().dir_case = card.toStdString();
        window.set_swatch_colour(swatch);
        press_button(window, "entry_button");
    }

    // Runs and gives what the run wrote to standard error.
    std::string run_capturing_errors() {
        const FailureReportCapture report;
        press_button(window, "entry_button");
        return report.text();
    }

    CardServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
};

TEST_F(MatchRun, SixCellsShowWhatCardMatchPrints) {
    run(fixture("match/red-neighbours.xlsx"), QStringLiteral("#ff0000"));
    EXPECT_EQ(cells_shown(window), expected_cells("match/red-neighbours.ff0000.jsonl"));
}

enum class Card { none, path };

struct Stop {
    const char* what;
    Card card;
    const char* path;  // under tests/fixtures; "" is the empty path
    const char* swatch;
    std::vector<const char*> filled;  // the texts of the cells filled before the stop
};

TEST_F(MatchRun, StoppedRunKeepsTheCellsItFilledAndLeavesTheOthers) {
    const Stop stops[] = {
        {"no card chosen", Card::none, "", "#FF0000", {}},
        {"the empty path", Card::path, "", "#FF0000", {}},
        {"a missing file", Card::path, "cards/no-such-card.xlsx", "#FF0000", {}},
        {"a folder", Card::path, "cards", "#FF0000", {}},
        {"four components", Card::path, "cards/four_components.openpyxl.xlsx", "#FF0000", {}},
        {"no HSV form", Card::path, "app/no-hsv-form.xlsx", "#FF0000", {"Red\n(255, 0, 0)"}},
        {"one colour",
         Card::path,
         "cards/outside_range.openpyxl.xlsx",
         "#000000",
         {"Hot\n(300, -5, 0)", "Hot\n(300, -5, 0)"}},
        // The nearest, "7" (8, 8, 8), is a text; the next, 7 (7, 7, 7), a number.
        {"a number picked at rgb_output_2",
         Card::path,
         "cards/number_name.openpyxl.xlsx",
         "#080808",
         {"7\n(8, 8, 8)", "7\n(8, 8, 8)"}},
        {"two colours",
         Card::path,
         "match/two-colours.xlsx",
         "#808080",
         {"Black\n(0, 0, 0)", "White\n(255, 255, 255)", "White\n(255, 255, 255)",
          "Black\n(0, 0, 0)"}},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.what);
        run(fixture("match/red-neighbours.xlsx"), QStringLiteral("#FF0000"));
        const std::vector<CellShown> before = cells_shown(window);

        if (stop.card == Card::none)
            window.state().dir_case.reset();
        else
            window.state().dir_case = *stop.path ? fixture(stop.path).toStdString() : "";
        window.set_swatch_colour(QString::fromUtf8(stop.swatch));
        const std::string errors = run_capturing_errors();

        EXPECT_EQ(errors.rfind("main_p: ", 0), 0u) << errors;
        const std::vector<CellShown> after = cells_shown(window);
        for (std::size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(window.result_cell(fill_order[i].first, fill_order[i].second)
                             ->objectName()
                             .toStdString());
            if (i < stop.filled.size()) {
                EXPECT_EQ(after[i].text, QString::fromUtf8(stop.filled[i]));
                EXPECT_EQ(after[i].font, result_font);
            } else {
                EXPECT_EQ(after[i], before[i]);
            }
        }
    }
    EXPECT_TRUE(fakes.message_box->shown.empty());
}

TEST_F(MatchRun, NoCardBeforeAnyChoiceLeavesTheHintTexts) {
    const std::vector<CellShown> hints = cells_shown(window);
    EXPECT_NE(run_capturing_errors(), "");
    EXPECT_EQ(cells_shown(window), hints);
    EXPECT_EQ(hints[0].text, QStringLiteral("根据RGB自动"));
}

TEST_F(MatchRun, CellLookFollowsTheCardColour) {
    // Typed in with real keys, so the swatch is what the run reads.
    for (QLineEdit* field : {window.input_R(), window.input_G(), window.input_B()})
        type_over(field, QStringLiteral("128"));
    window.state().dir_case = fixture("app/grey.xlsx").toStdString();
    press_button(window, "entry_button");

    ColourLabel* grey = window.result_cell(Mode::rgb, 1);
    EXPECT_EQ(grey->text(), QStringLiteral("Grey\n(128, 128, 128)"));
    EXPECT_EQ(grey->background(), QStringLiteral("#808080"));
    EXPECT_EQ(grey->foreground(), QStringLiteral("#7F7F7F"));
    EXPECT_EQ(window.result_cell(Mode::hsv, 1)->text(), grey->text());
    EXPECT_EQ(grey->font().family(), QStringLiteral("微软雅黑"));
    EXPECT_EQ(grey->font().pointSize(), 10);
    EXPECT_TRUE(grey->font().bold());
    EXPECT_TRUE(QFontInfo(grey->font()).bold());
    // As painted: the background fills the cell and the text is drawn in the text colour.
    const QImage painted = grey->grab().toImage();
    EXPECT_EQ(painted.pixelColor(3, 3), QColor(0x80, 0x80, 0x80));
    int text_pixels = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            text_pixels += painted.pixelColor(x, y) == QColor(0x7F, 0x7F, 0x7F);
    EXPECT_GT(text_pixels, 0);

    bool black_shown = false;
    for (const CellShown& cell : cells_shown(window))
        if (cell.text == QStringLiteral("Black\n(0, 0, 0)")) {
            black_shown = true;
            EXPECT_EQ(cell.bg, QStringLiteral("#000000"));
            EXPECT_EQ(cell.fg, QStringLiteral("#FFFFFF"));
        }
    EXPECT_TRUE(black_shown);

    // R = 300 wraps in both colours (2C, and |300 - 255| = 45 = 2D) but shows as the card has it.
    run(fixture("cards/outside_range.openpyxl.xlsx"), QStringLiteral("#000000"));
    ColourLabel* hot = window.result_cell(Mode::rgb, 1);
    EXPECT_EQ(hot->text(), QStringLiteral("Hot\n(300, -5, 0)"));
    EXPECT_EQ(hot->background(), QStringLiteral("#2C0500"));
    EXPECT_EQ(hot->foreground(), QStringLiteral("#2D04FF"));
}

TEST_F(MatchRun, TheSwatchIsMatchedNotTheFields) {
    for (QLineEdit* field : {window.input_R(), window.input_G(), window.input_B()})
        type_over(field, QStringLiteral("255"));
    type_over(window.input_G(), QStringLiteral("128"));
    type_over(window.input_B(), QStringLiteral("128"));
    type_over(window.input_R(), QStringLiteral("abc"));  // no number: the swatch stays
    ASSERT_EQ(window.current_colour(), QStringLiteral("#FF8080"));
    window.state().dir_case = fixture("match/red-neighbours.xlsx").toStdString();
    press_button(window, "entry_button");
    // Pink (255, 128, 128) is the swatch's colour; the fields give no colour at all.
    EXPECT_EQ(window.result_cell(Mode::rgb, 1)->text(), QStringLiteral("Pink\n(255, 128, 128)"));
    EXPECT_EQ(window.result_cell(Mode::hsv, 1)->text(), QStringLiteral("Pink\n(255, 128, 128)"));
}

TEST_F(MatchRun, CardEditedOnDiskCountsFromTheNextPress) {
    QTemporaryDir folder;
    const QString card = folder.path() + QStringLiteral("/card.xlsx.bak");
    auto put = [&](const char* source) {
        QFile::remove(card);
        ASSERT_TRUE(QFile::copy(fixture(source), card));
    };
    put("app/grey.xlsx");
    // Chosen by a drop: a backup name is still a workbook, read by its content.
    ASSERT_TRUE(testing::drop_files(window, {card}));
    ASSERT_EQ(window.state().dir_case, card.toStdString());
    window.set_swatch_colour(QStringLiteral("#808080"));
    press_button(window, "entry_button");
    EXPECT_EQ(window.result_cell(Mode::rgb, 1)->text(), QStringLiteral("Grey\n(128, 128, 128)"));
    const std::vector<CellShown> grey_run = cells_shown(window);

    put("cards/four_components.openpyxl.xlsx");
    EXPECT_NE(run_capturing_errors(), "");
    EXPECT_EQ(cells_shown(window), grey_run);

    // After a stop the next press starts afresh, on the card as it is now.
    put("match/red-neighbours.xlsx");
    window.set_swatch_colour(QStringLiteral("#FF0000"));
    press_button(window, "entry_button");
    EXPECT_EQ(cells_shown(window), expected_cells("match/red-neighbours.ff0000.jsonl"));
}

}  // namespace
}  // namespace velquor::app
