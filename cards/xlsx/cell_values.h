// The lexical forms of cell values in SpreadsheetML: numbers, booleans, error codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velquor::cards::xlsx {

// XML Schema collapses white space around numbers and booleans.
std::string_view trim_xml_space(std::string_view text);

// A decimal floating-point number ("1", "-2.5", "1E+300"), read without regard to locale.
// Empty or anything else: nullopt.
std::optional<double> parse_number(std::string_view text);

// A non-negative decimal integer (a shared-string index). Anything else: nullopt.
std::optional<std::uint64_t> parse_index(std::string_view text);

// "1"/"0"/"true"/"false"; throws CardError naming `what` otherwise.
bool parse_xml_boolean(std::string_view text, std::string_view what);

// The code the binary formats give an error value: #NULL! 0, #DIV/0! 7, #VALUE! 15, #REF! 23,
// #NAME? 29, #NUM! 36, #N/A 42, #GETTING_DATA 43. Error texts those formats cannot hold
// (#SPILL!, #CALC! and whatever comes next) read as #N/A: still an error value.
double error_code(std::string_view text);

}  // namespace velquor::cards::xlsx
