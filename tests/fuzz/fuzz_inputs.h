// What each fuzz target does with one input, shared by the libFuzzer targets in tests/fuzz/ and by
// tests/fuzz/fuzz_regressions_test.cpp, which replays the kept inputs through exactly the same
// code. Each Run* function returns false when the loader broke a promise it makes (a file left
// open, a voice kept, a picture of the wrong size); crashes and leaks are the sanitizers' to
// report.
#pragma once
#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "audio/sound.h"
#include "game/levelmap.h"
#include "game/player.h"
#include "game/state.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/image.h"
#include "platform/headless/controls.h"
#include "platform/sound/mixer.h"
#include "platform/sound/mci.h"
#include "platform/base/options.h"
#include "platform/files/replay.h"
#include "platform/files/riff.h"
#include "platform/settings/settings.h"
#include "platform/video/surface.h"
#include "core/records.h"

namespace fuzz {

// An in-memory file the loaders open by name (/proc/self/fd/N), rewritten for every input so no
// disk is touched. Lifetime: the process (the fuzz targets) or one test.
class MemoryFile {
  public:
    MemoryFile() {
        fd_ = memfd_create("fuzz-input", 0);
        std::snprintf(path_, sizeof path_, "/proc/self/fd/%d", fd_);
    }
    ~MemoryFile() {
        if (fd_ >= 0) close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    bool Write(const uint8_t* data, size_t size) {
        if (fd_ < 0 || ftruncate(fd_, 0) != 0) return false;
        size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    const char* Path() const { return path_; }

  private:
    int fd_ = -1;
    char path_[64] = {};
};

// The slots the targets load into: any valid one will do, away from the level's tile sheets.
constexpr int kSoundSlot = 7;
constexpr int kPictureSlot = 9;

// WAVE: the whole input is the file. A loaded sound is played and mixed for a moment, so the
// conversion of whatever format got through is exercised too; then everything is released.
inline bool RunWave(const uint8_t* data, size_t size, MemoryFile& file) {
    if (!file.Write(data, size)) return true;
    const int voices = AudioVoiceCount();
    const bool loaded = LoadWave(kSoundSlot, file.Path());
    bool ok = RiffOpenFileCount() == 0;
    if (loaded) {
        ok = ok && SoundTable[kSoundSlot] != nullptr && AudioVoiceCount() == voices + 1;
        PlaySoundFromStart(kSoundSlot);
        int16_t out[2 * 512];
        AudioRender(out, 512);
        AudioRender(out, 512);
    } else {
        ok = ok && SoundTable[kSoundSlot] == nullptr && AudioVoiceCount() == voices;
        // A failed load says why in exactly one message.
        ok = ok && HeadlessMessageBoxes().size() == 1;
    }
    ReleaseSound();
    HeadlessMessageBoxes().clear();
    return ok && AudioVoiceCount() == voices;
}

// BMP: the whole input is the file. A loaded picture is at most 640 columns wide, and is drawn
// plain, scaled and shrinking at positions taken from its size; then its surface is released.
// Needs the display open (InitDisplay).
inline bool RunBitmap(const uint8_t* data, size_t size, MemoryFile& file) {
    if (!file.Write(data, size)) return true;
    ImageSlot& slot = ImageTable[kPictureSlot];
    if (!LoadImageSlot(kPictureSlot, file.Path())) return slot.surface == nullptr;
    bool ok = slot.surface != nullptr && slot.width > 0 && slot.width <= 640 && slot.height > 0;
    if (ok) {
        const int32_t w = slot.width, h = slot.height;
        DrawImage(320 - w / 2, 240 - h / 2, kPictureSlot, 0, 0, w, h);
        DrawImage(-w / 3, 480 - h / 3, kPictureSlot, w / 4, h / 4, w, h);
        DrawImageScaled(10, 10, kPictureSlot, 0.37f, 2.5f, 0, 0, w, h);
        DrawImageScaledCentered(320, 240, kPictureSlot, 3.0f, 0.5f, w / 2, 0, w, h);
        DrawImageShrinkToPoint(100, 400, 40.0f, kPictureSlot, 0, 0, w, h, 600, 20);
    }
    ReleaseSurface(slot.surface);
    slot.surface = nullptr;
    return ok;
}

// Replay text: the whole input is the text. A refusal names its line; what is read must be
// written back the same way and read again to the same frames.
inline bool RunReplay(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<FrameInput> frames;
    std::string error;
    if (!ParseReplay(text, &frames, &error)) return error.rfind("line ", 0) == 0;
    std::string again = std::string(kReplayHeader) + "\n";
    for (const FrameInput& f : frames) {
        if (f.tickStep > 60000 || f.keys > 0x3F || f.buttons > 0x3FF || f.joyX < -1000 ||
            f.joyX > 1000 || f.joyY < -1000 || f.joyY > 1000)
            return false;
        again += FormatReplayLine(f) + "\n";
    }
    std::vector<FrameInput> reread;
    if (!ParseReplay(again, &reread, &error) || reread.size() != frames.size()) return false;
    for (size_t i = 0; i < frames.size(); i++)
        if (reread[i].tickStep != frames[i].tickStep || reread[i].keys != frames[i].keys ||
            reread[i].joyX != frames[i].joyX || reread[i].joyY != frames[i].joyY ||
            reread[i].buttons != frames[i].buttons)
            return false;
    return true;
}

// MIDI: the whole input is the tune. It is opened the way the jukebox opens a tune, so the
// file check in front of the sequencer decides; what passes is played and mixed for a moment
// (the sequencer reads the whole file then), and closed. Either way no alias is left open.
inline bool RunMidi(const uint8_t* data, size_t size, MemoryFile& file) {
    if (!file.Write(data, size)) return true;
    const std::string open = std::string("open ") + file.Path() + " type sequencer alias fuzz";
    const uint32_t opened = mciSendString(open.c_str(), nullptr, 0, nullptr);
    if (opened != 0) return opened == MCIERR_INVALID_FILE;
    char reply[8];
    bool ok = mciSendString("capability fuzz can play wait", reply, sizeof reply, nullptr) == 0;
    const uint32_t played = mciSendString("play fuzz from 0", nullptr, 0, nullptr);
    ok = ok && (played == 0 || played == MCIERR_SEQ_NOMIDIPRESENT);
    int16_t out[2 * 512];
    for (int i = 0; i < 4; i++)
        AudioRender(out, 512);
    ok = ok && mciSendString("stop fuzz", nullptr, 0, nullptr) == 0;
    ok = ok && mciSendString("close fuzz", nullptr, 0, nullptr) == 0;
    return ok && mciSendString("close fuzz", nullptr, 0, nullptr) == MCIERR_INVALID_DEVICE_NAME;
}

// Settings text: the whole input is the file's text. Every problem names its line (or the
// missing version), every value read stays in its range, and what is read writes back as a file
// that reads again without a problem to the same settings.
inline bool RunSettings(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Settings s;
    std::vector<std::string> problems;
    ParseSettings(text, &s, &problems);
    for (const std::string& p : problems)
        if (p.rfind("line ", 0) != 0 && p.rfind("no version line", 0) != 0) return false;
    if (s.windowScale < 1 || s.windowScale > 16 || s.musicVolume < 0 || s.musicVolume > 100 ||
        s.effectsVolume < 0 || s.effectsVolume > 100 || s.version < kSettingsVersion)
        return false;
    for (int c = 0; c < kBindCount; c++) {
        for (int key : s.keys[c])
            if (!KeyName(key)) return false;
        const int pad = s.pad[c];
        if (pad != kNoPad && (pad < 0 || pad > 31) && (pad < kPadUp || pad > kPadRight))
            return false;
        if (pad == kPadButtonStart) return false;
    }
    const std::string written = FormatSettings(s);
    Settings again;
    std::vector<std::string> none;
    ParseSettings(written, &again, &none);
    // A newer version's file stays one when written back, and says so again.
    for (const std::string& p : none)
        if (p.find("written by a newer version") == std::string::npos) return false;
    return none.size() <= 1 && FormatSettings(again) == written;
}

// Level files -------------------------------------------------------------------------------

// A tile sheet of the given size whose pixels are all non-black, so every copied pixel shows.
inline Surface* MakeSheet(int32_t w, int32_t h, uint16_t colour) {
    Surface* s = CreateOffscreenSurface(w, h);
    FillSurface(s, Rect{0, 0, w, h}, colour);
    SetSurfaceColorKey(s, 0);
    return s;
}

// Puts the two tile sheets the level draw reads into their slots; the display must be open. The
// lower sheet is ten rows of tiles, the upper one eleven, each 20 tiles wide; values beyond them
// select nothing. ReleaseDisplay lets them go.
inline void SetUpLevelSheets() {
    ImageTable[kLowerTileSheet].surface = MakeSheet(640, 320, 0x1234);
    ImageTable[kUpperTileSheet].surface = MakeSheet(640, 352, 0x4321);
}

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++)
            v = v << 8 | (pos < size ? data[pos++] : 0);
        return v;
    }
    uint8_t U8() { return pos < size ? data[pos++] : 0; }
};

