// The level editor: its state, the palette read from the tile sheets, the frame step that turns
// input into edits, saves and trial runs, and its drawing over the level drawn as the game draws
// it.
#include "editor/editor.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>
#include "audio/midi.h"
#include "core/levelcheck.h"
#include "core/levelfiles.h"
#include "editor/editlevel.h"
#include "game/itemtext.h"
#include "game/levelmap.h"
#include "game/player.h"
#include "game/scene.h"
#include "game/setup.h"
#include "game/state.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/gditext.h"
#include "graphics/image.h"
#include "input/input.h"
#include "core/records.h"
#include "core/viewlayout.h"
#include "platform/base/options.h"
#include "platform/base/texts.h"
#include "platform/input/input.h"
#include "platform/settings/settings.h"
#include "platform/video/surface.h"
#include "platform/video/text.h"

namespace {

// The screen: the status lines on top, the level between, the palette at the bottom.
constexpr int32_t kStatusHeight = 40;
constexpr int32_t kPaletteTop = 420;
constexpr int32_t kViewHeight = kPaletteTop - kStatusHeight;
constexpr int32_t kWorldWidth = kLevelColumns * kCellSize, kWorldHeight = kLevelRows * kCellSize;
static_assert(kViewHeight > 0 && kPaletteTop + kCellSize + 24 <= kScreenHeight,
              "the palette's tiles and its line fit under the level");

// Held keys and stick directions move the cursor again after this many milliseconds, then every
// kRepeatEvery.
constexpr float kRepeatAfter = 300, kRepeatEvery = 60;
// Unsaved work goes into the recovery copy this often.
constexpr float kRecoveryEvery = 30000;
// A notice stays this long on the status line.
constexpr float kNoticeFor = 3000;
// The stick counts as pushed beyond this (of -1000..1000).
constexpr int32_t kStickPushed = 500;
// The pad's buttons as SDL numbers them on the common pads: A, B, the shoulder buttons.
constexpr int kPadPlace = 0, kPadClear = 1, kPadPrevious = 4, kPadNext = 5;

enum class Mode : uint8_t { Editing, Help, AskLeave, AskRecovery, Trial };

// Lifetime: from OpenEditor to the end of the process; the one editing session.
struct EditorState {
    bool open = false;
    std::string file;
    EditedLevel level;
    EditHistory history;
    EditedLevel recovered; // the recovery copy offered at the start
    bool dirty = false, isNew = false, paletteBuilt = false;
    Mode mode = Mode::Editing;
    int32_t cursor = 0;
    int32_t camX = 0, camY = 0;
    std::vector<Piece> palette;
    int chosen = 0;
    bool anchored = false; // Shift held: a rectangle from anchor to the cursor
    int32_t anchor = 0;
    int32_t lastMouseCell = -1;
    FrameInput previous;
    float repeatTimer = 0;
    float sinceRecovery = 0;
    bool changedSinceRecovery = false;
    std::string notice;
    float noticeTimer = 0;
    bool verdictStale = true;
    std::string verdict, sums;
};
EditorState ed;

template <typename... Args> std::string Format(TextId id, Args... args) {
    char line[512];
    std::snprintf(line, sizeof line, Text(id), args...);
    return line;
}

void Notice(const std::string& text) {
    ed.notice = text;
    ed.noticeTimer = kNoticeFor;
}

void Changed() {
    ed.dirty = true;
    ed.changedSinceRecovery = true;
    ed.verdictStale = true;
}

// True when tile v of the sheet in image slot `slot` has a pixel other than the key colour.
bool TileDrawn(int slot, int32_t v) {
    Surface* sheet = ImageTable[slot].surface;
    SurfaceDesc desc{};
    if (!sheet || LockSurface(sheet, &desc) != 0) return false;
    const int32_t left = kCellSize * (v % 20), top = kCellSize * (v / 20);
    bool drawn = false;
    for (int32_t y = top; y < top + kCellSize && y < desc.height && !drawn; y++) {
        const auto* row = reinterpret_cast<const uint16_t*>(
            reinterpret_cast<const uint8_t*>(desc.pixels) + static_cast<size_t>(y) * desc.pitch);
        for (int32_t x = left; x < left + kCellSize && x < desc.width; x++)
            if (row[x] != 0) {
                drawn = true;
                break;
            }
    }
    UnlockSurface(sheet);
    return drawn;
}

// The palette: the solid block first (chosen at the start), the ground tiles the lower sheet
// draws, the scenery pieces of the upper sheet, then the items in the order of the item table.
void BuildPalette() {
    ed.palette.clear();
    ed.palette.push_back({PieceLayer::Object, kCellSolid});
    for (int32_t v = 1; v < kKnownPieceValues; v++)
        if (TileDrawn(kLowerTileSheet, v))
            ed.palette.push_back({PieceLayer::Ground, static_cast<int16_t>(v)});
    for (int32_t v = 2; v < kKnownPieceValues; v++)
        if ((v < kFirstItem || v > kLastItem) && TileDrawn(kUpperTileSheet, v))
            ed.palette.push_back({PieceLayer::Object, static_cast<int16_t>(v)});
    for (const ItemRule& item : kItemRules)
        ed.palette.push_back({PieceLayer::Object, static_cast<int16_t>(item.code)});
    ed.chosen = 0;
    ed.paletteBuilt = true;
}

std::string PieceName(const Piece& piece) {
    if (piece.layer == PieceLayer::Ground) return Format(TextId::EditPieceGround, piece.value);
    if (piece.value == kCellSolid) return Text(TextId::EditPieceSolid);
    if (const ItemRule* item = FindItemRule(piece.value))
        return ItemLook(piece.value - kFirstItem) + ": " + ItemGives(*item);
    return Format(TextId::EditPieceScenery, piece.value);
}

void UpdateVerdict() {
    if (!ed.verdictStale) return;
    ed.verdictStale = false;
    const EditVerdict verdict = JudgeEditedLevel(ed.level);
    ed.sums = Format(TextId::EditStatusTarget, ed.level.target, verdict.fixedSum);
    const std::vector<LevelFault>& faults = verdict.faults;
    if (faults.empty())
        ed.verdict = Text(TextId::EditVerdictAlways);
    else if (faults[0].kind == LevelFaultKind::TargetUnmakeable)
        ed.verdict = Text(TextId::EditVerdictUnmakeable);
    else
        ed.verdict = Format(TextId::EditVerdictLuck, DescribeLevelFault(faults[0]).c_str());
}

// The camera keeps the cursor's cell inside the view with a cell to spare where it can.
void FollowCursor() {
    const int32_t cx = ed.cursor % kLevelColumns * kCellSize;
    const int32_t cy = ed.cursor / kLevelColumns * kCellSize;
    if (cx - kCellSize < ed.camX) ed.camX = cx - kCellSize;
    if (cx + 2 * kCellSize > ed.camX + kScreenWidth) ed.camX = cx + 2 * kCellSize - kScreenWidth;
    if (cy - kCellSize < ed.camY) ed.camY = cy - kCellSize;
    if (cy + 2 * kCellSize > ed.camY + kViewHeight) ed.camY = cy + 2 * kCellSize - kViewHeight;
    ed.camX = std::clamp(ed.camX, 0, kWorldWidth - kScreenWidth);
    ed.camY = std::clamp(ed.camY, 0, kWorldHeight - kViewHeight);
}

void MoveCursor(int32_t dx, int32_t dy) {
    const int32_t c = std::clamp(ed.cursor % kLevelColumns + dx, 0, kLevelColumns - 1);
    const int32_t r = std::clamp(ed.cursor / kLevelColumns + dy, 0, kLevelRows - 1);
    ed.cursor = r * kLevelColumns + c;
    FollowCursor();
}

void Choose(int step) {
    const int n = static_cast<int>(ed.palette.size());
    if (n > 0) ed.chosen = ((ed.chosen + step) % n + n) % n;
}

void SayResult(EditResult result) {
    if (result == EditResult::Done) Changed();
    if (result == EditResult::StartInWall) Notice(Text(TextId::EditStartInWall));
}

void Place(int32_t from, int32_t to) {
    if (ed.palette.empty()) return;
    SayResult(PlacePiece(&ed.level, &ed.history, from, to, ed.palette[ed.chosen]));
}

void Clear(int32_t from, int32_t to) { SayResult(ClearCells(&ed.level, &ed.history, from, to)); }

bool Save() {
    std::string why;
    if (!SaveEditedLevel(ed.file, ed.level, &why)) {
        Notice(Format(TextId::EditNotSaved, why.c_str()));
        return false;
    }
    ed.dirty = false;
    ed.isNew = false;
    ed.changedSinceRecovery = false;
    RemoveRecoveryCopy(ed.file);
    Notice(Format(TextId::EditSaved, LevelFileName(ed.file).c_str()));
    return true;
}

void KeepRecoveryCopy() {
    ed.sinceRecovery = 0;
    if (!ed.dirty || !ed.changedSinceRecovery) return;
    std::string why;
    if (WriteRecoveryCopy(ed.file, ed.level, &why))
        ed.changedSinceRecovery = false;
    else
        Notice(Format(TextId::EditNotSaved, why.c_str()));
}

void Leave(WindowHandle window) {
    ed.mode = Mode::Editing;
    PostMessage(window, WM_CLOSE, 0, 0);
}

// The level as it stands into level buffer 0, which the game's draw and rules read.
void PutLevelInBuffer() {
    LevelMapTable[0].width = kLevelColumns;
    LevelMapTable[0].height = kLevelRows;
    std::memcpy(LevelMapTable[0].groundLayer, ed.level.ground, sizeof ed.level.ground);
    std::memcpy(LevelMapTable[0].objectLayer, ed.level.object, sizeof ed.level.object);
}

// The trial run: the level as it stands in buffer 0, the cat at (x, y), the game's own rules.
void StartTrial(WindowHandle window, int32_t x, int32_t y) {
    if (StartInsideWall(ed.level.object, x, y)) {
        Notice(Text(TextId::EditStartInWall));
        return;
    }
    PutLevelInBuffer();
    StartTrialAttempt(window, x, y, ed.level.target);
    ed.mode = Mode::Trial;
}

void EndTrial(TextId outcome) {
    jukebox.Stop(currentTrack);
    levelIndex = 0;
    ed.mode = Mode::Editing;
    Notice(Text(outcome));
}

// ---- Input ----

struct Presses {
    uint16_t edit;   // EditKey bits that went down this frame
    uint8_t keys;    // FrameKey bits that went down
    uint16_t pad;    // buttons that went down
    uint8_t mouse;   // mouse buttons that went down
    uint8_t mouseUp; // mouse buttons that went up
};

Presses PressesOf(const FrameInput& in) {
    const FrameInput& was = ed.previous;
    return {static_cast<uint16_t>(in.editKeys & ~was.editKeys),
            static_cast<uint8_t>(in.keys & ~was.keys),
            static_cast<uint16_t>(in.buttons & ~was.buttons),
            static_cast<uint8_t>(in.mouseButtons & ~was.mouseButtons),
            static_cast<uint8_t>(was.mouseButtons & ~in.mouseButtons)};
}

// Escape is not one of them: it comes as a key press through EditorEscape, before its frame.
bool AnyPress(const Presses& p) { return p.edit || (p.keys & ~kKeyEscape) || p.pad || p.mouse; }

// The direction the arrows and the stick push in, -1, 0 or 1 on each axis.
void Pushed(const FrameInput& f, int32_t* dx, int32_t* dy) {
    *dx = ((f.keys & kKeyRight) || f.joyX > kStickPushed) -
          ((f.keys & kKeyLeft) || f.joyX < -kStickPushed);
    *dy = ((f.keys & kKeyDown) || f.joyY > kStickPushed) -
          ((f.keys & kKeyUp) || f.joyY < -kStickPushed);
}

// The arrows and the stick: a step when pushed, then again while held.
void CursorKeys(const FrameInput& in) {
    int32_t dx = 0, dy = 0, wasX = 0, wasY = 0;
    Pushed(in, &dx, &dy);
    Pushed(ed.previous, &wasX, &wasY);
    if (dx == 0 && dy == 0) return;
    if (dx != wasX || dy != wasY) {
        MoveCursor(dx, dy);
        ed.repeatTimer = -kRepeatAfter;
        return;
    }
    ed.repeatTimer += FrameDelta * 1000;
    if (ed.repeatTimer >= kRepeatEvery) {
        ed.repeatTimer = 0;
        MoveCursor(dx, dy);
    }
}

// The cell under the mouse, or -1 when it is not over the level.
int32_t MouseCell(const FrameInput& in) {
    if (in.mouseX == kNoMouse || in.mouseY < kStatusHeight || in.mouseY >= kPaletteTop) return -1;
    const int32_t x = in.mouseX + ed.camX, y = in.mouseY - kStatusHeight + ed.camY;
    if (x < 0 || y < 0 || x >= kWorldWidth || y >= kWorldHeight) return -1;
    return y / kCellSize * kLevelColumns + x / kCellSize;
}

void MouseEdits(const FrameInput& in, const Presses& p) {
    const int32_t cell = MouseCell(in);
    const bool shift = in.keys & kKeyShift;
    if (in.wheel) Choose(-in.wheel);
    // The cursor follows the mouse when it moves over the level or presses there; a mouse that
    // only rests where the window opened under it leaves the cursor on the cat.
    const bool moved = ed.previous.mouseX != kNoMouse &&
                       (in.mouseX != ed.previous.mouseX || in.mouseY != ed.previous.mouseY);
    if (cell >= 0 && (moved || in.mouseButtons)) ed.cursor = cell;
    if (shift) {
        // A drag with Shift held: the rectangle from the press to the release.
        if ((p.mouse & (kMouseLeft | kMouseRight)) && cell >= 0)
            ed.anchor = cell, ed.anchored = true;
        if ((p.mouseUp & kMouseLeft) && ed.anchored) Place(ed.anchor, ed.cursor);
        if ((p.mouseUp & kMouseRight) && ed.anchored) Clear(ed.anchor, ed.cursor);
        return;
    }
    // Without Shift a held button paints each cell the mouse passes over.
    if (cell < 0 || !(in.mouseButtons & (kMouseLeft | kMouseRight))) {
        ed.lastMouseCell = -1;
        return;
    }
    if (cell == ed.lastMouseCell && !p.mouse) return;
    ed.lastMouseCell = cell;
    if (in.mouseButtons & kMouseLeft)
        Place(cell, cell);
    else
        Clear(cell, cell);
}

void EditingInput(WindowHandle window, const FrameInput& in, const Presses& p) {
    const bool ctrl = in.editKeys & kEditCtrl;
    const bool shift = in.keys & kKeyShift;
    // Shift going down fixes one corner of a rectangle at the cursor.
    if (shift && !(ed.previous.keys & kKeyShift)) {
        ed.anchor = ed.cursor;
        ed.anchored = true;
    }
    if (!shift && !(in.mouseButtons & (kMouseLeft | kMouseRight))) ed.anchored = false;
    CursorKeys(in);
    MouseEdits(in, p);
    const int32_t from = ed.anchored && shift ? ed.anchor : ed.cursor;
    if ((p.edit & kEditSpace) || (p.pad & (1u << kPadPlace))) Place(from, ed.cursor);
    if ((p.edit & kEditDelete) || (p.pad & (1u << kPadClear))) Clear(from, ed.cursor);
    if (p.edit & kEditTab) Choose(shift ? -1 : 1);
    if (p.pad & (1u << kPadNext)) Choose(1);
    if (p.pad & (1u << kPadPrevious)) Choose(-1);
    if (ctrl && (p.edit & kEditZ)) {
        if (UndoEdit(&ed.level, &ed.history))
            Changed();
        else
            Notice(Text(TextId::EditNothingToUndo));
    }
    if (ctrl && (p.edit & kEditY)) {
        if (RedoEdit(&ed.level, &ed.history))
            Changed();
        else
            Notice(Text(TextId::EditNothingToRedo));
    }
    if (ctrl && (p.edit & kEditS)) Save();
    if (!ctrl && (p.edit & kEditS)) {
        const EditResult moved = MoveStart(&ed.level, &ed.history, ed.cursor);
        SayResult(moved);
        if (moved == EditResult::Done) Notice(Text(TextId::EditStartMoved));
    }
    if (p.edit & kEditF1) ed.mode = Mode::Help;
    if (p.edit & kEditF5) StartTrial(window, ed.level.startX, ed.level.startY);
    if (p.edit & kEditF6)
        StartTrial(window, ed.cursor % kLevelColumns * kCellSize + kCellSize / 2,
                   (ed.cursor / kLevelColumns + 1) * kCellSize);
}

// ---- Drawing ----

uint16_t Colour(int32_t r, int32_t g, int32_t b) {
    return PackColour(backBuffer ? backBuffer->layout : kRgb565, GdiColour(r, g, b));
}

void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour) {
    if (!backBuffer) return;
    Rect r{std::max(x, 0), std::max(y, 0), std::min(x + w, kScreenWidth),
           std::min(y + h, kScreenHeight)};
    if (r.left < r.right && r.top < r.bottom) FillSurface(backBuffer, r, colour);
}

