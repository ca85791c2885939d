/*
 * Turns file names and paths into the texts and paths the card selector works with. A name is cut
 * at its dots, and its second piece, not its last, decides whether it counts as a card. The
 * listing fills two lists in step, and built_in_card_path later needs the position of the chosen
 * entry in them to put the file name together again. Dialog and drop both end in a CardChoice, but
 * only the drop tests the extension.
 */
#include "cards/card_selection.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cards/workbook.h"
#include "core/error.h"

namespace velquor::cards {
namespace {

namespace fs = std::filesystem;

std::string_view file_name_of(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// The char8_t text makes fs::path read the bytes as UTF-8; a plain std::string would be read in
// the platform's narrow encoding, which on Windows need not be UTF-8.
fs::path path_from_utf8(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8_from_path(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The names of the folder's entries, in the order the platform lists them.
std::vector<std::string> entry_names(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator entry(path_from_utf8(folder), error);
    if (error) throw Error("cannot list the card folder \"" + folder + "\": " + error.message());
    std::vector<std::string> names;
    // A failed increment sets `error` and turns the iterator into the end iterator, so the check
    // after the loop is what keeps a partial list from being returned.
    for (fs::directory_iterator end; entry != end; entry.increment(error)) {
        if (error) break;
        names.push_back(utf8_from_path(entry->path().filename()));
    }
    if (error) throw Error("cannot list the card folder \"" + folder + "\": " + error.message());
    return names;
}

}  // namespace

std::string_view first_piece(std::string_view file_name) {
    // Without a dot, find gives npos and substr takes the whole name; ".xlsx" gives an empty
    // piece.
    return file_name.substr(0, file_name.find('.'));
}

std::optional<std::string_view> second_piece(std::string_view file_name) {
    const std::size_t first_dot = file_name.find('.');
    if (first_dot == std::string_view::npos) return std::nullopt;
    // A name ending in its only dot, such as "red.", has an empty second piece rather than none.
    const std::string_view rest = file_name.substr(first_dot + 1);
    return rest.substr(0, rest.find('.'));
}

std::string_view card_display_name(std::string_view path) {
    return first_piece(file_name_of(path));
}

std::vector<std::string_view> legal_file_name() {
    std::vector<std::string_view> extensions;
    for (const WorkbookFormat& format : workbook_formats()) extensions.push_back(format.extension);
    return extensions;
}

bool is_legal_extension(std::string_view extension) {
    const std::vector<std::string_view> legal = legal_file_name();
    return std::find(legal.begin(), legal.end(), extension) != legal.end();
}

CardListing list_built_in_cards(const std::string& folder) {
    // One listing serves both passes, so both see the same entries in the same order: by
    // name in code-point order (UTF-8 compared byte by byte), which is the order Windows
    // shows these names in, while other platforms list a folder in no useful order.
    std::vector<std::string> names = entry_names(folder);
    std::sort(names.begin(), names.end());
    CardListing listing;
    for (std::string_view legal : legal_file_name()) {
        const std::string extension = "." + std::string(legal);
        for (const std::string& name : names) {
            // Both tests must pass: "red.v2.xlsx" ends rightly, but its second piece is "v2".
            // "red.xlsx" and "red.xls" give two entries named "red", told apart only by the
            // extension at the same position.
            if (!name.ends_with(extension)) continue;
            const std::optional<std::string_view> second = second_piece(name);
            if (!second || !is_legal_extension(*second)) continue;
            listing.dirValues.emplace_back(first_piece(name));
            listing.extensions.push_back(extension);
        }
    }
    return listing;
}

std::string built_in_card_path(const std::string& folder, std::string_view text,
                               const std::vector<std::string>& extensions, std::size_t position) {
    if (position >= extensions.size())
        throw Error("the card selector has no entry at position " + std::to_string(position));
    const std::string file_name = std::string(text) + extensions[position];
    return utf8_from_path(path_from_utf8(folder) / path_from_utf8(file_name));
}

CardChoice chosen_in_dialog(std::string_view dialog_path) {
    // Only "/" separates here, unlike in file_name_of, so a backslash stays in the display name.
    const std::size_t slash = dialog_path.rfind('/');
    const std::string_view file_name =
        slash == std::string_view::npos ? dialog_path : dialog_path.substr(slash + 1);
    return CardChoice{std::string(first_piece(file_name)), std::string(dialog_path)};
}

std::optional<CardChoice> dropped_card(const std::vector<std::string>& paths) {
    if (paths.empty()) return std::nullopt;
    // Earlier paths are not tried when the last one is refused.
    const std::string& path = paths.back();
    const std::string_view file_name = file_name_of(path);
    const std::optional<std::string_view> extension = second_piece(file_name);
    if (!extension || !is_legal_extension(*extension)) return std::nullopt;
    return CardChoice{std::string(first_piece(file_name)), path};
}

}  // namespace velquor::cards
