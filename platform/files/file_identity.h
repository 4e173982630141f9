// Whether two paths name one file, for refusing to write over a file being read.
#pragma once
#include <string>

// True when both paths name one existing file, however they are spelt (links, "..", case).
bool SameFile(const std::string& a, const std::string& b);
