// The match run behind "确定" on the real widgets: what the six cells show after a run, where a
// run stops and which cells keep what they showed, the swatch (not the fields) as the colour
// matched, and the card read afresh on every press.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScopeGuard>

#include "app/controls/colour_label.h"
#include "app/controls/program_font.h"
#include "core/failure_report.h"
#include "eyedropper/eyedropper.h"
#include "test_card_selection_widgets_support.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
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

QFont result_font() { return program_font(10, QFont::Bold); }

// What card-match prints for a run, as the cells must show it.
std::vector<CellShown> expected_cells(const char* jsonl) {
    QFile file(fixture(jsonl));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << jsonl;
    std::vector<CellShown> cells;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        const QJsonObject cell = QJsonDocument::fromJson(line).object();
        cells.push_back(
            {cell["text"].toString(), cell["bg"].toString(), cell["fg"].toString(), result_font()});
    }
    return cells;
}

class MatchRun : public ::testing::Test {
  protected:
    void SetUp() override { window.show(); }

    void run(const QString& card, const QString& swatch) {
        window.state().card.dir_case = card.toStdString();
        window.set_swatch_colour(swatch);
        press_button(window, "entry_button");
    }

    // Runs and gives what the run wrote to standard error.
    std::string run_capturing_errors() {
        const FailureReportCapture report;
        press_button(window, "entry_button");
        return report.text();
    }

    FakeServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
};

TEST_F(MatchRun, SixCellsShowWhatCardMatchPrints) {
    run(fixture("match/red-neighbours.xlsx"), QStringLiteral("#ff0000"));
    EXPECT_EQ(cells_shown(window), expected_cells("match/red-neighbours.ff0000.jsonl"));
}

// A card for a stopped run: no card chosen, a fixture, or a file the test writes.
struct CardChoice {
    enum { none, fixture, written } kind;
    const char* path;    // a fixture under tests/fixtures ("" is the empty path), or a file name
    QByteArray content;  // what a written file holds
};

CardChoice no_card() { return {CardChoice::none, "", {}}; }
CardChoice card(const char* path) { return {CardChoice::fixture, path, {}}; }
CardChoice written(const char* name, QByteArray content) {
    return {CardChoice::written, name, std::move(content)};
}

struct Stop {
    const char* what;
    CardChoice card;
    const char* swatch;
    std::vector<const char*> filled;  // the texts of the cells filled before the stop
    std::vector<const char*> says;    // what the box's text names
    bool too_few_colours = false;     // the cells not filled show a dash, not their hint
};

