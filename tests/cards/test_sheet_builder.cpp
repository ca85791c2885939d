// The sheet builder's budget across a part read twice: the scanner gives up, expat reads again.
#include <gtest/gtest.h>

#include "cards/sheet/sheet_builder.h"

namespace velquor::cards {
namespace {

// A rollback gives back what the rolled-back cells and texts counted: without it, a part read
// a second time would count twice, and a card within the limits be refused.
TEST(SheetBuilder, RollbackGivesBackWhatWasCounted) {
    SheetBuilder sheet;
    sheet.add_text(0, 0, "kept");
    const SheetBuilder::Mark mark = sheet.mark();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 1; i < KeptBudget::kMaxTexts; ++i) sheet.add_string({});
        EXPECT_THROW(sheet.add_string({}), CardError) << "pass " << pass;
        sheet.rollback(mark);
        ASSERT_EQ(sheet.text_count(), 1u);
        ASSERT_EQ(sheet.sheet().cells.size(), 1u);
    }
    const Sheet finished = std::move(sheet).finish();
    EXPECT_EQ(finished.text_of(finished.cells[0]), "kept");
}

}  // namespace
}  // namespace velquor::cards