void Frame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) {
    const uint16_t c = Colour(r, g, b);
    Fill(x, y, w, 2, c);
    Fill(x, y + h - 2, w, 2, c);
    Fill(x, y, 2, h, c);
    Fill(x + w - 2, y, 2, h, c);
}

void Say(const std::string& text, int32_t x, int32_t y, int32_t r = 255, int32_t g = 255,
         int32_t b = 255) {
    DrawGdiText(text.c_str(), 16, x, y, r, g, b);
}

// A piece as it looks: its tile, or for the solid block (which play never draws) a hatched box.
void DrawPiece(const Piece& piece, int32_t x, int32_t y) {
    if (piece.layer == PieceLayer::Ground) {
        const int32_t left = kCellSize * (piece.value % 20), top = kCellSize * (piece.value / 20);
        DrawImage(x, y, kLowerTileSheet, left, top, left + kCellSize, top + kCellSize);
    } else if (piece.value == kCellSolid) {
        Fill(x + 2, y + 2, kCellSize - 4, kCellSize - 4, Colour(90, 90, 110));
        Frame(x, y, kCellSize, kCellSize, 200, 200, 230);
    } else {
        const int32_t left = kCellSize * (piece.value % 20), top = kCellSize * (piece.value / 20);
        DrawImage(x, y, kUpperTileSheet, left, top, left + kCellSize, top + kCellSize);
    }
}

