#include "record/xlsx/xlsx_card_writer.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/error.h"
#include "record/saved_file.h"
#include "record/xlsx/xlsxwriter_calls.h"

namespace velquor::record {
namespace {

[[noreturn]] void not_written(const std::string& path, lxw_error error) {
    FaultDetails details;
    details.path = path;
    details.value = xlsxwriter_calls(path).lxw_strerror(error);
    throw Error(Fault::file_not_written, "cannot write \"" + path + "\": " + details.value,
                details);
}

// The name libxlsxwriter opens the file by. On Windows its MinGW build opens files by narrow
// names, in the code page of the system, where a folder's Chinese name cannot be given: the
// folder becomes the current one while the file (whose own name is ASCII) is written.
class NarrowName {
  public:
    explicit NarrowName(const std::string& part) {
#ifdef _WIN32
        const std::filesystem::path path = utf8_path(part);
        name_ = path.filename().string();
        std::error_code error;
        before_ = std::filesystem::current_path(error);
        std::filesystem::current_path(path.parent_path(), error);
        if (error) {
            before_.clear();
            name_ = part;
        }
#else
        name_ = part;
#endif
    }
    ~NarrowName() {
        std::error_code error;
        if (!before_.empty()) std::filesystem::current_path(before_, error);
    }
    NarrowName(const NarrowName&) = delete;
    NarrowName& operator=(const NarrowName&) = delete;
    const char* c_str() const { return name_.c_str(); }

  private:
    std::string name_;
    std::filesystem::path before_;
};

// A sheet holds 1,048,576 rows.
constexpr std::size_t kMaxRows = 1048576;

}  // namespace

void write_card_xlsx(const std::string& path, const std::vector<CardColour>& colours) {
    if (colours.size() > kMaxRows) {
        FaultDetails details;
        details.path = path;
        details.value = "more colours than a sheet has rows";
        details.count = colours.size();
        details.limit = kMaxRows;
        throw Error(Fault::file_not_written, "cannot write \"" + path + "\": " + details.value,
                    details);
    }
    const XlsxWriterCalls& lxw = xlsxwriter_calls(path);
    save_file_by(path, [&](const std::string& part) {
        const NarrowName name(part);
        lxw_workbook* workbook = lxw.workbook_new(name.c_str());
        if (workbook == nullptr) not_written(path, LXW_ERROR_CREATING_XLSX_FILE);
        lxw_worksheet* sheet = lxw.workbook_add_worksheet(workbook, nullptr);
        lxw_error error = sheet == nullptr ? LXW_ERROR_MEMORY_MALLOC_FAILED : LXW_NO_ERROR;
        for (std::size_t i = 0; i < colours.size() && error == LXW_NO_ERROR; ++i) {
            const auto row = static_cast<lxw_row_t>(i);
            const Colour8 c = colours[i].colour;
            const std::string value =
                std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b);
            error = lxw.worksheet_write_string(sheet, row, 0, colours[i].name.c_str(), nullptr);
            if (error == LXW_NO_ERROR)
                error = lxw.worksheet_write_string(sheet, row, 1, value.c_str(), nullptr);
        }
        // Closing writes the file; it frees the workbook whatever happened before.
        const lxw_error closed = lxw.workbook_close(workbook);
        if (error != LXW_NO_ERROR) not_written(path, error);
        if (closed != LXW_NO_ERROR) not_written(path, closed);
    });
}

}  // namespace velquor::record