// Every way a run can stop, as the user sees it: one box "错误" naming what to fix, the cells
// the run filled with this run's results, and every other cell back to its hint on white, or,
// where the card has too few colours, a dash on white that says so in its tooltip.
TEST_F(MatchRun, StoppedRunTellsWhyAndResetsTheCellsItDidNotReach) {
    const Stop stops[] = {
        // Loading the card.
        {"no card chosen", no_card(), "#FF0000", {}, {"还没有选择色卡", "“选择文件”"}},
        {"the empty path", card(""), "#FF0000", {}, {"没有选择色卡文件", "已取消"}},
        {"a missing file",
         card("cards/no-such-card.xlsx"),
         "#FF0000",
         {},
         {"找不到色卡文件“no-such-card.xlsx”"}},
        {"a folder", card("cards"), "#FF0000", {}, {"“cards”是一个文件夹"}},
        {"a renamed text file",
         written("colours.xlsx", "Red,255,0,0\n"),
         "#FF0000",
         {},
         {"“colours.xlsx”不是 Excel 工作簿", ".xlsx 或 .xls"}},
        {"an empty file", written("empty.xls", ""), "#FF0000", {}, {"“empty.xls”是空的"}},
        {"a Word document",
         card("xlsx/word_document.docx"),
         "#FF0000",
         {},
         {"“word_document.docx”不是 Excel 工作簿"}},
        {"an encrypted workbook", card("xls/encrypted.xls"), "#FF0000", {}, {"设有密码保护"}},
        {"a damaged workbook",
         card("xlsx/truncated.xlsx"),
         "#FF0000",
         {},
         {"“truncated.xlsx”已损坏"}},
        {"a workbook without sheets", card("xls/no_sheet.xls"), "#FF0000", {}, {"没有工作表"}},
        {"an empty first sheet",
         card("cards/empty_sheet.openpyxl.xlsx"),
         "#FF0000",
         {},
         {"第一个工作表不足两列", "只读取第一个工作表"}},
        {"names alone", card("cards/names_only.openpyxl.xlsx"), "#FF0000", {}, {"不足两列"}},
        // The card's cells.
        {"a number in column B",
         card("cards/number_in_b.openpyxl.xlsx"),
         "#FF0000",
         {},
         {"第 2 行的单元格 B2 是数字 0，不是文本", "从 B 列起"}},
        {"a date in the value column",
         card("cards/date_in_c.openpyxl.xlsx"),
         "#FF0000",
         {},
         // A date is a number with a date style to the reader.
         {"第 2 行的单元格 C2 是数字 45292，不是文本"}},
        {"true in column B",
         card("cards/boolean_in_b.openpyxl.xlsx"),
         "#FF0000",
         {},
         {"单元格 B2 是逻辑值 TRUE"}},
        {"a header row",
         card("cards/header_row.openpyxl.xlsx"),
         "#FF0000",
         {},
         {"第 1 行的单元格 C1 的颜色值“RGB”无法读取：“RGB”不是整数", "三个整数", "英文逗号",
          "色卡不能有标题行"}},
        {"full-width commas",
         card("cards/fullwidth_comma.openpyxl.xlsx"),
         "#FF0000",
         {},
         {"单元格 B1 的颜色值“255，0，0”", "中文逗号"}},
        {"a typographic minus",
         card("cards/typographic_minus.openpyxl.xlsx"),
         "#FF0000",
         {},
         {"“−5”不是整数", "英文减号"}},
        {"a blank row",
         card("cards/blank_row_inside.openpyxl.xlsx"),
         "#FF0000",
         {},
         {"第 2 行的单元格 B2 没有颜色值", "空行"}},
        // The picks.
        {"four components",
         card("cards/four_components.openpyxl.xlsx"),
         "#FF0000",
         {},
         {"颜色“Odd”的值 (1, 2, 3, 4) 有 4 个分量", "三个整数"}},
        {"no weighted distance",
         card("app/no-rgb-distance.xlsx"),
         "#000000",
         {},
         {"颜色“Deep”的值 (-1000000, 0, 0)", "RGB 距离"}},
        {"no HSV form",
         card("app/no-hsv-form.xlsx"),
         "#FF0000",
         {"Red\n(255, 0, 0)"},
         {"颜色“Odd”的值 (0, -5, 0)", "HSV"}},
        // The nearest, "7" (8, 8, 8), is a text; the next, 7 (7, 7, 7), a number.
        {"a number picked at rgb_output_2",
         card("cards/number_name.openpyxl.xlsx"),
         "#080808",
         {"7\n(8, 8, 8)", "7\n(8, 8, 8)"},
         {"颜色名称 7 是数字", "A 列"}},
        {"a text and a number name tie",
         card("app/mixed-tie.xlsx"),
         "#000000",
         {"Minus\n(-5, -5, -5)"},
         {"颜色“Minus”和 3", "距离相同", "A 列"}},
        {"one colour",
         card("cards/outside_range.openpyxl.xlsx"),
         "#000000",
         {"Hot\n(300, -5, 0)", "Hot\n(300, -5, 0)"},
         {"只有 1 种不同的颜色", "至少需要 3 种"},
         true},
        {"two colours",
         card("match/two-colours.xlsx"),
         "#808080",
         {"Black\n(0, 0, 0)", "White\n(255, 255, 255)", "White\n(255, 255, 255)",
          "Black\n(0, 0, 0)"},
         {"只有 2 种不同的颜色"},
         true},
    };
    const std::vector<CellShown> start_look = cells_shown(window);
    QTemporaryDir folder;
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.what);
        run(fixture("match/red-neighbours.xlsx"), QStringLiteral("#FF0000"));
        ASSERT_EQ(cells_shown(window), expected_cells("match/red-neighbours.ff0000.jsonl"));
        fakes.message_box->shown.clear();

        switch (stop.card.kind) {
            case CardChoice::none:
                window.state().card.dir_case.reset();
                break;
            case CardChoice::fixture:
                window.state().card.dir_case =
                    *stop.card.path ? fixture(stop.card.path).toStdString() : "";
                break;
            case CardChoice::written: {
                QFile file(folder.filePath(QString::fromUtf8(stop.card.path)));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(stop.card.content);
                window.state().card.dir_case = file.fileName().toStdString();
                break;
            }
        }
        window.set_swatch_colour(QString::fromUtf8(stop.swatch));
        const std::string errors = run_capturing_errors();

        // Standard error keeps the technical message.
        EXPECT_EQ(errors.rfind("main_p: ", 0), 0u) << errors;
        ASSERT_EQ(fakes.message_box->shown.size(), 1u);
        const testing::FakeMessageBox::Shown& box = fakes.message_box->shown.front();
        EXPECT_EQ(box.parent, &window);
        EXPECT_EQ(box.title, QStringLiteral("错误"));
        EXPECT_EQ(box.icon, testing::FakeMessageBox::Icon::warning);
        for (const char* named : stop.says)
            EXPECT_TRUE(box.text.contains(QString::fromUtf8(named)))
                << box.text.toStdString() << "\n  does not name: " << named;

        const std::vector<CellShown> after = cells_shown(window);
        for (std::size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(window.result_cell(fill_order[i].first, fill_order[i].second)
                             ->objectName()
                             .toStdString());
            if (i < stop.filled.size()) {
                EXPECT_EQ(after[i].text, QString::fromUtf8(stop.filled[i]));
                EXPECT_EQ(after[i].font, result_font());
            } else {
                const ColourLabel* cell =
                    window.result_cell(fill_order[i].first, fill_order[i].second);
                CellShown expected = start_look[i];
                if (stop.too_few_colours) expected.text = QStringLiteral("—");
                EXPECT_EQ(after[i], expected);
                // Nor does its tooltip still describe an earlier result.
                EXPECT_EQ(cell->toolTip(), stop.too_few_colours
                                               ? QStringLiteral("色卡中的颜色不足三种")
                                               : QString());
            }
        }
    }
}

