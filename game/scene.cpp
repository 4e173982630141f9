// The scene state machine: each frame runs setup once, reads the input, restarts finished music
// and runs exactly one scene, which draws itself and decides where the game goes next.
#include "game/scene.h"
#include "audio/midi.h"
#include "audio/sound.h"
#include "game/captions.h"
#include "game/glyph.h"
#include "game/levelmap.h"
#include "game/levels.h"
#include "game/player.h"
#include "game/setup.h"
#include "game/state.h"
#include "graphics/backdrop.h"
#include "graphics/blit.h"
#include "input/input.h"
#include "core/records.h"
#include "core/viewlayout.h"
#include "platform/base/texts.h"

// UpdateScene reads the input and then hands the frame to the function that currentScene names; a
// scene that writes currentScene finishes its own drawing, and the new scene runs from the next
// frame. Title leads to Interlude, which starts each attempt; Playing returns to Interlude whether
// a life was lost or the level cleared, and clearing the last level leads through the three ending
// pages back to Title. The outcome travels in the player's score, target, timeLeft and lives and
// in levelIndex, which the interlude reads before the next attempt overwrites the start values.
int32_t currentScene = Title;
PlayedLevel playedLevels[kLevelCount] = {
    {kLevels[0].file, kLevels[0].target, kLevels[0].startX, kLevels[0].startY},
    {kLevels[1].file, kLevels[1].target, kLevels[1].startX, kLevels[1].startY},
    {kLevels[2].file, kLevels[2].target, kLevels[2].startX, kLevels[2].startY},
    {kLevels[3].file, kLevels[3].target, kLevels[3].startX, kLevels[3].startY},
};
static_assert(kLevelCount == 4, "one played level for each entry of the level table");
// Milliseconds, shared by the scene gates and the low-time warning. A change of scene does not
// clear it, so a rest left by the warning counts toward the interlude's first gate.
float sceneTimer = 0;
// 0 to 3 while levels are played; UpdatePlayer raises it on a clear, and 4 makes StartNextAttempt
// open the ending.
int32_t levelIndex = 0;
uint8_t currentTrack = 0;