void DrawLevelView() {
    PutLevelInBuffer(); // a trial run takes items out of the buffer
    levelIndex = 0;
    player.mapAccess.DrawLevelMap(-ed.camX, kStatusHeight - ed.camY, 0);
    // Solid blocks, which play does not draw, as frames.
    const int32_t c0 = ed.camX / kCellSize, r0 = ed.camY / kCellSize;
    for (int32_t r = r0; r <= r0 + kViewHeight / kCellSize + 1 && r < kLevelRows; r++)
        for (int32_t c = c0; c <= c0 + kScreenWidth / kCellSize + 1 && c < kLevelColumns; c++)
            if (ed.level.object[r * kLevelColumns + c] == kCellSolid)
                Frame(c * kCellSize - ed.camX + 4, r * kCellSize - ed.camY + kStatusHeight + 4,
                      kCellSize - 8, kCellSize - 8, 160, 160, 200);
    // The cat at its start.
    player.animation = 0;
    player.DrawAnimatedSprite(ed.level.startX - ed.camX,
                              ed.level.startY - kCatOrigin - ed.camY + kStatusHeight);
    // The rectangle being made, then the cursor.
    const auto cellX = [](int32_t cell) { return cell % kLevelColumns * kCellSize - ed.camX; };
    const auto cellY = [](int32_t cell) {
        return cell / kLevelColumns * kCellSize - ed.camY + kStatusHeight;
    };
    if (ed.anchored) {
        const int32_t x0 = std::min(cellX(ed.anchor), cellX(ed.cursor));
        const int32_t y0 = std::min(cellY(ed.anchor), cellY(ed.cursor));
        const int32_t x1 = std::max(cellX(ed.anchor), cellX(ed.cursor)) + kCellSize;
        const int32_t y1 = std::max(cellY(ed.anchor), cellY(ed.cursor)) + kCellSize;
        Frame(x0, y0, x1 - x0, y1 - y0, 80, 220, 255);
    }
    Frame(cellX(ed.cursor), cellY(ed.cursor), kCellSize, kCellSize, 255, 230, 0);
}

