// The shell's painting over the shown picture: the title's controls and rule, the jump prompts
// as bound, the screenshot notice. Called by the display once a frame, in a window only.
#include "shell/overlay.h"
#include "editor/editor.h"
#include <algorithm>
#include "game/player.h"
#include "game/scene.h"
#include "game/state.h"
#include "platform/base/keycodes.h"
#include "platform/base/sjis.h"
#include "platform/base/texts.h"
#include "platform/run/clock.h"
#include "platform/settings/settings.h"
#include "platform/video/text.h"

namespace {

// A text of the language in force in UTF-8, as the overlay builds its lines.
std::string T(TextId id) { return SjisToUtf8(Text(id)); }

// Lifetime: the process. The notice of the last screenshot and when it was saved.
struct Notice {
    std::string name;
    uint32_t at = 0;
};
Notice notice;
constexpr uint32_t kNoticeMs = 2000;

// A key as the player reads it on the title: arrows as arrows, Escape short; empty for none.
std::string KeyLabel(int key) {
    switch (key) {
    case VK_LEFT:
        return "←";
    case VK_RIGHT:
        return "→";
    case VK_ESCAPE:
        return "Esc";
    case kNoKey:
        return "";
    default:
        break;
    }
    const char* name = KeyName(key);
    return name ? name : "";
}
// A pad input's name; empty for none.
std::string PadLabel(int pad) { return pad == kNoPad ? "" : PadName(pad); }

bool JumpAsPictured() {
    return playerSettings.keys[kBindJump][0] == VK_SHIFT && playerSettings.pad[kBindJump] == 0;
}

// The key of a control and, when it has one, its second key: "Shift/Space".
std::string Keys(int control) {
    std::string first = KeyLabel(playerSettings.keys[control][0]);
    const std::string second = KeyLabel(playerSettings.keys[control][1]);
    if (!second.empty()) first += first.empty() ? second : "/" + second;
    return first;
}

// Text width as drawn: the face is fixed-pitch, a double-byte character a cell's height wide,
// a single-byte one half that.
int TextWidth(const std::string& sjis, int height) {
    int halves = 0;
    for (size_t i = 0; i < sjis.size(); i++) {
        const auto c = static_cast<unsigned char>(sjis[i]);
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        halves += lead ? 2 : 1;
        if (lead) i++;
    }
    return halves * height / 2;
}

// White text with a dark edge, so that it reads over any picture.
void Outlined(Surface* s, const std::string& utf8, int height, int x, int y,
              uint32_t colour = 0x00FFFFFF) {
    const std::string sjis = Utf8ToSjis(utf8);
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (dx || dy)
                DrawTextOnSurface(s, sjis.c_str(), sjis.size(), height, x + dx, y + dy, 0x00301818);
    DrawTextOnSurface(s, sjis.c_str(), sjis.size(), height, x, y, colour);
}
void Centred(Surface* s, const std::string& utf8, int height, int y, uint32_t colour = 0x00FFFFFF) {
    const int x = (kScreenWidth - TextWidth(Utf8ToSjis(utf8), height)) / 2;
    Outlined(s, utf8, height, std::max(x, 2), y, colour);
}

// Darkens a band of the picture by half, so that the lines over it read on any backdrop.
void Shade(Surface* s, Rect r) {
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, s->height); y++) {
        uint16_t* row = s->pixels + y * (s->pitch / 2);
        for (int x = std::max(r.left, 0); x < std::min(r.right, s->width); x++) {
            uint8_t red, green, blue;
            UnpackPixel(s->layout, row[x], &red, &green, &blue);
            row[x] = PackPixel(s->layout, red / 3, green / 3, blue / 3 + 12);
        }
    }
}

// Where the pictures carry their prompts: the band at the foot of the title picture and the
// label between attempts (both drawn at fixed places by the scenes).
constexpr Rect kTitlePromptBand{183, 251, 461, 271};
// The interlude label's text runs over its first 105 columns; the cat's head follows.
constexpr Rect kInterludePromptLabel{kLivesLabelX - 2, kLivesLabelY + 3, kLivesLabelX + 105,
                                     kLivesLabelY + 29};
// The height of the picture's own prompt (its text is set at 20).
constexpr int kInterludePromptHeight = 18;

// The title's cell heights: the rule, the two lines of keys, the prompt.
constexpr int kRuleHeight = 14, kKeysHeight = 13, kTitlePromptHeight = 16;

