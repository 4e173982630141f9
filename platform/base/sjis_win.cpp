// Code page 932 conversions through Windows' own tables, one character at a time so that a bad
// or cut-off byte becomes '?' and the rest of the text survives (as on the other systems).
#include "platform/base/sjis.h"
#include "platform/win/win32.h"

namespace {
// The length of the UTF-8 sequence starting at text[0] (1 to 4), 0 when it is not one.
size_t Utf8Length(std::string_view text) {
    const unsigned char b = static_cast<unsigned char>(text[0]);
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || n > text.size()) return 0;
    for (size_t i = 1; i < n; i++)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return n;
}
} // namespace

std::string SjisToUtf8(std::string_view sjis) {
    std::wstring wide;
    size_t i = 0;
    while (i < sjis.size()) {
        const bool lead = IsCodePage932Lead(static_cast<unsigned char>(sjis[i]));
        const int count = lead && i + 1 < sjis.size() ? 2 : 1;
        if ((lead && count == 1) || !CodePage932ToWide(sjis.data() + i, count, wide)) {
            wide += L'?';
            i++;
            continue;
        }
        i += count;
    }
    return Narrow(wide);
}

std::string Utf8ToSjis(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t n = Utf8Length(utf8.substr(i));
        const std::wstring units = n ? Widen(utf8.substr(i, n)) : std::wstring();
        if (units.empty() || units.find(L'\xFFFD') != std::wstring::npos ||
            !WideToCodePage932(units.data(), static_cast<int>(units.size()), out)) {
            out += '?';
            i++;
            continue;
        }
        i += n;
    }
    return out;
}
