// A colour's name as a message shows it: the name is a cell's value, a text or a number.
#pragma once

#include <string>
#include <variant>

#include "core/error.h"
#include "core/text/number_text.h"

namespace velquor {

// A text in double quotes, cut short by quoted_value; a number as number_text writes it. Takes a
// name held as std::string or as std::string_view.
template <class Text>
std::string describe_name(const std::variant<Text, double>& name) {
    if (const auto* text = std::get_if<Text>(&name)) return "\"" + quoted_value(*text) + "\"";
    return number_text(std::get<double>(name));
}

}  // namespace velquor