void DrawStatus() {
    const uint16_t dark = Colour(16, 16, 40);
    Fill(0, 0, kScreenWidth, kStatusHeight, dark);
    std::string line;
    if (ed.isNew) line.append(Text(TextId::EditNewLevel)).append(" ");
    line.append(LevelFileName(ed.file));
    if (ed.dirty) line.append(" ").append(Text(TextId::EditUnsavedMark));
    line.append("  ").append(
        Format(TextId::EditStatusCell, ed.cursor % kLevelColumns, ed.cursor / kLevelColumns));
    line.append("  ").append(ed.sums);
    Say(line, 4, 2);
    if (ed.noticeTimer > 0)
        Say(ed.notice, 4, 21, 255, 230, 120);
    else
        Say(ed.verdict, 4, 21, 160, 255, 160);
}

void DrawPalette() {
    const uint16_t dark = Colour(16, 16, 40);
    Fill(0, kPaletteTop, kScreenWidth, kScreenHeight - kPaletteTop, dark);
    const int shown = kScreenWidth / (kCellSize + 4);
    const int n = static_cast<int>(ed.palette.size());
    const int first = std::clamp(ed.chosen - shown / 2, 0, std::max(0, n - shown));
    for (int i = first; i < n && i < first + shown; i++) {
        const int32_t x = 4 + (i - first) * (kCellSize + 4);
        DrawPiece(ed.palette[i], x, kPaletteTop + 4);
        if (i == ed.chosen)
            Frame(x - 2, kPaletteTop + 2, kCellSize + 4, kCellSize + 4, 255, 230, 0);
    }
    if (n > 0) Say(PieceName(ed.palette[ed.chosen]), 4, kPaletteTop + kCellSize + 8);
    Say(Text(TextId::EditHint), 470, kPaletteTop + kCellSize + 8, 170, 170, 200);
}

