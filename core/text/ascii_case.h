// ASCII letter case, the same whatever the locale: only "A"-"Z" and "a"-"z" have a case.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace velquor::ascii {

// The lower-case letter for an upper-case ASCII letter; any other character as it is. Works on
// bytes of UTF-8 and on UTF-16 or UTF-32 code units alike.
template <class Char>
constexpr Char to_lower(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - 'A' + 'a') : c;
}

// Whether `a` and `b` are the same text when ASCII letter case is ignored.
template <class CharA, class CharB>
constexpr bool equal_ignoring_case(std::basic_string_view<CharA> a,
                                   std::basic_string_view<CharB> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (to_lower(static_cast<char32_t>(static_cast<std::make_unsigned_t<CharA>>(a[i]))) !=
            to_lower(static_cast<char32_t>(static_cast<std::make_unsigned_t<CharB>>(b[i]))))
            return false;
    }
    return true;
}

}  // namespace velquor::ascii
