// The table of card formats: the format told by the content alone, the formats refused by what
// they are, and the texts that name the formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cards/card_selection.h"
#include "cards/workbook.h"
#include "cards/xlsx/xlsx_reader.h"
#include "tests/cards/test_xlsx_support.h"

namespace velquor::cards {
namespace {

using testing::describe_all;
using testing::file_bytes;

const std::string kSource = VELQUOR_SOURCE_DIR;

TEST(WorkbookFormats, NameTheFormatsForTheSelectorTheDialogAndTheMessages) {
    EXPECT_EQ(legal_file_name(), (std::vector<std::string_view>{"xlsx", "xls"}));
    EXPECT_EQ(format_names(" or "), ".xlsx or .xls");
    EXPECT_EQ(file_dialog_filters(), "Excel 工作簿 (*.xlsx);;Excel 97-2003工作簿 (*.xls)");
}

TEST(WorkbookFormats, TellTheFormatByContentAlone) {
    const std::string card = kSource + "/tests/fixtures/cards/worked_example";
    const Sheet xlsx = read_workbook(file_bytes(card + ".openpyxl.xlsx"));
    const Sheet xls = read_workbook(file_bytes(card + ".xlwt.xls"));
    EXPECT_FALSE(xlsx.cells.empty());
    EXPECT_EQ(describe_all(xlsx), describe_all(xls));
}

struct Refusal {
    std::vector<unsigned char> bytes;
    Fault fault;
    std::string message;
};

void expect_refused(const Refusal& refusal) {
    try {
        read_workbook(refusal.bytes);
        ADD_FAILURE() << "was read";
    } catch (const CardError& e) {
        EXPECT_EQ(e.fault(), refusal.fault);
        EXPECT_EQ(e.what(), refusal.message);
    }
}

TEST(WorkbookFormats, RefuseWhatNoFormatReadsInItsOwnWords) {
    const std::string text = "R,G,B\n255,0,0\n";
    const Refusal refusals[] = {
        {{}, Fault::card_file_empty, "the file is empty, not a workbook"},
        {{text.begin(), text.end()},
         Fault::not_a_workbook,
         "the file is not an .xlsx or .xls workbook"},
        // A zip without a main document, and none of OpenDocument's parts.
        {file_bytes(kSource + "/tests/fixtures/xlsx/not_a_workbook.xlsx"), Fault::not_a_workbook,
         "not an .xlsx workbook: the zip package names no main document"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.message);
        expect_refused(refusal);
    }
}

// The .xlsx reader finds an OpenDocument file is not its format; the table names what it is.
TEST(WorkbookFormats, RefuseOpenDocumentFilesAsSuch) {
    int seen = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VELQUOR_CORPUS_DIR) + "/calamine")) {
        if (entry.path().extension() != ".ods") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<unsigned char> bytes = file_bytes(entry.path().string());
        EXPECT_THROW(read_xlsx(bytes), NotThisFormat);
        expect_refused(
            {bytes, Fault::not_a_workbook, "an OpenDocument file (.ods), not an .xlsx workbook"});
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace velquor::cards
