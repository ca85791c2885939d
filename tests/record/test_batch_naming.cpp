// "批量命名" over files: each colour named as "确定" names it (checked against the rankings
// themselves), the row's own name kept, bad rows listed with their numbers, a long list cut off,
// a cancel, and every workbook fixture of the readers through the same path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cards/card_loader.h"
#include "cards/sheet/card_error.h"
#include "match/nearest_name.h"
#include "match/ranking.h"
#include "record/batch_naming.h"
#include "record/card_of_record.h"
#include "record/xlsx/xlsx_card_writer.h"

namespace velquor::record {
namespace {

// The build must define VELQUOR_SOURCE_DIR as a string. Paths made from it do not depend on the
// folder the tests are run from. It has to stay above kCard, which is initialised from it.
const std::string kSource = VELQUOR_SOURCE_DIR;
const std::string kCard = kSource + "/bin/中国传统颜色.xlsx";

// Writes the content to a file in a folder made once per process, on the first call, and returns
// its path. The clock count in the folder's name keeps runs apart; within a run, a repeated name
// overwrites the earlier file. Binary mode keeps line breaks as given, and the temporary stream
// closes before the path is returned.
std::string scratch_file(const std::string& name, const std::string& content) {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() /
                 ("velquor-batch-" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(f);
        return f;
    }();
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

// The callback gets the progress as a number and answers whether to go on; false cancels.
const auto keep_going = [](double) { return true; };

TEST(BatchNaming, EachColourNamedAsTheRowsWouldAndBadRowsListed) {
    const ColourIndex card = cards::load_card(kCard);
    const BatchNamer namer(card, "中国传统颜色");
    // Seven lines: colours on 2, 4, 5 and 7, the last without a line break, a blank third line,
    // and no colour on 1 and 6. The blank line is neither an entry nor a bad row, yet it counts in
    // the row numbers, so the bad word is reported as row 6.
    const std::string list = scratch_file("list.csv",
                                          "名称,颜色\n"  // a header row: no colour
                                          "外墙,#C86432\n"
                                          "\n"
                                          "200,100,50\n"
                                          "窗框,70,130,180\n"
                                          "不是颜色\n"
                                          "rgb(1 2 3)");
    const BatchOutcome outcome = name_list_file(list, namer, "10:00", keep_going);
    ASSERT_EQ(outcome.entries.size(), 4u);
    EXPECT_EQ(outcome.entries[0].own_name, "外墙");
    EXPECT_EQ(outcome.entries[1].own_name, "");
    EXPECT_EQ(outcome.entries[2].own_name, "窗框");
    const ScreenColours screen = screen_colours(card);
    for (const Entry& entry : outcome.entries) {
        EXPECT_EQ(entry.card, "中国传统颜色");
        EXPECT_EQ(entry.time, "10:00");
        // The names come in a fixed order: nearest by RGB, nearest by HSV, then the one chosen by
        // colour difference, which also carries its delta_e.
        ASSERT_EQ(entry.names.size(), 3u);
        const Colour8 c = entry.colour;
        const ColourValue value{c.r, c.g, c.b};
        EXPECT_EQ(NameView(entry.names[0].name), rgb_min_color_diff(value, card, 0).entry.name);
        EXPECT_EQ(NameView(entry.names[1].name), hsv_min_color_diff(value, card, 0).entry.name);
        const std::optional<NearestName> nearest = nearest_name(c, card, screen);
        EXPECT_EQ(entry.names[2].name, nearest->name);
        EXPECT_DOUBLE_EQ(entry.names[2].delta_e, nearest->delta_e);
    }
    ASSERT_EQ(outcome.bad_count, 2u);
    EXPECT_EQ(outcome.bad_rows[0].row, 1u);
    EXPECT_EQ(outcome.bad_rows[1].row, 6u);
    EXPECT_EQ(outcome.bad_rows[1].text, "不是颜色");
    EXPECT_FALSE(outcome.cut_off);
}

TEST(BatchNaming, TheRecordSavedAsACardIsAListToo) {
    const ColourIndex card = cards::load_card(kCard);
    const BatchNamer namer(card, "中国传统颜色");
    // The empty file only provides a path; the card writer then puts a real workbook there, so
    // this must come first.
    const std::string path = scratch_file("saved.xlsx", "");
    write_card_xlsx(path, {{"客厅", {200, 100, 50}}, {"卧室", {70, 130, 180}}});
    const BatchOutcome outcome = name_list_file(path, namer, "", keep_going);
    ASSERT_EQ(outcome.entries.size(), 2u);
    EXPECT_EQ(outcome.entries[1].own_name, "卧室");
    EXPECT_EQ(outcome.entries[1].colour, (Colour8{70, 130, 180}));
    EXPECT_EQ(outcome.bad_count, 0u);
}

TEST(BatchNaming, ALongListIsCutOffAndACancelAddsNothing) {
    const ColourIndex card =
        cards::load_card(kSource + "/tests/fixtures/match/red-neighbours.xlsx");
    const BatchNamer namer(card, "red");
    std::string text;
    // Bad lines and colours alternate here, and the second loop adds a full batch of colours. Were
    // the limit 10, these 15 lines would hold 7 colours and 8 bad rows, and the 10 more would make
    // 17 colours, past the limit. The bad rows all come before the added colours, so they are met
    // before the cut.
    for (std::size_t i = 0; i < kMaxBatchColours + 5; ++i) text += i % 2 ? "#FF0000\n" : "x\n";
    text.resize(text.size() + 0);
    std::string more;
    for (std::size_t i = 0; i < kMaxBatchColours; ++i) more += "#FE0000\n";
    const std::string path = scratch_file("long.txt", text + more);
    const BatchOutcome outcome = name_list_file(path, namer, "", keep_going);
    EXPECT_EQ(outcome.entries.size(), kMaxBatchColours);
    EXPECT_TRUE(outcome.cut_off);
    EXPECT_EQ(outcome.bad_rows.size(), kMaxListedBadRows);
    // The count goes on past the rows that are kept, so a user can be told how many more there
    // were.
    EXPECT_GT(outcome.bad_count, kMaxListedBadRows);

    int asked = 0;
    // The third question is answered with false. That asked stays at 3 shows that the callback is
    // not called again after a cancel.
    const BatchOutcome cancelled =
        name_list_file(path, namer, "", [&](double done) { return ++asked < 3 && done < 1; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(asked, 3);
}

TEST(BatchNaming, AListThatCannotBeOpenedSaysWhy) {
    const ColourIndex card = cards::load_card(kCard);
    const BatchNamer namer(card, "");
    try {
        name_list_file(kSource + "/没有这个列表.csv", namer, "", keep_going);
        // Reached only if the missing file raised no error. An error of another type is not caught
        // here and fails the test too.
        FAIL();
    } catch (const cards::CardError& e) {
        EXPECT_EQ(e.fault(), Fault::card_file_missing);
    }
}

// The readers' own fixtures, damaged and hostile ones among them: each is named, refused with
// the card readers' errors, or holds no colour, and the budgets of the readers hold.
TEST(BatchNaming, EveryWorkbookFixtureThroughTheBatchPath) {
    const ColourIndex card = cards::load_card(kCard);
    const BatchNamer namer(card, "");
    // A file that is read but holds no colour adds to neither named nor refused, so the two need
    // not sum to files.
    int files = 0, named = 0, refused = 0;
    for (const char* folder :
         {"/tests/fixtures/xlsx", "/tests/fixtures/xls", "/tests/fixtures/cards"})
        for (const auto& file : std::filesystem::directory_iterator(kSource + folder)) {
            const std::string ext = file.path().extension().string();
            if (ext != ".xlsx" && ext != ".xls") continue;
            ++files;
            SCOPED_TRACE(file.path().string());
            try {
                const BatchOutcome outcome =
                    name_list_file(file.path().string(), namer, "", keep_going);
                EXPECT_LE(outcome.entries.size(), kMaxBatchColours);
                named += !outcome.entries.empty();
            } catch (const Error&) {
                // Only the program's own Error counts as a refusal; any other exception ends the
                // test as a failure, with the file named by the trace.
                ++refused;
            }
        }
    // These lower bounds keep the test from passing on nearly empty folders, or when nearly all
    // files end the same way.
    EXPECT_GT(files, 100);
    EXPECT_GT(named, 10);
    EXPECT_GT(refused, 10);
}

}  // namespace
}  // namespace velquor::record
