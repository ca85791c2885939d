// The sheet's text store: texts kept in one buffer must read back exactly as they were given,
// through every growth of the buffer, a rollback and a copy.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text_store.h"

namespace velquor {
namespace {

using namespace std::string_view_literals;

void expect_same(const TextStore& store, const std::vector<std::string>& model) {
    ASSERT_EQ(store.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) EXPECT_EQ(store[i], model[i]) << "text " << i;
}

// Texts of every awkward shape, then enough of them that the buffer grows many times.
TEST(TextStore, TextsReadBackAsGiven) {
    std::vector<std::string> model{
        "",        std::string("a\0b"sv), std::string("\0"sv),
        "",        "中国传统颜色",        std::string(300, 'L'),
        "255,0,0",
    };
    TextStore store;
    for (const std::string& text : model) store.push_back(text);
    store.push_back(std::string_view{});  // a null view is an empty text
    model.emplace_back();
    expect_same(store, model);

    for (int i = 0; i < 20000; ++i) {
        model.push_back(std::string(static_cast<std::size_t>(i % 97), static_cast<char>(i)));
        store.emplace_back(model.back());
    }
    expect_same(store, model);
    EXPECT_EQ(store.back(), model.back());
}

// A text copied from the store itself survives the move of the buffer that its copy causes.
TEST(TextStore, TextOfTheStoreItselfCopiedWhileItGrows) {
    TextStore store;
    std::vector<std::string> model;
    for (int i = 0; i < 12; ++i) {
        model.push_back(std::string(static_cast<std::size_t>(1) << i, static_cast<char>('a' + i)));
        store.push_back(model.back());
        for (std::size_t from : {model.size() - 1, std::size_t{0}}) {
            store.push_back(store[from]);
            model.push_back(model[from]);
        }
    }
    expect_same(store, model);
}

// A part that fails is rolled back to the texts before it; texts added later take its place.
TEST(TextStore, ResizeRollsBackAndPadsWithEmptyTexts) {
    TextStore store;
    for (const char* text : {"kept", "also kept", "dropped", "dropped too"}) store.push_back(text);
    store.resize(2);
    store.push_back("new");
    expect_same(store, {"kept", "also kept", "new"});
    store.resize(5);
    expect_same(store, {"kept", "also kept", "new", "", ""});
    store.push_back("last");
    expect_same(store, {"kept", "also kept", "new", "", "", "last"});
    store.clear();
    EXPECT_TRUE(store.empty());
    store.push_back("again");
    expect_same(store, {"again"});
}

// Stores are equal when they hold the same texts, not merely the same bytes.
TEST(TextStore, CopiesMovesAndEquality) {
    TextStore ab_c, a_bc;
    ab_c.push_back("ab");
    ab_c.push_back("c");
    a_bc.push_back("a");
    a_bc.push_back("bc");
    EXPECT_FALSE(ab_c == a_bc);
    EXPECT_EQ(TextStore(), TextStore());

    TextStore copy = ab_c;
    EXPECT_EQ(copy, ab_c);
    copy.push_back("more");
    EXPECT_FALSE(copy == ab_c);
    expect_same(ab_c, {"ab", "c"});

    TextStore moved = std::move(copy);
    expect_same(moved, {"ab", "c", "more"});
    copy.push_back("reused");  // NOLINT(bugprone-use-after-move): a moved-from store is empty
    expect_same(copy, {"reused"});
    copy = ab_c;
    expect_same(copy, {"ab", "c"});
    copy = TextStore();
    EXPECT_TRUE(copy.empty());
}

}  // namespace
}  // namespace velquor
