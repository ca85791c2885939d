// Names as a search by name compares them: the full-width forms of ASCII (Ａ, １, ，) as the
// half-width ones, the ideographic space as a space, and Latin letters in one case, so that what
// a user types finds a name however either of them was typed.
#pragma once

#include <string>
#include <string_view>

namespace velquor {

// `text` (UTF-8) folded; bytes that are not UTF-8 stay as they are.
std::string search_folded(std::string_view text);

// Whether `name` holds `query` once both are folded; an empty query is in every name.
bool name_contains(std::string_view name, std::string_view query);

}  // namespace velquor
