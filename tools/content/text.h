// Line and word reading shared by the content tool's source parsers.
#pragma once
#include <string>
#include <vector>

namespace wlc {

// Splits a line into words at blanks; a word starting with '#' ends the line (a comment), and a
// double-quoted word keeps its blanks (the quotes are removed).
std::vector<std::string> SplitWords(const std::string& line);
// Reads a whole text file into lines (without line ends); false when it cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);
// Parses an integer or reports false.
bool ParseInt(const std::string& word, int& value);
bool ParseFloat(const std::string& word, double& value);

} // namespace wlc
