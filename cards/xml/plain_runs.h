// The scanner's character classes, and the runs of plain bytes in text and in attribute values
// that most of a part is: read sixteen bytes at a time where the processor can, one at a time
// otherwise, with the same answer either way.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELQUOR_XML_SSE2 1
#endif

namespace velquor::cards::xml::scanning {

// The one character table: what each byte may be, as bits.
enum CharFlag : std::uint8_t {
    kNameStart = 1,   // may start an ASCII name
    kNameChar = 2,    // may stand in an ASCII name after its first byte
    kTextPlain = 4,   // stands as it is in text: not "<", "&", "]", a control, CR or non-ASCII
    kValuePlain = 8,  // stands as it is in an attribute value: neither quote, nor "<", ">", "&",
                      // tab, line feed, a control or non-ASCII
    kSpace = 16,      // blank, tab or line feed (CR goes to expat, which normalises it)
};

constexpr std::array<std::uint8_t, 256> make_char_flags() {
    std::array<std::uint8_t, 256> flags{};
    for (int c = 0x20; c < 0x80; ++c) flags[c] = kTextPlain | kValuePlain;
    for (const char c : {'<', '&', ']'}) flags[static_cast<unsigned char>(c)] = kValuePlain;
    for (const char c : {'"', '\'', '>'}) flags[static_cast<unsigned char>(c)] = kTextPlain;
    for (const char c : {'<', '&'}) flags[static_cast<unsigned char>(c)] = 0;
    flags['\t'] = kTextPlain | kSpace;
    flags['\n'] = kTextPlain | kSpace;
    flags[' '] |= kSpace;
    for (int c = 'a'; c <= 'z'; ++c) flags[c] |= kNameStart | kNameChar;
    for (int c = 'A'; c <= 'Z'; ++c) flags[c] |= kNameStart | kNameChar;
    flags['_'] |= kNameStart | kNameChar;
    for (int c = '0'; c <= '9'; ++c) flags[c] |= kNameChar;
    flags['-'] |= kNameChar;
    flags['.'] |= kNameChar;
    return flags;
}
inline constexpr std::array<std::uint8_t, 256> kCharFlags = make_char_flags();

inline bool has(char c, CharFlag flag) {
    return (kCharFlags[static_cast<unsigned char>(c)] & flag) != 0;
}

namespace plain_runs {

#if VELQUOR_XML_SSE2
// Bit i set where byte i of the sixteen at p is a control (but a tab or a line feed in text),
// a byte beyond ASCII (both below 0x20 as signed bytes) or one of `Refused`.
template <bool kInText, char... Refused>
inline unsigned refused_bytes(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i refused = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20));
    if constexpr (kInText) {
        const __m128i tab_or_line_feed = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')),
                                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
        refused = _mm_andnot_si128(tab_or_line_feed, refused);
    }
    ((refused = _mm_or_si128(refused, _mm_cmpeq_epi8(v, _mm_set1_epi8(Refused)))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(refused));
}
#endif

// The first byte at or after p without `kFlag`, `Refused` being the ASCII bytes beyond the
// controls that lack it; [p, limit) is readable and holds such a byte.
template <CharFlag kFlag, char... Refused>
inline const char* skip_plain(const char* p, const char* limit) {
#if VELQUOR_XML_SSE2
    while (limit - p >= 16) {
        const unsigned refused = refused_bytes<kFlag == kTextPlain, Refused...>(p);
        if (refused != 0) return p + std::countr_zero(refused);
        p += 16;
    }
#else
    static_cast<void>(limit);
#endif
    while (has(*p, kFlag)) ++p;
    return p;
}

}  // namespace plain_runs

// The first byte at or after p that is not plain in text (kTextPlain); [p, limit) is readable and
// holds such a byte.
inline const char* skip_plain_text(const char* p, const char* limit) {
    return plain_runs::skip_plain<kTextPlain, '<', '&', ']'>(p, limit);
}
// The same for an attribute value (kValuePlain).
inline const char* skip_plain_value(const char* p, const char* limit) {
    return plain_runs::skip_plain<kValuePlain, '"', '\'', '<', '>', '&'>(p, limit);
}

}  // namespace velquor::cards::xml::scanning