void DrawBox(const std::vector<std::string>& lines) {
    const int32_t h = static_cast<int32_t>(lines.size()) * 22 + 16;
    const int32_t y = std::max(kStatusHeight, (kScreenHeight - h) / 2);
    Fill(20, y, kScreenWidth - 40, h, Colour(10, 10, 30));
    Frame(20, y, kScreenWidth - 40, h, 255, 230, 0);
    for (size_t i = 0; i < lines.size(); i++)
        Say(lines[i], 32, y + 8 + static_cast<int32_t>(i) * 22, 255, 255, i == 0 ? 120 : 255);
}

// A long question split where it has a space or an ideographic full stop so that it fits.
std::vector<std::string> Question(TextId id) {
    const std::string text = Text(id);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(". ", start);
        const size_t ja = text.find("\x81\x42", start); // "。"
        if (ja != std::string::npos && (end == std::string::npos || ja < end)) end = ja + 1;
        if (end == std::string::npos) end = text.size() - 1;
        lines.push_back(text.substr(start, end + 1 - start));
        start = end + 1;
        while (start < text.size() && text[start] == ' ')
            start++;
    }
    return lines;
}

void DrawEditor() {
    DrawLevelView();
    DrawStatus();
    DrawPalette();
    if (ed.mode == Mode::Help) {
        std::vector<std::string> lines;
        for (TextId id : {TextId::EditHelpTitle, TextId::EditHelpMove, TextId::EditHelpPlace,
                          TextId::EditHelpClear, TextId::EditHelpChoose, TextId::EditHelpRectangle,
                          TextId::EditHelpUndo, TextId::EditHelpSave, TextId::EditHelpStart,
                          TextId::EditHelpTrial, TextId::EditHelpLeave})
            lines.push_back(Text(id));
        DrawBox(lines);
    }
    if (ed.mode == Mode::AskLeave) DrawBox(Question(TextId::EditAskLeave));
    if (ed.mode == Mode::AskRecovery) DrawBox(Question(TextId::EditAskRecovery));
}

} // namespace