TEST_F(MatchRun, FullRunAfterAStoppedOneShowsSixCellsOfTheNewRun) {
    run(fixture("match/two-colours.xlsx"), QStringLiteral("#808080"));
    ASSERT_EQ(fakes.message_box->shown.size(), 1u);
    run(fixture("match/red-neighbours.xlsx"), QStringLiteral("#ff0000"));
    EXPECT_EQ(cells_shown(window), expected_cells("match/red-neighbours.ff0000.jsonl"));
    EXPECT_EQ(fakes.message_box->shown.size(), 1u);  // a run that succeeds shows no box
}

TEST_F(MatchRun, QuotedValuesAreShortOnScreenAndOnStandardError) {
    // A value of 10,000 characters holding U+0000: neither output carries more than the first
    // sixty characters, and the NUL shows as an escape instead of cutting the message.
    window.state().card.dir_case = fixture("app/long-value-with-nul.xls").toStdString();
    const std::string errors = run_capturing_errors();
    EXPECT_LT(errors.size(), 600u) << errors;
    EXPECT_NE(errors.find("777\\07777"), std::string::npos) << errors;
    EXPECT_NE(errors.find("is not a whole number"), std::string::npos) << errors;
    ASSERT_EQ(fakes.message_box->shown.size(), 1u);
    const QString text = fakes.message_box->shown.front().text;
    EXPECT_LT(text.size(), 400) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("777\\07777"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("…"))) << text.toStdString();
}

