// The record's entries: a pick named by the "确定" that follows it, renames, removals and moves,
// and what counts as unsaved.
#include <gtest/gtest.h>

#include <set>

#include "record/colour_record.h"
#include "record/distinct_names.h"

namespace velquor::record {
namespace {

Entry pick_of(std::string time, Colour8 colour) {
    Entry entry;
    entry.time = std::move(time);
    entry.colour = colour;
    return entry;
}

Entry named_entry(Colour8 colour, std::string name) {
    Entry entry;
    entry.colour = colour;
    entry.card = "中国传统颜色";
    entry.names = {{Mode::rgb, name, colour, 0}, {Mode::de2000, name, colour, 0}};
    return entry;
}

std::vector<std::string> names_of(const ColourRecord& record) {
    std::vector<std::string> names;
    for (const Entry& entry : record.entries()) names.push_back(entry_name(entry));
    return names;
}

TEST(ColourRecord, APickIsNamedByTheRunOnItsColourAndOnlyThatOne) {
    ColourRecord record;
    EXPECT_FALSE(record.unsaved());
    record.add_pick(pick_of("10:00", {70, 130, 180}));
    EXPECT_TRUE(record.unsaved());
    EXPECT_TRUE(record[0].pick);
    EXPECT_EQ(entry_name(record[0]), "#4682B4");  // not named yet
    // "确定" on the picked colour names the pick in place.
    EXPECT_EQ(record.add_named(named_entry({70, 130, 180}, "潮蓝")), 0u);
    ASSERT_EQ(record.size(), 1u);
    EXPECT_TRUE(record[0].pick);
    EXPECT_EQ(entry_name(record[0]), "潮蓝");
    EXPECT_EQ(record[0].time, "10:00");
    // A second run on it is an entry of its own; so is a run on another colour after a pick.
    record.add_named(named_entry({70, 130, 180}, "潮蓝"));
    record.add_pick(pick_of("10:01", {1, 2, 3}));
    record.add_named(named_entry({9, 9, 9}, "墨"));
    EXPECT_EQ(names_of(record), (std::vector<std::string>{"潮蓝", "潮蓝", "#010203", "墨"}));
}

TEST(ColourRecord, RenameRemoveMoveAndSaving) {
    ColourRecord record;
    for (const char* name : {"a", "b", "c", "d"}) record.add_named(named_entry({}, name));
    record.mark_saved();
    EXPECT_FALSE(record.unsaved());
    record.rename(1, "外墙");
    EXPECT_TRUE(record.unsaved());
    EXPECT_EQ(record[1].names.front().name, "b");  // the card's name stays beside the own one
    record.move(0, 3);
    EXPECT_EQ(names_of(record), (std::vector<std::string>{"外墙", "c", "d", "a"}));
    record.move(3, 1);
    EXPECT_EQ(names_of(record), (std::vector<std::string>{"外墙", "a", "c", "d"}));
    record.remove({3, 0, 3, 9});  // any order, a repeat and a position beyond are harmless
    EXPECT_EQ(names_of(record), (std::vector<std::string>{"a", "c"}));
    record.mark_saved();
    record.rename(0, "");  // the own name it has already: nothing changes
    record.move(1, 1);
    EXPECT_FALSE(record.unsaved());
    // A record emptied has nothing left to save.
    record.rename(0, "x");
    record.remove({0, 1});
    EXPECT_FALSE(record.unsaved());
}

TEST(DistinctNames, LaterRepeatsNumberedAroundNamesGiven) {
    struct Case {
        std::vector<std::string> names, expected;
    };
    const Case cases[] = {
        {{"蝶翅蓝", "蝶翅蓝", "蝶翅蓝"}, {"蝶翅蓝", "蝶翅蓝 (2)", "蝶翅蓝 (3)"}},
        // A numbered name the list holds itself is never taken by a repeat.
        {{"蓝", "蓝", "蓝 (2)"}, {"蓝", "蓝 (3)", "蓝 (2)"}},
        {{"蓝 (2)", "蓝", "蓝 (2)", "蓝"}, {"蓝 (2)", "蓝", "蓝 (2) (2)", "蓝 (3)"}},
        {{"", ""}, {"", " (2)"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> distinct = distinct_names(c.names);
        EXPECT_EQ(distinct, c.expected);
        EXPECT_EQ(std::set<std::string>(distinct.begin(), distinct.end()).size(), distinct.size());
    }
}

}  // namespace
}  // namespace velquor::record
