// Reads and writes replay files; a malformed file is refused whole with the line that is wrong.
#include "platform/files/replay.h"
#include "platform/files/content_file.h"
#include "platform/files/recordfile.h"
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {
// Position in this string is the key's place in a replay line, and the letter at index i stands
// for the bit at index i of kKeyBits. Reordering either array changes what existing replay files
// mean.
constexpr char kKeyLetters[] = "SLRUDE";
constexpr uint8_t kKeyBits[] = {kKeyShift, kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyEscape};
static_assert(sizeof kKeyLetters - 1 == sizeof kKeyBits, "one letter per key");

// Takes a whole word or nothing: strtol stops at the first character that is no digit, so "12x"
// leaves *end at 'x' and is refused. The errno check catches values too big for a long, and *out
// is written only on success.
bool ParseNumber(const std::string& word, long min, long max, long* out) {
    if (word.empty() || word.size() > 11) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno || *end || v < min || v > max) return false;
    *out = v;
    return true;
}

// The editor's keys: "-" for none, else their names joined by '+' ("ctrl+z").
bool ParseEditKeys(const std::string& word, uint16_t* out) {
    *out = 0;
    if (word == "-") return true;
    size_t start = 0;
    // With `<=`, a word ending in '+' gets one more pass with an empty name: "ctrl+" has size 5,
    // and start reaches 5 after the first name. A plain `<` would take it as "ctrl".
    while (start <= word.size()) {
        size_t end = word.find('+', start);
        if (end == std::string::npos) end = word.size();
        const std::string name = word.substr(start, end - start);
        const EditKeyEntry* found = nullptr;
        for (const EditKeyEntry& key : kEditKeys)
            if (name == key.name) found = &key;
        // A name given twice is refused, since its bit is already set in *out.
        if (!found || (*out & found->bit)) return false;
        *out |= found->bit;
        start = end + 1;
    }
    return true;
}

// The mouse: "X,Y,BUTTONS,WHEEL", the picture pixel, the MouseButton bits and the wheel's steps.
bool ParseMouse(const std::string& word, FrameInput* in) {
    std::string parts[4];
    size_t start = 0;
    for (int i = 0; i < 4; i++) {
        // The last part runs to the end of the word, so a fifth value such as in "1,2,0,0,5" lands
        // in it as "0,5" and fails as a number.
        const size_t end = i < 3 ? word.find(',', start) : word.size();
        if (end == std::string::npos) return false;
        parts[i] = word.substr(start, end - start);
        start = end + 1;
    }
    long x = 0, y = 0, b = 0, w = 0;
    // All four are checked before the first is stored, so a refused word leaves *in as it was, and
    // the ranges keep the casts below from cutting a value.
    if (!ParseNumber(parts[0], 0, 639, &x) || !ParseNumber(parts[1], 0, 479, &y) ||
        !ParseNumber(parts[2], 0, kMouseLeft | kMouseRight, &b) ||
        !ParseNumber(parts[3], -100, 100, &w))
        return false;
    in->mouseX = static_cast<int16_t>(x);
    in->mouseY = static_cast<int16_t>(y);
    in->mouseButtons = static_cast<uint8_t>(b);
    in->wheel = static_cast<int8_t>(w);
    return true;
}

bool ParseFrameLine(const std::string& line, FrameInput* out) {
    std::istringstream words(line);
    std::string step, keys, x, y, buttons, editKeys, mouse, extra;
    if (!(words >> step >> keys >> x >> y >> buttons)) return false;
    // These two words are optional: a failed read leaves its string empty, which the checks
    // further down take as absent. An eighth word makes the line malformed.
    words >> editKeys >> mouse;
    if (words >> extra) return false;
    long v = 0;
    FrameInput in;
    if (!ParseNumber(step, 0, 60000, &v)) return false;
    in.tickStep = static_cast<uint32_t>(v);
    if (keys.size() != sizeof kKeyBits) return false;
    for (size_t i = 0; i < keys.size(); i++) {
        // A letter counts only in its own place: "S-R---" sets shift and right, while "RS----" is
        // refused.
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
        // The leftmost character is button 0, so "0100000000" sets bit 1, value 2.
        if (buttons[i] == '1')
            in.buttons |= static_cast<uint16_t>(1u << i);
        else if (buttons[i] != '0')
            return false;
    }
    if (!editKeys.empty() && !ParseEditKeys(editKeys, &in.editKeys)) return false;
    if (!mouse.empty() && !ParseMouse(mouse, &in)) return false;
    *out = in;
    return true;
}
} // namespace

// On failure *frames may still hold the frames before the bad line, so callers must go by the
// result. A file with only the header is valid and gives no frames.
bool ParseReplay(const std::string& text, std::vector<FrameInput>* frames, std::string* error) {
    frames->clear();
    std::istringstream lines(text);
    std::string line;
    size_t number = 0;
    size_t firstBlank = 0; // blank lines are allowed at the end of the file only
    while (std::getline(lines, line)) {
        number++;
        // Lets files with Windows line ends pass, as getline removes only the '\n'.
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
                     ": expected STEP KEYS X Y BUTTONS [EDITKEYS [MOUSE]], e.g. "
                     "\"16 S-R--- 0 0 0000000000\"";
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

// The counterpart of ParseFrameLine, which must read back what this writes. Ranges aren't checked
// here, and button bits above 9 are left out.
std::string FormatReplayLine(const FrameInput& in) {
    std::string keys;
    for (size_t i = 0; i < sizeof kKeyBits; i++)
        keys += (in.keys & kKeyBits[i]) ? kKeyLetters[i] : '-';
    std::string buttons;
    for (int i = 0; i < 10; i++)
        buttons += (in.buttons >> i) & 1 ? '1' : '0';
    std::string line = std::to_string(in.tickStep) + " " + keys + " " + std::to_string(in.joyX) +
                       " " + std::to_string(in.joyY) + " " + buttons;
    // The editor's words only when they say something, so a game's lines stay as they were.
    const bool mouse = in.mouseX != kNoMouse && in.mouseY != kNoMouse;
    if (!in.editKeys && !mouse) return line;
    std::string edit;
    for (const EditKeyEntry& key : kEditKeys)
        if (in.editKeys & key.bit) edit.append(edit.empty() ? "" : "+").append(key.name);
    // The mouse word is found by its place after the keys, so "-" has to hold that place when no
    // editor key is down.
    line += " " + (edit.empty() ? std::string("-") : edit);
    if (mouse)
        line += " " + std::to_string(in.mouseX) + "," + std::to_string(in.mouseY) + "," +
                std::to_string(in.mouseButtons) + "," + std::to_string(in.wheel);
    return line;
}

bool ReplayWriter::Open(const std::string& path, std::string* error) {
    Close();
    file_ = OpenRecordFile(path, error);
    if (!file_) return false;
    // A failed header write doesn't show in this result; the record file remembers it, drops later
    // lines, and Close returns false.
    AppendRecordLine(file_, kReplayHeader);
    return true;
}

void ReplayWriter::Write(const FrameInput& input) {
    if (file_) AppendRecordLine(file_, FormatReplayLine(input));
}

// The destructor calls this too but drops the result, so a caller who must know that the recording
// is whole calls it first. Clearing file_ makes the second call do nothing.
bool ReplayWriter::Close() {
    if (!file_) return true;
    const bool ok = CloseRecordFile(file_);
    file_ = nullptr;
    return ok;
}
