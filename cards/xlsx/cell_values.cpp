/*
 * Turns the text of a cell's value or attribute into a number, an index, a truth value or an error
 * code. The parsers share one habit: white space at the ends is dropped, then the whole remainder
 * must match. They differ in how they refuse: the numeric ones return nullopt, the boolean one
 * throws, and the error lookup falls back to a default.
 */
#include "cards/xlsx/cell_values.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "cards/sheet/sheet.h"

namespace velquor::cards::xlsx {
namespace {

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string_view trim_xml_space(std::string_view text) {
    while (!text.empty() && is_xml_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_xml_space(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> parse_number(std::string_view text) {
    text = trim_xml_space(text);
    // from_chars takes no "+" before the digits; XML Schema allows one.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "12abc"; a value out of double's range,
    // such as "1E+400", comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> parse_index(std::string_view text) {
    // Most indexes are a few digits alone; nineteen digits cannot overflow.
    if (!text.empty() && text.size() <= 19) {
        std::uint64_t value = 0;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            // The unsigned subtraction wraps for characters below '0', so one comparison refuses
            // both sides of the digit range.
            const auto digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
            if (digit > 9) break;
            value = value * 10 + digit;
        }
        if (i == text.size()) return value;
    }
    // Reached with padding, twenty or more digits, or a stray character; from_chars sorts these
    // out and reports overflow past 18446744073709551615.
    text = trim_xml_space(text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

bool parse_xml_boolean(std::string_view text, std::string_view what) {
    text = trim_xml_space(text);
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    throw CardError(std::string(what) + " \"" + quoted_value(text) + "\" is not a boolean");
}

double error_code(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, double>, 8> kCodes{{
        {"#NULL!", 0},
        {"#DIV/0!", 7},
        {"#VALUE!", 15},
        {"#REF!", 23},
        {"#NAME?", 29},
        {"#NUM!", 36},
        {"#N/A", 42},
        {"#GETTING_DATA", 43},
    }};
    text = trim_xml_space(text);
    for (const auto& [name, code] : kCodes)
        if (text == name) return code;
    return 42;
}

}  // namespace velquor::cards::xlsx
