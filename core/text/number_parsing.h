// Numbers typed by the user or written in a card, read with the same Unicode rules:
// white space of any kind around the number is ignored and decimal digits of any script
// (full-width ones included) count as digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/error.h"

namespace velquor {

// A decimal floating-point number: optional sign, digits with an optional fraction, optional
// exponent ("12.9", "-1", "1e2", " 7 ", "２５５", ".5", "1."). No underscores, no hexadecimal,
// no words such as "inf" or "nan". Returns nothing for any other text and for a value that is
// not finite ("1e999").
std::optional<double> parse_decimal_number(std::string_view utf8);

// A card component: optional ASCII "+" or "-" directly before decimal digits ("007", "-5",
// " 300", "２５５"). No blank inside, no point, no exponent, no underscore. Returns nothing for
// any other text; throws Error for a value beyond the 64-bit range.
std::optional<std::int64_t> parse_component(std::string_view utf8);

}  // namespace velquor
