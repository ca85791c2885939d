// Choosing the active card: the built-in cards of the resource folder, a file picked in the
// file dialog, or a dropped file. Only names and paths are worked out here; nothing opens a
// card. All texts and paths are UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velquor::cards {

// The card extensions, without their dot, in the order the listing takes them: those of the
// card formats (workbook_formats()).
std::vector<std::string_view> legal_file_name();

// A file name cut at its "." characters: the text before the first ".", and the text between
// the first and the second "." (or the end). A name without "." has no second piece.
std::string_view first_piece(std::string_view file_name);
std::optional<std::string_view> second_piece(std::string_view file_name);

// The name a card goes by: the first piece of the file name after the last "/" or "\".
std::string_view card_display_name(std::string_view path);

// True when `extension` (without dot) is one of legal_file_name, letter case included.
bool is_legal_extension(std::string_view extension);

// The selector's entries (dirValues) and, at the same positions, the extension (".xlsx" or
// ".xls") of the file behind each entry.
struct CardListing {
    std::vector<std::string> dirValues;
    std::vector<std::string> extensions;
};

// Lists the entries of `folder`, files and folders alike, each pass sorted by name in code-point
// order: first every name ending in ".xlsx", then every name ending in ".xls" (exact, letter
// case included); of these, the names whose second piece is a legal extension give an entry,
// their first piece.
// Throws Error when the folder cannot be listed, so the caller keeps its previous lists.
CardListing list_built_in_cards(const std::string& folder);

// The path of the built-in card chosen in the selector: `folder` joined with the selector's
// text followed by the entry extension at the chosen position. Throws Error for a position
// that `extensions` does not have.
std::string built_in_card_path(const std::string& folder, std::string_view text,
                               const std::vector<std::string>& extensions, std::size_t position);

// What a file dialog or a drop chose: the text the selector shows, and the active card path.
struct CardChoice {
    std::string display_name;
    std::string dir_case;
};

// The file dialog gave `dialog_path` ("/"-separated; empty when cancelled). The display name is
// the first piece of the text after the last "/"; the active card is the path as given, the
// empty path included. The extension is not tested: the dialog's filters offer workbooks.
CardChoice chosen_in_dialog(std::string_view dialog_path);

// Files dropped on the main window, in the order of the drop. The last one decides: its file
// name (after the last "/" or "\") must have a legal second piece. No value means the drop is
// refused and nothing may change.
std::optional<CardChoice> dropped_card(const std::vector<std::string>& paths);

}  // namespace velquor::cards
