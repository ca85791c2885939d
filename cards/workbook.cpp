#include "cards/workbook.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "cards/xls/compound_file.h"
#include "cards/xls/xls_reader.h"
#include "cards/xlsx/xlsx_reader.h"

namespace velquor::cards {
namespace {

// No card comes near this; it keeps a stray huge file from exhausting memory.
constexpr std::uintmax_t kMaxWorkbookBytes = std::uintmax_t{1} << 30;

constexpr std::array<unsigned char, 4> kZipSignature{'P', 'K', 3, 4};

bool starts_with(std::span<const unsigned char> bytes, std::span<const unsigned char> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

FaultDetails about_file(const std::string& path) {
    FaultDetails details;
    details.path = path;
    return details;
}

std::vector<unsigned char> read_file(const std::string& path) {
    // Paths are UTF-8 on every platform (Windows included).
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status))
        throw CardError(Fault::card_file_missing, "cannot open card \"" + path + "\": no such file",
                        about_file(path));
    if (std::filesystem::is_directory(status))
        throw CardError(Fault::card_file_is_folder,
                        "cannot open card \"" + path + "\": it is a folder", about_file(path));
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw CardError(Fault::card_file_unreadable,
                        "cannot open card \"" + path + "\" for reading", about_file(path));
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        throw CardError(Fault::card_file_unreadable, "cannot read card \"" + path + "\"",
                        about_file(path));
    if (static_cast<std::uintmax_t>(size) > kMaxWorkbookBytes)
        throw CardError(Fault::card_file_too_large,
                        "card \"" + path + "\" is too large to be a colour card", about_file(path));
    in.seekg(0, std::ios::beg);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw CardError(Fault::card_file_unreadable, "cannot read card \"" + path + "\"",
                        about_file(path));
    return bytes;
}

}  // namespace

Sheet read_workbook(std::span<const unsigned char> bytes) {
    if (starts_with(bytes, kZipSignature)) return read_xlsx(bytes);
    if (starts_with(bytes, xls::kCompoundFileSignature)) return read_xls(bytes);
    if (bytes.empty()) throw CardError(Fault::card_file_empty, "the file is empty, not a workbook");
    throw CardError(Fault::not_a_workbook, "the file is not an .xlsx or .xls workbook");
}

Sheet read_workbook(const std::string& path) {
    const std::vector<unsigned char> bytes = read_file(path);
    try {
        return read_workbook(std::span<const unsigned char>(bytes));
    } catch (const CardError& e) {
        FaultDetails details = e.details();
        details.path = path;
        throw CardError(e.fault(), "cannot read card \"" + path + "\": " + e.what(),
                        std::move(details));
    }
}

}  // namespace velquor::cards
