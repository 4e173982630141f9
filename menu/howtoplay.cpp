// The "How to play" page of the settings screen: its lines from the item table and the bindings.
#include "menu/howtoplay.h"
#include <cstdio>
#include "core/levelformat.h"
#include "game/itemtext.h"
#include "platform/base/texts.h"
#include "platform/settings/settings.h"
#include "platform/video/text.h"

namespace {

// A text of the language in force with its numbers or names put in.
template <typename... Args> std::string Format(TextId id, Args... args) {
    char line[256];
    std::snprintf(line, sizeof line, Text(id), args...);
    return line;
}

// A control's keys as the screen names them ("Shift", "Shift or Space"); its pad input after.
std::string Keys(int control) {
    const char* first = KeyName(playerSettings.keys[control][0]);
    const char* second = KeyName(playerSettings.keys[control][1]);
    std::string keys = first && playerSettings.keys[control][0] != kNoKey ? first : "";
    if (second && playerSettings.keys[control][1] != kNoKey)
        keys += (keys.empty() ? "" : Text(TextId::HowOr)) + std::string(second);
    if (playerSettings.pad[control] != kNoPad)
        keys += Format(keys.empty() ? TextId::HowPadAlone : TextId::HowPadAfter,
                       PadName(playerSettings.pad[control]));
    return keys.empty() ? "-" : keys;
}

constexpr int kFirstItemLine = 5;

} // namespace

std::vector<std::string> HowToPlayLines() {
    std::vector<std::string> lines = {
        Text(TextId::RowHowToPlay), Text(TextId::HowRule1), Text(TextId::HowRule2),
        Text(TextId::HowRule3),     Text(TextId::HowItems),
    };
    static_assert(kFirstItemLine == 5);
    for (int i = 0; i < kItemKinds; i++)
        lines.push_back(ItemLook(i) + ": " + ItemGives(kItemRules[i]));
    lines.push_back(Format(TextId::HowWalk, Keys(kBindLeft).c_str(), Keys(kBindRight).c_str()));
    lines.push_back(Format(TextId::HowJump, Keys(kBindJump).c_str()));
    lines.push_back(Format(TextId::HowSettings, Keys(kBindQuit).c_str()));
    lines.push_back(Text(TextId::HowMore));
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
