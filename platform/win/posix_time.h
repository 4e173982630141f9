// The POSIX localtime_r that the screenshot names use, on Windows through the C runtime's
// localtime_s. The Windows build includes this header first in every C++ file (CMakeLists.txt),
// so the game's own files stay the same on every system.
#pragma once
#include <ctime>

inline std::tm* localtime_r(const std::time_t* time, std::tm* out) {
    return localtime_s(out, time) == 0 ? out : nullptr;
}
