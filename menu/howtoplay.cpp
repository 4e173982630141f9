// The "How to play" page of the settings screen: its lines from the item table and the bindings.
#include "menu/howtoplay.h"
#include <iterator>
#include "core/levelformat.h"
#include "platform/settings/settings.h"
#include "platform/video/text.h"

namespace {

// What each item looks like, by object value from kFirstItem (the pictures of the upper tile
// sheet); what it gives comes from kItemRules.
constexpr const char* kItemLooks[] = {
    "copper coin",       "silver coin", "gold coin",  "emerald", "ruby heart", "blue clock",
    "green arrows",      "wings",       "gold clock", "spring",  "lucky box",  "big lucky box",
    "clock marked -100",
};
static_assert(std::size(kItemLooks) == kItemKinds, "a look for each item");

std::string Gives(const ItemRule& item) {
    const std::string n = std::to_string(item.amount);
    switch (item.effect) {
    case ItemEffect::Points:
        return "+" + n + (item.amount == 1 ? " point" : " points");
    case ItemEffect::RandomPoints:
        return "0 to " + std::to_string(item.amount - 1) + " points";
    case ItemEffect::AddTime:
        return "+" + n + " time";
    case ItemEffect::RaiseCharge:
        return "a higher jump";
    case ItemEffect::AddJump:
        return "one more jump in the air";
    case ItemEffect::Spring:
        return "a springy landing";
    case ItemEffect::TakeTime:
        return "-" + n + " time";
    }
    return "";
}

// A control's keys as the screen names them ("Shift", "Shift or Space"); its pad input after.
std::string Keys(int control) {
    const char* first = KeyName(playerSettings.keys[control][0]);
    const char* second = KeyName(playerSettings.keys[control][1]);
    std::string keys = first && playerSettings.keys[control][0] != kNoKey ? first : "";
    if (second && playerSettings.keys[control][1] != kNoKey)
        keys += (keys.empty() ? "" : " or ") + std::string(second);
    if (playerSettings.pad[control] != kNoPad)
        keys += (keys.empty() ? "pad " : " (pad ") +
                std::string(PadName(playerSettings.pad[control])) + (keys.empty() ? "" : ")");
    return keys.empty() ? "-" : keys;
}

constexpr int kFirstItemLine = 5;

} // namespace

std::vector<std::string> HowToPlayLines() {
    std::vector<std::string> lines = {
        "How to play",
        "Make the score hit the level's target exactly: the level is cleared.",
        "One point too many, the time running out or a fall out of the level",
        "ends the attempt and costs a cat; with no cats left the game is over.",
        "Items:",
    };
    static_assert(kFirstItemLine == 5);
    for (int i = 0; i < kItemKinds; i++)
        lines.push_back(std::string(kItemLooks[i]) + ": " + Gives(kItemRules[i]));
    lines.push_back("Walk: " + Keys(kBindLeft) + " / " + Keys(kBindRight));
    lines.push_back("Jump: hold " + Keys(kBindJump) + " to charge, let go to jump");
    lines.push_back("F1 or Start: this screen (the game waits)   Quit: " + Keys(kBindQuit));
    lines.push_back("Alt+Enter: full screen   F12: screenshot   any key: back");
    return lines;
}

void DrawHowToPlay(Surface* s) {
    constexpr uint32_t kWhite = 0x00FFFFFF, kYellow = 0x0000FFFF, kGrey = 0x00B0B0B0;
    const std::vector<std::string> lines = HowToPlayLines();
    auto draw = [&](const std::string& text, int height, int x, int y, uint32_t colour) {
        DrawTextOnSurface(s, text.c_str(), text.size(), height, x, y, colour);
    };
    draw(lines[0], 24, 56, 26, kWhite);
    int y = 60;
    for (int i = 1; i < kFirstItemLine; i++, y += 20)
        draw(lines[i], 16, 56, y, i == kFirstItemLine - 1 ? kGrey : kYellow);
    // The items in two columns.
    const int rows = (kItemKinds + 1) / 2;
    for (int i = 0; i < kItemKinds; i++)
        draw(lines[kFirstItemLine + i], 15, i < rows ? 64 : 330, y + (i % rows) * 19, kWhite);
    y += rows * 19 + 10;
    for (size_t i = kFirstItemLine + kItemKinds; i < lines.size(); i++, y += 21)
        draw(lines[i], 16, 56, y, i + 1 == lines.size() ? kGrey : kWhite);
}