namespace {
// The scene machine's own handle on the level table, for loading.
LevelMapAccessor levelLoader;

// Jumping and moving scenes on share one control: the first joystick button once it has been
// down for a second poll, or either Shift key.
bool AdvanceHeld() { return joystickButtons[0] == ButtonHeld || jumpKeyHeld == 1; }

// The second half of a timed gate: true when the timer reached the threshold with the control
// held; the time above the threshold is dropped.
bool GateOpens(float threshold) {
    // The timer restarts even when the control is up, so the control is sampled once per period.
    // With 16 ms frames a threshold of 100 is met on the seventh frame, at 112 ms, and a tap that
    // falls between two samples is missed.
    if (sceneTimer < threshold) return false;
    sceneTimer = 0;
    return AdvanceHeld();
}

bool TimedGate(float threshold) {
    sceneTimer += FrameDelta * 1000;
    return GateOpens(threshold);
}

void RunTitle() {
    sceneTimer += FrameDelta * 1000;
    DrawBackdrop(10, 10, 0, 0, 0, 32, 32);
    DrawImage(130, 70, 18, 0, 0, 384, 224);
    TypeMessage(Text(TextId::TitleMessage));
    if (GateOpens(100)) currentScene = Interlude;
    DrawDigits(160, 410, 4, 2002);
    DrawGlyphText(300, 410, kTitleCaption);
}

// A counter of the head-up display: its label from image slot `slot`, then its digits.
void DrawHudCounter(const HudCounter& c, int slot, int32_t value) {
    DrawImage(c.labelX, c.labelY, slot, 0, 0, c.labelWidth, c.labelHeight);
    DrawDigits(c.digitsX, c.labelY, c.digitCount, value);
}

void RunPlaying() {
    // Two separate tests: with both directions held the cat steps right, then left, and ends up
    // facing left.
    if (joystickRight == ButtonHeld || arrowDirection == kArrowRight) player.WalkPlayer(kWalkRight);
    if (joystickLeft == ButtonHeld || arrowDirection == kArrowLeft) player.WalkPlayer(kWalkLeft);
    // Runs before UpdatePlayer, so the speed a release gives already moves the cat in this frame.
    if (AdvanceHeld())
        player.ChargeJump();
    else
        player.ReleaseJump();
    if (player.UpdatePlayer() == 0) {
        jukebox.Stop(currentTrack);
        currentScene = Interlude;
    }
    // The jumps used pick a 16-pixel strip of the picture and the charge stretches it: two jumps
    // used and a charge of 250 draw the strip from row 32 at 2.5 times its width.
    const int32_t row = 16 * player.jumpsUsed;
    DrawImageScaledCentered(kHudPowerBarX, kHudPowerBarY, 6,
                            static_cast<float>(player.charge) / 100, 1.0f, 0, row,
                            kHudPowerBarWidth, row + kHudPowerBarHeight);
    DrawHudCounter(kHudScore, 14, player.score);
    // Negative on the frame the score overshoots the target, since the counters are drawn even
    // when the step has just ended the attempt.
    DrawHudCounter(kHudPointsLeft, 19, player.target - player.score);
    DrawHudCounter(kHudTime, 13, player.timeLeft);
    DrawImage(0, 0, 15, 0, 0, kHudPowerLabelWidth, kHudPowerLabelHeight);
    // In this scene the timer advances only below 150 ticks. After a gate has zeroed it, the first
    // sound therefore comes about a second after the sprite appears.
    if (player.timeLeft < 150) {
        warningSprite.DrawAnimatedSprite(430, 450);
        sceneTimer += FrameDelta * 1000;
        if (sceneTimer >= 1000) {
            sceneTimer = 0;
            PlaySoundFromStart(7);
        }
    }
}

// Every attempt starts at the first level's start point; a level with another one moves the cat
// there when it loads.
void WriteLevelStartValues() {
    player.charge = 0;
    player.x = kLevels[0].startX;
    player.y = kLevels[0].startY;
    player.width = kCatSize;
    player.height = kCatSize;
    player.score = 0;
    // Ends the spring's effect; the charge and jump ceilings below likewise drop what items added
    // in the last attempt.
    player.bounce = 0.0f;
    player.facingLeft = 0;
    player.maxCharge = kStartMaxCharge;
    player.maxJumps = kStartMaxJumps;
    player.scrollX = 0;
    player.scrollY = 0;
    player.timeAtStart = kStartTime;
    player.timeLeft = kStartTime;
    player.velocityY = 0;
}

void StartNextAttempt(WindowHandle window) {
    WriteLevelStartValues();
    if (player.lives > 0) {
        currentScene = Playing;
        if (levelIndex >= 0 && levelIndex < kLevelCount) {
            const LevelEntry& level = kLevels[levelIndex];
            currentTrack = level.track;
            // Must follow WriteLevelStartValues, which has just put the cat at the first level's
            // start.
            player.x = playedLevels[levelIndex].startX;
            player.y = playedLevels[levelIndex].startY;
            // Loaded again for every attempt, because TakeItemAt empties the cells of collected
            // items in the buffer itself.
            levelLoader.LoadLevelMap(levelIndex, playedLevels[levelIndex].file.c_str());
            player.target = playedLevels[levelIndex].target;
            jukebox.Stop(currentTrack);
            jukebox.Play(window, currentTrack);
            jukebox.Replay(window, currentTrack);
        } else if (levelIndex == kLevelCount) {
            currentTrack = kEndingTrack;
            currentScene = Ending1;
            jukebox.Play(window, kEndingTrack);
            jukebox.Replay(window, kEndingTrack);
        }
    } else {
        currentScene = Title;
        // Without fresh lives here, the interlude after the title would find none and end the game
        // again.
        player.lives = kStartLives;
        levelIndex = 0;
    }
}

void RunInterlude(WindowHandle window) {
    DrawBackdrop(0, 0, 0, 32, 0, 64, 32);
    // These still hold the finished attempt's values. A fall out of the level matches no case and
    // shows no result, nor does the first interlude after a game over, with score 0 and time 999.
    if (player.score > player.target)
        DrawImage(kResultX, kResultY, 20, 0, 0, 160, 32);
    else if (player.timeLeft <= 0)
        DrawImage(kResultX, kResultY, 21, 0, 0, 160, 32);
    else if (player.score == player.target && player.score != 0)
        DrawImage(kResultX, kResultY, 22, 0, 0, 160, 32);
    if (player.lives > 0) {
        player.animation = 0;
        player.DrawAnimatedSprite(kInterludeCentreX, 200);
        DrawImage(kLivesLabelX, kLivesLabelY, 17, 0, 0, 224, 32);
        DrawDigits(kLivesLabelX + 130, kLivesLabelY, 1, player.lives);
    } else {
        DrawImage(kGameOverX, kGameOverY, 1, 0, 0, 224, 32);
        player.score = 0;
    }
    if (TimedGate(100)) StartNextAttempt(window);
}

// The ending pages add lines to the ones before them.
void RunEnding(int page) {
    static constexpr int32_t kLineY[6] = {100, 130, 160, 200, 230, 330};
    static constexpr int kLinesShown[3] = {3, 5, 6};
    DrawBackdrop(0, 0, 0, 0, 0, 32, 32);
    for (int i = 0; i < kLinesShown[page]; i++)
        DrawGlyphText(100, kLineY[i], kEndingLines[i]);
    // A control kept held turns the first two pages about every 100 ms; the last page samples it
    // only once a second, so it stays up longer.
    if (!TimedGate(page == 2 ? 1000 : 100)) return;
    if (page == 0)
        currentScene = Ending2;
    else if (page == 1)
        currentScene = Ending3;
    else {
        currentScene = Title;
        levelIndex = 0;
        player.score = 0;
        // StartNextAttempt wrote the start values on the way into the ending but leaves target,
        // lives and levelIndex alone, so they are set here.
        player.target = playedLevels[0].target;
        player.lives = kStartLives;
    }
}
} // namespace