void PaintTitle(Surface* s) {
    Shade(s, Rect{0, 8, kScreenWidth, 36});
    Centred(s, RuleLine(), kRuleHeight, 14, 0x0080F0FF);
    Shade(s, Rect{0, 442, kScreenWidth, 478});
    Centred(s, ControlsLine(), kKeysHeight, 444);
    Centred(s, MenuKeysLine(), kKeysHeight, 461);
    const std::string prompt = TitlePrompt();
    if (prompt.empty()) return;
    // The band's own colour, from its left end, where the picture's prompt has no letters.
    const uint16_t band =
        s->pixels[(kTitlePromptBand.top + 2) * (s->pitch / 2) + kTitlePromptBand.left + 2];
    FillSurface(s, kTitlePromptBand, band);
    const int x = (kTitlePromptBand.left + kTitlePromptBand.right -
                   TextWidth(Utf8ToSjis(prompt), kTitlePromptHeight)) /
                  2;
    Outlined(s, prompt, kTitlePromptHeight, x, kTitlePromptBand.top + 2, 0x0060E0FF);
}

void PaintInterlude(Surface* s) {
    const std::string prompt = InterludePrompt();
    if (prompt.empty() || player.lives <= 0) return;
    // A solid plate: the picture's own prompt must not show through.
    FillSurface(s, kInterludePromptLabel, PackPixel(s->layout, 40, 36, 64));
    // As tall as the picture's own prompt, lower for a longer key name, so that it stays on its
    // plate; centred there like the picture's.
    const Rect& plate = kInterludePromptLabel;
    const int room = plate.right - plate.left - 4;
    const int halves = std::max(TextWidth(Utf8ToSjis(prompt), 2), 1);
    const int height = std::clamp(2 * room / halves, 10, kInterludePromptHeight);
    Outlined(s, prompt, height,
             plate.left + (plate.right - plate.left - TextWidth(Utf8ToSjis(prompt), height)) / 2,
             plate.top + (plate.bottom - plate.top - height) / 2, 0x0060E0FF);
}

void PaintNotice(Surface* s) {
    if (notice.name.empty()) return;
    if (GetTickCount() - notice.at >= kNoticeMs) {
        notice.name.clear();
        return;
    }
    Shade(s, Rect{0, 200, kScreenWidth, 236});
    Centred(s, T(TextId::OverScreenshotSaved) + notice.name, 14, 210);
}

} // namespace

std::string TitlePrompt() {
    if (JumpAsPictured()) return "";
    const std::string key = KeyLabel(playerSettings.keys[kBindJump][0]);
    const std::string pad = PadLabel(playerSettings.pad[kBindJump]);
    std::string text = key;
    if (!pad.empty())
        text += key.empty()
                    ? pad + T(TextId::OverButton)
                    : T(TextId::OverOpen) + pad + T(TextId::OverButton) + T(TextId::OverClose);
    return text + T(TextId::OverPromptStart);
}

std::string InterludePrompt() {
    if (JumpAsPictured()) return "";
    std::string key = KeyLabel(playerSettings.keys[kBindJump][0]);
    if (key.empty()) key = PadLabel(playerSettings.pad[kBindJump]) + T(TextId::OverButton);
    return key + T(TextId::OverPromptNext);
}

std::string ControlsLine() {
    const Settings& b = playerSettings;
    std::string line = Keys(kBindLeft) + Keys(kBindRight) + " " + T(TextId::OverWalk) +
                       T(TextId::OverGap) + Keys(kBindJump) + " " + T(TextId::OverJump);
    std::string walk = PadLabel(b.pad[kBindLeft]), jump = PadLabel(b.pad[kBindJump]);
    const std::string right = PadLabel(b.pad[kBindRight]);
    if (!right.empty()) walk += (walk.empty() ? "" : "/") + right;
    if (!walk.empty() && !jump.empty()) walk += T(TextId::OverAnd);
    if (!(walk + jump).empty())
        line += T(TextId::OverGap) + T(TextId::OverOpen) + T(TextId::OverPad) + walk + jump +
                T(TextId::OverClose);
    return line;
}

std::string MenuKeysLine() {
    std::string quit = Keys(kBindQuit);
    const std::string gap = T(TextId::OverGap);
    if (!quit.empty()) quit = gap + quit + " " + T(TextId::OverQuit);
    return "F1/Start " + T(TextId::OverSettingsPause) + quit + gap + "Alt+Enter " +
           T(TextId::OverFullscreen) + gap + "F12 " + T(TextId::OverScreenshot);
}

std::string RuleLine() { return T(TextId::OverRule); }

void NoteScreenshotSaved(const std::string& fileName) {
    notice.name = fileName;
    notice.at = GetTickCount();
}

std::vector<int32_t> TitleTextHeights() { return {kRuleHeight, kKeysHeight, kTitlePromptHeight}; }

void PaintOverGame(Surface* shown) {
    // The editor's screen is its own: no title lines over it, the notices only.
    if (currentScene == Title && !EditorOpen()) PaintTitle(shown);
    if (currentScene == Interlude && !EditorOpen()) PaintInterlude(shown);
    PaintNotice(shown);
}