bool OpenEditor(const std::string& file, int64_t target) {
    ed = EditorState{};
    ed.file = file;
    std::string why;
    if (!LoadEditedLevel(file, &ed.level, &ed.isNew, &why)) {
        std::fprintf(stderr, "whiskerleap: %s\n", why.c_str());
        return false;
    }
    if (target >= 0) ed.level.target = static_cast<int32_t>(target);
    if (ReadRecoveryCopy(file, &ed.recovered)) ed.mode = Mode::AskRecovery;
    // A pack.ini may have put the cat in a wall; S moves it out, and until then it is not saved.
    if (StartInsideWall(ed.level.object, ed.level.startX, ed.level.startY))
        Notice(Text(TextId::EditStartInWall));
    ed.cursor = (ed.level.startY - 1) / kCellSize * kLevelColumns + ed.level.startX / kCellSize;
    FollowCursor();
    ed.open = true;
    return true;
}

bool EditorOpen() { return ed.open; }

void EditorFrame(WindowHandle window) {
    if (SetupGame() == 0) {
        PostMessage(window, WM_CLOSE, 0, 0);
        return;
    }
    if (!ed.paletteBuilt) {
        BuildPalette();
        jukebox.Stop(currentTrack); // the title's music is not the editor's
    }
    FollowGameLanguage();
    const FrameInput in = ReadFrameInput();
    const Presses p = PressesOf(in);
    if (ed.noticeTimer > 0) ed.noticeTimer -= FrameDelta * 1000;
    bool played = false; // the frame is the trial's, drawn by the game
    switch (ed.mode) {
    case Mode::Trial:
        UpdateScene(window);
        played = currentScene == Playing;
        if (!played) {
            const TextId outcome = player.score == player.target  ? TextId::EditTrialCleared
                                   : player.score > player.target ? TextId::EditTrialOver
                                   : player.timeLeft <= 0         ? TextId::EditTrialTimeUp
                                                                  : TextId::EditTrialFell;
            EndTrial(outcome);
            ClearBackBuffer();
        }
        break;
    case Mode::Help:
        if (AnyPress(p)) ed.mode = Mode::Editing;
        break;
    case Mode::AskLeave:
        if (p.edit & kEditEnter) {
            if (Save()) Leave(window);
            ed.mode = Mode::Editing;
        } else if (AnyPress(p)) {
            ed.mode = Mode::Editing;
        }
        break;
    case Mode::AskRecovery:
        if (p.edit & kEditEnter) {
            ed.level = ed.recovered;
            ed.history = EditHistory{};
            Changed();
            ed.mode = Mode::Editing;
            Notice(Text(TextId::EditRecoveryTaken));
        } else if (p.edit & kEditDelete) {
            RemoveRecoveryCopy(ed.file);
            ed.mode = Mode::Editing;
        }
        break;
    case Mode::Editing:
        EditingInput(window, in, p);
        break;
    }
    ed.previous = in;
    if (ed.dirty) {
        ed.sinceRecovery += FrameDelta * 1000;
        if (ed.sinceRecovery >= kRecoveryEvery) KeepRecoveryCopy();
    }
    if (played) return;
    UpdateVerdict();
    DrawEditor();
}

