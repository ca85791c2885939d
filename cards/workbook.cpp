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

std::vector<unsigned char> read_file(const std::string& path) {
    // Paths are UTF-8 on every platform (Windows included).
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status))
        throw CardError("cannot open card \"" + path + "\": no such file");
    if (std::filesystem::is_directory(status))
        throw CardError("cannot open card \"" + path + "\": it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CardError("cannot open card \"" + path + "\" for reading");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) throw CardError("cannot read card \"" + path + "\"");
    if (static_cast<std::uintmax_t>(size) > kMaxWorkbookBytes)
        throw CardError("card \"" + path + "\" is too large to be a colour card");
    in.seekg(0, std::ios::beg);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw CardError("cannot read card \"" + path + "\"");
    return bytes;
}

}  // namespace

Sheet read_workbook(std::span<const unsigned char> bytes) {
    if (starts_with(bytes, kZipSignature)) return read_xlsx(bytes);
    if (starts_with(bytes, xls::kCompoundFileSignature)) return read_xls(bytes);
    if (bytes.empty()) throw CardError("the file is empty, not a workbook");
    throw CardError("the file is not an .xlsx or .xls workbook");
}

Sheet read_workbook(const std::string& path) {
    const std::vector<unsigned char> bytes = read_file(path);
    try {
        return read_workbook(std::span<const unsigned char>(bytes));
    } catch (const CardError& e) {
        throw CardError("cannot read card \"" + path + "\": " + e.what());
    }
}

}  // namespace velquor::cards
