// Pieces of diagnostic messages and tool output: numbers and colour names as text.
#pragma once

#include <string>
#include <variant>

#include "core/error.h"

namespace velquor {

// The shortest decimal text that reads back as the same double: "5", "0.1", "1e+20", "-0".
std::string number_text(double number);

// A colour's name as a message shows it: a text in double quotes, cut short by quoted_value;
// a number as number_text writes it. Takes a name held as std::string or as std::string_view.
template <class Text>
std::string describe_name(const std::variant<Text, double>& name) {
    if (const auto* text = std::get_if<Text>(&name)) return "\"" + quoted_value(*text) + "\"";
    return number_text(std::get<double>(name));
}

}  // namespace velquor