// Typing stays silent whatever the fields hold (the swatch not changing is the feedback), and
// choosing a card that cannot be read reports nothing until the next "确定".
TEST_F(MatchRun, TypingAndChoosingACardOpenNoBox) {
    for (const QString& typed :
         {QStringLiteral("abc"), QString(), QStringLiteral("-"), QStringLiteral("1e999"),
          QStringLiteral("２５５"), QStringLiteral("12.9")})
        for (QLineEdit* field : {window.input_R(), window.input_G(), window.input_B()})
            type_over(field, typed);
    fakes.file_dialog->answer = fixture("cards/header_row.openpyxl.xlsx");
    press_button(window, "choose_button");
    ASSERT_EQ(fakes.file_dialog->calls, 1);
    EXPECT_TRUE(fakes.message_box->shown.empty());

    press_button(window, "entry_button");
    ASSERT_EQ(fakes.message_box->shown.size(), 1u);
    EXPECT_TRUE(fakes.message_box->shown.front().text.contains(QStringLiteral("标题行")));
}

// The eyedropper's failures get the same box once the window is back: here the capture file
// has no temporary folder to go to.
TEST_F(MatchRun, EyedropperFailureTellsTheUserAfterTheWindowIsBack) {
    const QByteArray saved_tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/nonexistent/velquor");
    const auto restore_tmpdir = qScopeGuard([&] {
        if (saved_tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved_tmpdir);
    });
    bool minimised_when_shown = true;
    fakes.message_box->on_show = [&] { minimised_when_shown = window.isMinimized(); };
    std::string errors;
    {
        const FailureReportCapture report;
        press_button(window, "buttonCapture");
        errors = report.text();
    }

    EXPECT_EQ(errors.rfind("eyedropper: ", 0), 0u) << errors;
    ASSERT_EQ(fakes.message_box->shown.size(), 1u);
    EXPECT_EQ(fakes.message_box->shown.front().title, QStringLiteral("错误"));
    EXPECT_EQ(fakes.message_box->shown.front().icon, testing::FakeMessageBox::Icon::warning);
    EXPECT_TRUE(fakes.message_box->shown.front().text.contains(QStringLiteral("取色没有完成")))
        << fakes.message_box->shown.front().text.toStdString();
    EXPECT_FALSE(minimised_when_shown);
    EXPECT_EQ(window.current_colour(), QStringLiteral("#000000"));
}

// Where the platform can only pick one pixel itself (a desktop portal without screenshots), the
// pick still reaches the swatch and the fields, and the user is told once, in the box's place,
// why there was no loupe.
TEST_F(MatchRun, APlatformsOwnOnePixelPickIsTakenAndExplainedOnce) {
    class PickingGrabber final : public ScreenGrabber {
      public:
        void grab() override { emit picked_instead(Colour8{200, 100, 50}); }
    };
    {
        // The first press makes the window's eyedropper; a missing temporary folder ends that
        // run before any capture.
        const QByteArray saved_tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", "/nonexistent/velquor");
        const FailureReportCapture report;
        press_button(window, "buttonCapture");
        if (saved_tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved_tmpdir);
    }
    auto* eyedropper = window.findChild<Eyedropper*>();
    ASSERT_NE(eyedropper, nullptr);
    eyedropper->set_screen_grabber(std::make_unique<PickingGrabber>());
    fakes.message_box->shown.clear();

    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        press_button(window, "buttonCapture");
        EXPECT_EQ(window.current_colour(), QStringLiteral("#c86432"));
        EXPECT_EQ(window.input_R()->text(), QStringLiteral("200"));
        EXPECT_FALSE(window.isMinimized());
        ASSERT_EQ(fakes.message_box->shown.size(), 1u) << "told once, not at every pick";
        EXPECT_EQ(fakes.message_box->shown.front().icon,
                  testing::FakeMessageBox::Icon::information);
        EXPECT_TRUE(fakes.message_box->shown.front().text.contains(QStringLiteral("没有放大镜")))
            << fakes.message_box->shown.front().text.toStdString();
        window.set_swatch_colour(QStringLiteral("#000000"));
    }
}

