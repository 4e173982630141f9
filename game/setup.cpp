// One-time game setup, run from the first scene step: loads the content into its fixed slots
// and gives the cat and the warning their start values.
#include "game/setup.h"
#include "audio/midi.h"
#include "audio/sound.h"
#include "game/glyph.h"
#include "game/levels.h"
#include "game/player.h"
#include "game/state.h"
#include "graphics/image.h"
#include "graphics/pixelformat.h"
#include "input/input.h"
#include "core/contentcheck.h"
#include "core/errorbox.h"
#include "core/records.h"
#include "core/viewlayout.h"
#include "platform/base/startup_trace.h"
#include "platform/base/texts.h"
#include "platform/video/bitmap.h"

// Fills the numbered picture, tune and sound slots from the tables below and writes the values a
// game starts with. PrepareContentAhead may run first and hands the lists of files to check and
// decode to background work; SetupGame then goes through the same names, which is why both rely on
// CheckedContent and PictureFile. Later, FollowGameLanguage reloads the word pictures when the
// chosen language differs from picturesLanguage. setupDone ties them together: it lets the setup
// body run once and keeps FollowGameLanguage idle before that.
uint8_t setupDone = 0;
Language picturesLanguage = Language::Japanese;

// The slot is stored with each name because position and slot differ: the seventeenth entry goes
// into slot 24, and slot 16 gets no picture here. Other tables refer to the slot, so an entry may
// move within the list but must keep its number.
const ImageManifestEntry kImageManifest[24] = {
    {0, "data/back.bmp"},    {1, "data/moji05.bmp"},  {2, "data/suuji.bmp"},
    {3, "data/neko01.bmp"},  {4, "data/neko02.bmp"},  {5, "data/neko03.bmp"},
    {6, "data/power.bmp"},   {7, "data/neko05.bmp"},  {8, "data/neko06.bmp"},
    {9, "data/neko07.bmp"},  {10, "data/neko08.bmp"}, {11, "data/shita.bmp"},
    {12, "data/ue.bmp"},     {13, "data/moji01.bmp"}, {14, "data/moji02.bmp"},
    {15, "data/moji03.bmp"}, {24, "data/moji11.bmp"}, {17, "data/moji04.bmp"},
    {18, "data/title.bmp"},  {19, "data/moji06.bmp"}, {20, "data/moji07.bmp"},
    {21, "data/moji08.bmp"}, {22, "data/moji09.bmp"}, {23, "data/moji10.bmp"},
};
const char* const kMusicFiles[5] = {"data/00.mid", "data/01.mid", "data/02.mid", "data/03.mid",
                                    "data/04.mid"};
const char* const kSoundFiles[10] = {"data/01.wav", "data/02.wav", "data/03.wav", "data/04.wav",
                                     "data/05.wav", "data/06.wav", "data/07.wav", "data/08.wav",
                                     "data/09.wav", "data/10.wav"};

namespace {
// The cat's animations: sheet slot, sheet size, cell size, and whether the slower speed of the
// walking and crouching strips replaces the one the frame table leaves.
struct CatAnimation {
    int32_t slot, sheetWidth, sheetHeight, cellWidth, cellHeight;
    bool walkingSpeed;
};
// The position here is also the index in player.animations. A 256 x 64 sheet has room for four
// 64-pixel cells, a 128 x 64 one for two.
constexpr CatAnimation kCatAnimations[8] = {
    {3, 256, 64, 64, 64, true},  {4, 128, 64, 64, 64, true},   {5, 128, 64, 64, 64, false},
    {6, 128, 64, 64, 64, false}, {7, 256, 64, 64, 64, true},   {8, 128, 64, 64, 64, true},
    {9, 128, 64, 64, 64, false}, {10, 128, 64, 64, 64, false},
};

// Every content file the setup checks, in the order of its lines.
std::vector<std::pair<std::string, ContentKind>> CheckedContent() {
    std::vector<std::pair<std::string, ContentKind>> files;
    // Pictures are listed under their manifest names, without the en/ folder, whatever language is
    // chosen.
    for (const ImageManifestEntry& picture : kImageManifest)
        files.emplace_back(picture.fileName, ContentKind::Picture);
    for (const char* tune : kMusicFiles)
        files.emplace_back(tune, ContentKind::Tune);
    for (const char* sound : kSoundFiles)
        files.emplace_back(sound, ContentKind::Sound);
    for (const LevelEntry& level : kLevels)
        files.emplace_back(level.file, ContentKind::Level);
    return files;
}

// Names every damaged or missing content file on the error output, all before the first load,
// since a missing tune or sound ends the setup early.
void ReportDamagedContent() {
    for (const auto& [file, kind] : CheckedContent())
        ReportContentDamage(file.c_str(), kind);
}

// The position comes from the first level, in step with the levelIndex of 0 that SetupGame sets.
// timeLeft equals timeAtStart, so the clock begins full.
void WriteGameStartValues() {
    player.x = kLevels[0].startX;
    player.y = kLevels[0].startY;
    player.width = kCatSize;
    player.height = kCatSize;
    player.maxCharge = kStartMaxCharge;
    player.maxJumps = kStartMaxJumps;
    player.timeAtStart = kStartTime;
    player.timeLeft = kStartTime;
    player.score = 0;
    player.lives = kStartLives;
    player.originX = kCatOrigin;
    player.originY = kCatOrigin;
    player.animation = 0;
}
bool HasWords(int slot) {
    for (int s : kWordPictureSlots)
        if (s == slot) return true;
    return false;
}
} // namespace