inline uint64_t SplitMix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A pixel coordinate: mostly near the grid, sometimes anywhere in the 32-bit range.
inline int32_t Coordinate(uint64_t& s) {
    const uint64_t r = SplitMix(s);
    if ((r & 7) == 0) return static_cast<int32_t>(r >> 32);
    return static_cast<int32_t>((r >> 32) % 4000) - 400;
}

// Level: the input is slot, level index, draw mode, one spare byte, the draw position (two
// 32-bit values), a seed for the query positions, then the level file's bytes. The level is
// loaded, drawn, queried and taken from at pixels from the seed, and the cat runs a few frames
// over it. Needs the display open and the sheets set up.
inline bool RunLevel(const uint8_t* data, size_t size, MemoryFile& file) {
    Reader in{data, size};
    const int32_t slot = static_cast<int8_t>(in.U8()) % 6;
    levelIndex = in.U8() % 6;
    const int32_t mode = in.U8() % 3 == 0 ? 1 : 0;
    in.U8();
    const int32_t screenX = static_cast<int32_t>(in.U32());
    const int32_t screenY = static_cast<int32_t>(in.U32());
    uint64_t seed = in.U32();
    const size_t fileBytes = size - in.pos < size ? size - in.pos : 0;

    std::memset(LevelMapTable, 0, sizeof LevelMapTable);
    if (!file.Write(data + in.pos, fileBytes)) return true;

    LevelMapAccessor access;
    access.LoadLevelMap(slot, file.Path());
    access.DrawLevelMap(screenX, screenY, mode);
    access.DrawLevelMap(screenX % 4000, screenY % 2000, 0);
    volatile int32_t sink = 0;
    for (int i = 0; i < 64; i++) {
        const int32_t px = Coordinate(seed), py = Coordinate(seed);
        sink = sink + access.GroundCellAt(px, py) + access.ObjectCellAt(px, py);
        sink = sink + access.TakeItemAt(px, py);
    }

    // A few frames of the cat over the level, from a plausible position. Its draws are the
    // ones above again, so the sheets are taken away meanwhile to keep the runs fast.
    Surface* lower = ImageTable[kLowerTileSheet].surface;
    Surface* upper = ImageTable[kUpperTileSheet].surface;
    ImageTable[kLowerTileSheet].surface = ImageTable[kUpperTileSheet].surface = nullptr;
    Player p{};
    p.x = static_cast<int32_t>(SplitMix(seed) % 3600) - 200;
    p.y = static_cast<int32_t>(SplitMix(seed) % 1900) - 100;
    p.width = p.height = 64;
    p.originX = p.originY = 32;
    p.maxCharge = 300;
    p.maxJumps = 1;
    p.timeLeft = 999;
    p.target = 1 << 30;
    p.bounce = (seed & 1) ? -0.8f : 0.0f;
    for (int frame = 0; frame < 16; frame++) {
        const uint64_t r = SplitMix(seed);
        FrameDelta = static_cast<float>(r % 60) / 1000.0f;
        if (r & 0x100) p.WalkPlayer(static_cast<int32_t>((r >> 9) % 3));
        if (r & 0x1000)
            p.ChargeJump();
        else
            p.ReleaseJump();
        if (!p.UpdatePlayer()) break;
    }
    ImageTable[kLowerTileSheet].surface = lower;
    ImageTable[kUpperTileSheet].surface = upper;
    HeadlessMessageBoxes().clear();
    return true;
}

} // namespace fuzz
