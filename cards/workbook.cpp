/*
 * Chooses a workbook reader by the file's first bytes and returns the sheet that reader makes. The
 * path overload opens a CardFile and passes it to the CardFile overload, which runs the byte
 * overload and puts the path into any CardError. Once the reader has finished or failed, the file
 * is asked whether it changed, and a change outweighs the reader's result.
 */
#include "cards/workbook.h"

#include <algorithm>
#include <array>

#include "cards/card_file.h"
#include "cards/xls/compound_file.h"
#include "cards/xls/xls_reader.h"
#include "cards/xlsx/xlsx_reader.h"

namespace velquor::cards {
namespace {

constexpr std::array<unsigned char, 4> kZipSignature{'P', 'K', 3, 4};

bool starts_with(std::span<const unsigned char> bytes, std::span<const unsigned char> prefix) {
    // The size test must come first: std::equal would read past the end of a shorter `bytes`.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

Sheet read_workbook(std::span<const unsigned char> bytes) {
    if (starts_with(bytes, kZipSignature)) return read_xlsx(bytes);
    if (starts_with(bytes, xls::kCompoundFileSignature)) return read_xls(bytes);
    // Empty input matches neither signature, so testing for it here only picks the more exact
    // fault.
    if (bytes.empty()) throw CardError(Fault::card_file_empty, "the file is empty, not a workbook");
    throw CardError(Fault::not_a_workbook, "the file is not an .xlsx or .xls workbook");
}

Sheet read_workbook(const CardFile& file) {
    const std::string& path = file.path();
    const auto check_unchanged = [&] {
        if (!file.changed()) return;
        FaultDetails details;
        details.path = path;
        throw CardError(Fault::card_file_unreadable,
                        "cannot read card \"" + path +
                            "\": the file changed while it was read (saved by another program?)",
                        std::move(details));
    };
    Sheet sheet;
    try {
        sheet = read_workbook(file.bytes());
    } catch (const CardError& e) {
        // Runs before the error is rewrapped, so that a file changed during the read is not
        // reported as a corrupt one.
        check_unchanged();
        FaultDetails details = e.details();
        details.path = path;
        throw CardError(e.fault(), "cannot read card \"" + path + "\": " + e.what(),
                        std::move(details));
    } catch (...) {
        // Whatever else the reader met in a mixture of two versions is not the card's fault.
        check_unchanged();
        throw;
    }
    check_unchanged();
    return sheet;
}

Sheet read_workbook(const std::string& path) { return read_workbook(CardFile(path)); }

}  // namespace velquor::cards