std::string PictureFile(const ImageManifestEntry& picture, Language language) {
    const std::string file = picture.fileName;
    if (language == Language::Japanese || !HasWords(picture.slot)) return file;
    // The index just past the last slash: 5 for data/title.bmp, which gives data/en/title.bmp. For
    // a name without a slash, npos + 1 wraps to 0 and en/ goes in front of the whole name.
    const size_t slash = file.rfind('/') + 1;
    return file.substr(0, slash) + "en/" + file.substr(slash);
}

void FollowGameLanguage() {
    if (setupDone != 1 || picturesLanguage == GameLanguage()) return;
    // Without this record the test above would pass again on the next frame and the pictures would
    // be reloaded every frame.
    picturesLanguage = GameLanguage();
    for (const ImageManifestEntry& picture : kImageManifest)
        if (HasWords(picture.slot))
            LoadImageSlot(picture.slot, PictureFile(picture, picturesLanguage).c_str());
    typewriter = Typewriter{};
}

void PrepareContentAhead() {
    JudgeContentAhead(CheckedContent());
    std::vector<std::string> pictures;
    // Built by the same function as in SetupGame, so that the names decoded ahead match the names
    // loaded later.
    for (const ImageManifestEntry& picture : kImageManifest)
        pictures.push_back(PictureFile(picture, GameLanguage()));
    DecodeBitmapsAhead(pictures);
}

int32_t SetupGame() {
    if (setupDone == 1) return 1;
    // Raised before the work, not after it, so the body below is entered only once; later calls
    // leave at the line above.
    setupDone = 1;
    levelIndex = 0;
    ReportDamagedContent();
    StartupMark("content checked");
    InitJoystick();
    StartupMark("joystick started");
    ReadPixelFormat();
    // Noted before the loads, so that FollowGameLanguage compares against the language these
    // pictures were really taken from.
    picturesLanguage = GameLanguage();
    for (const ImageManifestEntry& picture : kImageManifest)
        LoadImageSlot(picture.slot, PictureFile(picture, picturesLanguage).c_str());
    StartupMark("pictures loaded");
    for (int track = 0; track < 5; track++) {
        // A tune that fails ends the setup here, with the pictures already loaded but no sound
        // loaded and no start value written.
        if (jukebox.Load(track, kMusicFiles[track]) == 0) {
            ShowContentError(Text(TextId::MidiLoadFailed), kMusicFiles[track]);
            return 0;
        }
    }
    currentTrack = 0;
    // Starts once the five tunes are in, ahead of the sound loads.
    jukebox.Play(mainWindow, 0);
    StartupMark("tunes loaded, title music started");
    for (int slot = 0; slot < 10; slot++) {
        if (!LoadWave(slot, kSoundFiles[slot])) {
            ShowContentError(Text(TextId::SetupFailed), kSoundFiles[slot]);
            return 0;
        }
    }
    StartupMark("sounds loaded");
    WriteGameStartValues();
    for (int i = 0; i < 8; i++) {
        const CatAnimation& a = kCatAnimations[i];
        Animation& animation = player.animations[i];
        animation.imageSlot = a.slot;
        animation.BuildFrameTable(a.sheetWidth, a.sheetHeight, a.cellWidth, a.cellHeight);
        // Has to follow BuildFrameTable, whose own speed it replaces; animations 0, 1, 4 and 5
        // take it.
        if (a.walkingSpeed) animation.speed = 30;
    }
    warningSprite.x = 500;
    warningSprite.y = 400;
    warningSprite.width = 224;
    warningSprite.height = 32;
    warningSprite.originX = 32;
    warningSprite.originY = 32;
    warningSprite.animation = 0;
    warningSprite.animations[0].imageSlot = 23;
    // A 224 x 64 sheet cut into 224 x 32 cells gives two frames, one above the other. The sprite
    // holds only the slot number, so it needs no change when FollowGameLanguage reloads slot 23.
    warningSprite.animations[0].BuildFrameTable(224, 64, 224, 32);
    warningSprite.animations[0].speed = 10;
    return 1;
}
