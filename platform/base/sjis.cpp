// Code page 932 conversions through the C library's iconv ("CP932": "SHIFT_JIS" maps some
// Windows characters differently).
#include "platform/base/sjis.h"
#include <iconv.h>
#include <cerrno>

namespace {
std::string Convert(std::string_view in, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) break;
        // An invalid or cut-off byte becomes '?' so one bad byte never loses the whole text.
        if (dstLeft == 0) break;
        *dst++ = '?';
        dstLeft--;
        src++;
        srcLeft--;
    }
    out.resize(out.size() - dstLeft);
    iconv_close(cd);
    return out;
}

#ifdef __EMSCRIPTEN__
// The browser build's C library knows the code page only by its plain name.
constexpr char kCodePage[] = "SHIFT_JIS";
#else
constexpr char kCodePage[] = "CP932";
#endif
} // namespace

std::string SjisToUtf8(std::string_view sjis) { return Convert(sjis, "UTF-8", kCodePage); }
std::string Utf8ToSjis(std::string_view utf8) { return Convert(utf8, kCodePage, "UTF-8"); }
