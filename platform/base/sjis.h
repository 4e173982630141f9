// Shift-JIS (code page 932) to UTF-8, for message boxes and text drawing.
#pragma once
#include <string>
#include <string_view>

std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);