TEST_F(MatchRun, NoCardBeforeAnyChoiceLeavesTheHintTexts) {
    const std::vector<CellShown> hints = cells_shown(window);
    EXPECT_NE(run_capturing_errors(), "");
    EXPECT_EQ(cells_shown(window), hints);
    EXPECT_EQ(hints[0].text, QStringLiteral("根据RGB自动"));
    EXPECT_EQ(hints[0].bg, QStringLiteral("white"));
    EXPECT_FALSE(hints[0].font.bold());
}

TEST_F(MatchRun, CellLookFollowsTheCardColour) {
    // Typed in with real keys, so the swatch is what the run reads.
    for (QLineEdit* field : {window.input_R(), window.input_G(), window.input_B()})
        type_over(field, QStringLiteral("128"));
    window.state().card.dir_case = fixture("app/grey.xlsx").toStdString();
    press_button(window, "entry_button");

    ColourLabel* grey = window.result_cell(Mode::rgb, 1);
    EXPECT_EQ(grey->text(), QStringLiteral("Grey\n(128, 128, 128)"));
    EXPECT_EQ(grey->background(), QStringLiteral("#808080"));
    EXPECT_EQ(grey->foreground(), QStringLiteral("#7F7F7F"));
    EXPECT_EQ(window.result_cell(Mode::hsv, 1)->text(), grey->text());
    EXPECT_EQ(QFontInfo(grey->font()).family(),
              QFontInfo(QFont(QStringLiteral("微软雅黑"))).family());
    EXPECT_EQ(grey->font().pointSize(), 10);
    EXPECT_TRUE(grey->font().bold());
    EXPECT_TRUE(QFontInfo(grey->font()).bold());
    // As painted: the background fills the cell; the text colour #7F7F7F would not read on
    // #808080, so the text is drawn in black.
    const QImage painted = grey->grab().toImage();
    EXPECT_EQ(painted.pixelColor(3, 3), QColor(0x80, 0x80, 0x80));
    int text_pixels = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            text_pixels += painted.pixelColor(x, y) == QColor(Qt::black);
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
    window.state().card.dir_case = fixture("match/red-neighbours.xlsx").toStdString();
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
    const std::vector<CellShown> start_look = cells_shown(window);
    put("app/grey.xlsx");
    // Chosen by a drop: a backup name is still a workbook, read by its content.
    ASSERT_TRUE(testing::drop_files(window, {card}));
    ASSERT_EQ(window.state().card.dir_case, card.toStdString());
    window.set_swatch_colour(QStringLiteral("#808080"));
    press_button(window, "entry_button");
    EXPECT_EQ(window.result_cell(Mode::rgb, 1)->text(), QStringLiteral("Grey\n(128, 128, 128)"));

    put("cards/four_components.openpyxl.xlsx");
    EXPECT_NE(run_capturing_errors(), "");
    EXPECT_EQ(cells_shown(window), start_look);

    // After a stop the next press starts afresh, on the card as it is now.
    put("match/red-neighbours.xlsx");
    window.set_swatch_colour(QStringLiteral("#FF0000"));
    press_button(window, "entry_button");
    EXPECT_EQ(cells_shown(window), expected_cells("match/red-neighbours.ff0000.jsonl"));
}

}  // namespace
}  // namespace velquor::app
