/*
 * Reads and writes UTF-8 by shifting six bits per continuation byte. Next is the base for walking
 * a string: it moves the index by at least one byte on every call, so a loop ends even on
 * malformed input. Callers must check that the index is inside the text first, because the first
 * byte is read without a test.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at `index`, advancing `index` past it. Malformed
// bytes read as U+FFFD, one byte at a time, so bad input never stalls.
inline char32_t Next(std::string_view text, size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t codepoint = 0;
    // The lead byte's high bits give the number of continuation bytes, and its low bits start the
    // value. E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        codepoint = lead & 0x07;
    } else {
        return kReplacement;
    }
    // A sequence cut off by the end of the text uses up only its lead byte, so E2 82 alone reads
    // as two replacements.
    if (index + length > text.size()) {
        return kReplacement;
    }
    for (int i = 0; i < length; ++i) {
        const auto continuation = static_cast<unsigned char>(text[index + i]);
        if ((continuation & 0xC0) != 0x80) {
            return kReplacement;
        }
        codepoint = (codepoint << 6) | (continuation & 0x3F);
    }
    // Moved only after every continuation byte has passed, so a valid character after a broken
    // lead is not swallowed.
    index += length;
    return codepoint;
}

inline void Append(std::string& text, char32_t codepoint) {
    if (codepoint < 0x80) {
        text += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        text += static_cast<char>(0xC0 | (codepoint >> 6));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codepoint >> 12));
        text += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codepoint >> 18));
        text += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
}

inline size_t CountCodepoints(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        // Counts as Next reads, so a malformed byte adds one.
        Next(text, i);
    }
    return count;
}

// Removes the last code point (a whole multi-byte sequence).
inline void PopBack(std::string& text) {
    size_t end = text.size();
    // Stops just after the lead byte, which the resize then drops as well: 61 C3 A9 goes from 3 to
    // 2 and is cut to 1. Empty text stays empty.
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end > 0 ? end - 1 : 0);
}

}  // namespace engine::utf8