// Loads no file: the attempt plays whatever LevelMapTable[0] already holds, so that buffer must be
// filled beforehand. The given start and the lives are written after the common start values,
// which would otherwise overwrite the start.
void StartTrialAttempt(WindowHandle window, int32_t startX, int32_t startY, int32_t target) {
    WriteLevelStartValues();
    player.lives = kStartLives;
    player.x = startX;
    player.y = startY;
    player.target = target;
    levelIndex = 0;
    currentScene = Playing;
    currentTrack = kLevels[0].track;
    jukebox.Stop(currentTrack);
    jukebox.Play(window, currentTrack);
    jukebox.Replay(window, currentTrack);
}

void UpdateScene(WindowHandle window) {
    if (SetupGame() == 0) {
        ReleaseInput();
        PostMessage(window, WM_CLOSE, 0, 0);
    }
    FollowGameLanguage();
    // Polled once a frame and before the scene: AdvanceHeld counts a joystick button only from its
    // second poll.
    PollJoystick();
    ReadKeyboard();
    // Handled before the scene runs, since the scene may change currentTrack.
    if (musicReplayPending == 1) {
        jukebox.Replay(window, currentTrack);
        musicReplayPending = 0;
    }
    switch (currentScene) {
    case Title:
        RunTitle();
        break;
    case Playing:
        RunPlaying();
        break;
    case Interlude:
        RunInterlude(window);
        break;
    case Ending1:
        RunEnding(0);
        break;
    case Ending2:
        RunEnding(1);
        break;
    case Ending3:
        RunEnding(2);
        break;
    default:
        break;
    }
}
