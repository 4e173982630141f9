// Reads and writes replay files; a malformed file is refused whole with the line that is wrong.
#include "platform/files/replay.h"
#include "platform/files/content_file.h"
#include "platform/files/recordfile.h"
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {
constexpr char kKeyLetters[] = "SLRUDE";
constexpr uint8_t kKeyBits[] = {kKeyShift, kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyEscape};
static_assert(sizeof kKeyLetters - 1 == sizeof kKeyBits, "one letter per key");

bool ParseNumber(const std::string& word, long min, long max, long* out) {
    if (word.empty() || word.size() > 11) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno || *end || v < min || v > max) return false;
    *out = v;
    return true;
}

bool ParseFrameLine(const std::string& line, FrameInput* out) {
    std::istringstream words(line);
    std::string step, keys, x, y, buttons, extra;
    if (!(words >> step >> keys >> x >> y >> buttons) || (words >> extra)) return false;
    long v = 0;
    FrameInput in;
    if (!ParseNumber(step, 0, 60000, &v)) return false;
    in.tickStep = static_cast<uint32_t>(v);
    if (keys.size() != sizeof kKeyBits) return false;
    for (size_t i = 0; i < keys.size(); i++) {
        if (keys[i] == kKeyLetters[i])
            in.keys |= kKeyBits[i];
        else if (keys[i] != '-')
            return false;
    }
    if (!ParseNumber(x, -1000, 1000, &v)) return false;
    in.joyX = static_cast<int32_t>(v);
    if (!ParseNumber(y, -1000, 1000, &v)) return false;
    in.joyY = static_cast<int32_t>(v);
    if (buttons.size() != 10) return false;
    for (size_t i = 0; i < 10; i++) {
        if (buttons[i] == '1')
            in.buttons |= static_cast<uint16_t>(1u << i);
        else if (buttons[i] != '0')
            return false;
    }
    *out = in;
    return true;
}
} // namespace

bool ParseReplay(const std::string& text, std::vector<FrameInput>* frames, std::string* error) {
    frames->clear();
    std::istringstream lines(text);
    std::string line;
    size_t number = 0;
    size_t firstBlank = 0; // blank lines are allowed at the end of the file only
    while (std::getline(lines, line)) {
        number++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number > 1 && line.empty()) {
            if (!firstBlank) firstBlank = number;
            continue;
        }
        if (firstBlank) {
            *error = "line " + std::to_string(firstBlank) + ": a blank line before the last frame";
            return false;
        }
        if (number == 1) {
            if (line != kReplayHeader) {
                *error = "line 1: expected \"" + std::string(kReplayHeader) + "\"";
                return false;
            }
            continue;
        }
        FrameInput in;
        if (!ParseFrameLine(line, &in)) {
            *error = "line " + std::to_string(number) +
                     ": expected STEP KEYS X Y BUTTONS, e.g. \"16 S-R--- 0 0 0000000000\"";
            return false;
        }
        frames->push_back(in);
    }
    if (number == 0) {
        *error = "line 1: the file is empty";
        return false;
    }
    return true;
}

bool ReadReplayFile(const std::string& path, std::vector<FrameInput>* frames, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadContentFile(path.c_str(), kMaxReplayBytes, &bytes, &why)) {
        *error = why.empty() ? "cannot open the file" : why;
        return false;
    }
    return ParseReplay(std::string(bytes.begin(), bytes.end()), frames, error);
}

std::string FormatReplayLine(const FrameInput& in) {
    std::string keys;
    for (size_t i = 0; i < sizeof kKeyBits; i++)
        keys += (in.keys & kKeyBits[i]) ? kKeyLetters[i] : '-';
    std::string buttons;
    for (int i = 0; i < 10; i++)
        buttons += (in.buttons >> i) & 1 ? '1' : '0';
    return std::to_string(in.tickStep) + " " + keys + " " + std::to_string(in.joyX) + " " +
           std::to_string(in.joyY) + " " + buttons;
}

bool ReplayWriter::Open(const std::string& path, std::string* error) {
    Close();
    file_ = OpenRecordFile(path, error);
    if (!file_) return false;
    AppendRecordLine(file_, kReplayHeader);
    return true;
}

void ReplayWriter::Write(const FrameInput& input) {
    if (file_) AppendRecordLine(file_, FormatReplayLine(input));
}

bool ReplayWriter::Close() {
    if (!file_) return true;
    const bool ok = CloseRecordFile(file_);
    file_ = nullptr;
    return ok;
}
