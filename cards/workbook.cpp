#include "cards/workbook.h"

#include <algorithm>
#include <array>
#include <exception>

#include "cards/card_file.h"
#include "cards/package/zip_package.h"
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

bool is_zip(std::span<const unsigned char> bytes) { return starts_with(bytes, kZipSignature); }

bool is_compound_file(std::span<const unsigned char> bytes) {
    return starts_with(bytes, xls::kCompoundFileSignature);
}

constexpr WorkbookFormat kFormats[] = {
    {"xlsx", "Excel 工作簿", is_zip,
     [](std::span<const unsigned char> bytes) { return read_xlsx(bytes); }},
    {"xls", "Excel 97-2003工作簿", is_compound_file, read_xls},
};

// An OpenDocument package (.ods and its kin) is a zip too, told by its mimetype or content
// part.
bool is_opendocument(std::span<const unsigned char> bytes) {
    const package::ZipPackage package(bytes);
    return package.find("mimetype") || package.find("content.xml");
}

// Formats told by their content that no reader here reads, each refused by what it is. Asked
// when a reader found that bytes its sniff took are not of its format.
struct RefusedFormat {
    bool (*sniff)(std::span<const unsigned char> bytes);
    std::string_view what;
};

constexpr RefusedFormat kRefusedFormats[] = {
    {is_opendocument, "an OpenDocument file (.ods), not an .xlsx workbook"},
};

}  // namespace

std::span<const WorkbookFormat> workbook_formats() { return kFormats; }

std::string format_names(std::string_view conjunction) {
    std::string names;
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        if (i > 0) names += i + 1 == std::size(kFormats) ? conjunction : ", ";
        names += ".";
        names += kFormats[i].extension;
    }
    return names;
}

std::string file_dialog_filters() {
    std::string filters;
    for (const WorkbookFormat& format : kFormats) {
        if (!filters.empty()) filters += ";;";
        filters += std::string(format.dialog_label) + " (*." + std::string(format.extension) + ")";
    }
    return filters;
}

Sheet read_workbook(std::span<const unsigned char> bytes) {
    std::exception_ptr declined;  // the first reader's finding that the bytes are not its own
    for (const WorkbookFormat& format : kFormats) {
        if (!format.sniff(bytes)) continue;
        try {
            return format.read(bytes);
        } catch (const NotThisFormat&) {
            if (!declined) declined = std::current_exception();
        }
    }
    if (declined) {
        for (const RefusedFormat& refused : kRefusedFormats)
            if (refused.sniff(bytes))
                throw CardError(Fault::not_a_workbook, std::string(refused.what));
        std::rethrow_exception(declined);
    }
    if (bytes.empty()) throw CardError(Fault::card_file_empty, "the file is empty, not a workbook");
    throw CardError(Fault::not_a_workbook,
                    "the file is not an " + format_names(" or ") + " workbook");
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
