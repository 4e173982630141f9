// Line and word reading shared by the content tool's source parsers.
#include "tools/content/text.h"

#include <cstdlib>
#include <fstream>

namespace wlc {

// An unquoted word may contain '#': "a#b" stays whole, since only a '#' where a word would start
// ends the line.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"')
                w += line[i++];
            // Steps over the closing quote. An unclosed quote takes the rest of the line, leaving
            // i one past the end, which the "<" tests still stop on.
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the line feed, so a file with CRLF ends would keep the carriage
        // return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

bool ParseInt(const std::string& word, int& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    // Rejects trailing characters: "12px" stops at 'p', and value stays unchanged.
    if (*end != 0) return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseFloat(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    // Unlike ParseInt, this stores the number read so far even when it then reports false.
    value = std::strtod(word.c_str(), &end);
    return *end == 0;
}

} // namespace wlc
