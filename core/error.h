// The program's one exception type. Each failure carries what went wrong as data (the kind of
// fault and, where known, the row, column, value and limit concerned) beside its English
// technical message, so that the application can tell the user in Chinese what to fix while
// standard error gets the message as it stands.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/cell_kind.h"

namespace velquor {

enum class Fault : std::uint8_t {
    unspecified,  // no user-facing reason known: a fault of the program or the platform

    // The active card.
    no_card_chosen,
    card_path_empty,  // the file dialog was cancelled
    card_file_missing,
    card_file_is_folder,
    card_file_unreadable,  // exists, but cannot be opened or read
    card_file_in_use,      // held open by another program that shares no reading
    card_file_too_large,
    card_file_empty,
    not_a_workbook,  // neither an .xlsx nor an .xls workbook
    workbook_encrypted,
    workbook_damaged,  // a workbook, but corrupt, truncated or beyond the readers' limits
    workbook_has_no_sheet,

    // The card's content.
    card_too_few_columns,
    cell_not_text,           // row, column, content
    value_not_integer,       // row, column, value, piece
    component_out_of_range,  // row, column, value, piece

    // The match run.
    colour_not_three_components,  // name, value, count
    colour_without_distance,      // name, value: the weighted distance is undefined
    colour_without_hue,           // name, value
    name_not_text,                // name
    names_unordered,              // name, other_name: a text and a number name at one distance
    too_few_colours,              // count, limit

    // The eyedropper.
    screen_not_captured,
    portal_missing,  // no desktop portal on the session bus to capture the screen through
    portal_refused,  // the desktop portal (or the user, asked by it) refused the capture
    portal_failed,   // the desktop portal answered, but with no capture and no colour
    capture_not_written,
    capture_not_read,
    capture_not_deleted,

    // A photo for "图片取色".
    photo_unreadable,    // path: the file cannot be opened or read
    photo_not_an_image,  // path: no image reader takes it
    photo_too_large,     // path, value "W × H", count: its pixels, limit: the pixels allowed
    photo_damaged,       // path, value: the reader's reason; truncated, corrupt or unsupported

    // The user guide's page.
    guide_missing,     // path
    guide_not_opened,  // path: the system opened no browser for it

    // A file the user saves.
    file_not_written,  // path, value: why
};

// A layout of colour lists that is not the card layout but can be converted to it: names in
// column A with R, G and B in three columns of whole numbers, or with a column of "#RRGGBB" texts.
enum class OtherLayout : std::uint8_t { none, three_columns, hex_column };

// The data of a fault. Texts taken from the user's card are kept as quoted_value() gives them:
// short and printable, whatever their size.
struct FaultDetails {
    std::optional<std::uint32_t> row;     // 0-based sheet row
    std::optional<std::uint32_t> column;  // 0-based column, A is 0
    std::string value;                    // the cell's value, or the colour value "(R, G, B)"
    std::string piece;                    // the part of the value at fault
    std::string name;                     // the colour's name as a text, or a number's text
    bool name_is_number = false;
    std::string other_name;
    bool other_name_is_number = false;
    std::optional<CellKind> content;  // what the cell holds, where that is the fault
    std::uint64_t count = 0;          // how many there are (colours, components)
    std::uint64_t limit = 0;          // how many are needed
    std::string path;                 // the file concerned
    // A card refused for its layout that holds one of the other layouts: which, its first value
    // column and how many colours it holds.
    OtherLayout other_layout = OtherLayout::none;
    std::uint32_t layout_column = 0;
    std::uint64_t layout_colours = 0;
};

class Error : public std::runtime_error {
  public:
    // A fault with no user-facing reason.
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    Error(Fault fault, const std::string& message, FaultDetails details = {});
    // The fault of `cause` with a new message, usually the cause's own with more context.
    Error(const Error& cause, const std::string& message);

    Fault fault() const noexcept { return fault_; }
    // Empty details where the fault has none.
    const FaultDetails& details() const noexcept;

  private:
    Fault fault_ = Fault::unspecified;
    std::shared_ptr<const FaultDetails> details_;  // shared: copying an exception cannot throw
};

// How many characters of a user's text a message quotes.
inline constexpr std::size_t kQuotedCharacters = 60;

// A user's text as a message quotes it: at most kQuotedCharacters characters (code points, never
// cut inside one), then "…" when there was more; control characters written as escapes (U+0000
// as "\0", line feed as "\n", others as "\xNN"), so that no message is cut or broken by them.
std::string quoted_value(std::string_view text);

}  // namespace velquor
