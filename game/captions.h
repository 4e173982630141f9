// The glyph strings the scenes draw: the caption beside the year on the title and the six lines
// that build up over the three ending pages. Each byte is a glyph code of the glyph sheet
// (65 'A' is glyph 0; 127 is the paw print); a space leaves a 32-pixel gap.
#pragma once

// Title, beside the year: "MEOW" and the paw print.
inline constexpr char kTitleCaption[] = "MEOW\x7f";
static_assert(sizeof(kTitleCaption) - 1 == 5, "the title caption is five glyphs");

// Ending pages: lines 0-2 on the first page, 0-4 on the second, all six on the third.
inline constexpr const char* kEndingLines[6] = {
    "YOU DID IT CAT", // y 100
    "EXACTLY RIGHT",  // y 130
    "ALL CLEARED",    // y 160
    "TIME TO NAP",    // y 200
    "IN THE SUN",     // y 230
    "SEE YOU AGAIN",  // y 330
};

namespace captions_detail {
constexpr int Length(const char* s) {
    int n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}
constexpr bool OnlyGlyphsOrSpaces(const char* s) {
    for (int i = 0; s[i] != 0; ++i)
        if (s[i] != ' ' &&
            (static_cast<unsigned char>(s[i]) < 65 || static_cast<unsigned char>(s[i]) > 127))
            return false;
    return true;
}
} // namespace captions_detail

static_assert(captions_detail::Length(kEndingLines[0]) == 14);
static_assert(captions_detail::Length(kEndingLines[1]) == 13);
static_assert(captions_detail::Length(kEndingLines[2]) == 11);
static_assert(captions_detail::Length(kEndingLines[3]) == 11);
static_assert(captions_detail::Length(kEndingLines[4]) == 10);
static_assert(captions_detail::Length(kEndingLines[5]) == 13);
static_assert(captions_detail::OnlyGlyphsOrSpaces(kTitleCaption));
static_assert(captions_detail::OnlyGlyphsOrSpaces(kEndingLines[0]) &&
              captions_detail::OnlyGlyphsOrSpaces(kEndingLines[1]) &&
              captions_detail::OnlyGlyphsOrSpaces(kEndingLines[2]) &&
              captions_detail::OnlyGlyphsOrSpaces(kEndingLines[3]) &&
              captions_detail::OnlyGlyphsOrSpaces(kEndingLines[4]) &&
              captions_detail::OnlyGlyphsOrSpaces(kEndingLines[5]));