void EditorEscape(WindowHandle window) {
    switch (ed.mode) {
    case Mode::Trial:
        EndTrial(TextId::EditTrialStopped);
        break;
    case Mode::Help:
        ed.mode = Mode::Editing;
        break;
    case Mode::AskLeave:
        // Leaving without saving: the player chose to drop the changes.
        RemoveRecoveryCopy(ed.file);
        ed.dirty = false;
        Leave(window);
        break;
    case Mode::AskRecovery:
        break;
    case Mode::Editing:
        if (ed.dirty)
            ed.mode = Mode::AskLeave;
        else
            Leave(window);
        break;
    }
}

void EditorClosing() {
    if (ed.open && ed.dirty) KeepRecoveryCopy();
}

std::string PlayerLevelCopy(int level) {
    if (level < 1 || level > kLevelCount) return "";
    const std::string folder = PlayerLevelFolder() + "/mine";
    const std::string copy = folder + "/" + LevelFileName(kLevels[level - 1].file);
    std::error_code error;
    if (std::filesystem::exists(copy, error)) return copy;
    std::filesystem::create_directories(folder, error);
    std::string why;
    EditedLevel installed;
    if (!ReadLevelFile(kLevels[level - 1].file, installed.ground, installed.object, &why)) {
        std::fprintf(stderr, "whiskerleap: %s: %s\n", kLevels[level - 1].file, why.c_str());
        return "";
    }
    installed.target = kLevels[level - 1].target;
    installed.startX = kLevels[level - 1].startX;
    installed.startY = kLevels[level - 1].startY;
    if (!SaveEditedLevel(copy, installed, &why)) {
        std::fprintf(stderr, "whiskerleap: %s\n", why.c_str());
        return "";
    }
    return copy;
}
