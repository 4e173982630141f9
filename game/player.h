// The cat: its record, the walking and jump operations the play scene calls each frame, and the
// per-frame step (gravity, landing, animation, camera, countdown, items, outcome, drawing).
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include "game/animation.h"
#include "game/levelmap.h"

// The directions WalkPlayer takes. (The arrow keys are numbered otherwise: ArrowDirection in
// input/input.h.)
enum WalkDirection : int32_t {
    kWalkRight = 0,
    kWalkLeft = 1,
};

// The cat is an AnimatedSprite (position, box 64 x 64, origin (32, 32), animation shown)
// followed by the attempt's and the game's counters. (x, y) is the foot point: the figure covers
// x - 32 ... x + 31 across and y - 64 ... y - 1 down.
class Player : public AnimatedSprite {
  public:
    LevelMapAccessor mapAccess; // how the cat queries and draws the level it plays
    float velocityY;            // pixels per second, negative upward
    int32_t scrollX, scrollY;   // camera: added to level coordinates to get screen coordinates
    int32_t lives;
    int32_t maxCharge; // ceiling for growing the charge; items raise it to 600
    uint8_t facingLeft;
    int32_t charge;    // jump charge built while the jump control is held
    int32_t rising;    // 1 while velocityY is below -300
    int32_t jumpsUsed; // jumps since the cat last met a solid cell
    int32_t maxJumps;  // items raise it to 5
    int32_t timeLeft;  // countdown ticks
    int32_t timeAtStart;
    int32_t score;
    int32_t target; // the level is cleared when score equals it exactly
    float bounce;   // multiplies velocityY on meeting a solid cell: 0, or -0.8 after the spring
    // Where the step puts the cat on screen before its draw origin applies; the step's draw
    // uses them.
    int32_t screenX, screenY;

    // kWalkRight (0) walks right, kWalkLeft (1) walks left, anything else does nothing. Called by
    // the play scene while a direction is held; both may run in one frame.
    void WalkPlayer(int32_t direction);
    // Grows the charge; called while the jump control is held.
    void ChargeJump();
    // Jumps when the charge is above 100, then clears it; called on every frame the jump
    // control is up.
    void ReleaseJump();
    // The per-frame step. 1: the attempt goes on and the level and the cat were drawn.
    // 0: it is over (a life was lost, or the level was cleared and levelIndex raised) and
    // nothing of the level was drawn.
    int32_t UpdatePlayer();
};
static_assert(std::is_base_of_v<AnimatedSprite, Player>, "the cat's first part is its sprite");

// Lifetime: the process. The play scene drives player; the scenes draw warningSprite while the
// countdown runs low. Game setup gives both their start values.
extern Player player;
extern AnimatedSprite warningSprite;

// Milliseconds gathered toward the next countdown tick. Zero at program start and never reset
// by a level start, so a part tick carries into the next attempt.
extern float countdownAccumulator;

// Sound slots the cat's rules play.
constexpr int kSoundJump = 0;
constexpr int kSoundPoints = 1;
constexpr int kSoundCharge = 2;
constexpr int kSoundExtraJump = 3;
constexpr int kSoundTimeBonus = 4;
constexpr int kSoundLifeLost = 5;
constexpr int kSoundCleared = 6;
constexpr int kSoundSpring = 8;
constexpr int kSoundTimePenalty = 9;

// Every sound the cat's rules start goes through PlaySoundFromStart; when set, this is told the
// slot too (tests record which sound a rule played).
extern void (*playerSoundObserver)(int slot);

// lo to hi from the game's generator: truncate(rand / 32767.1 x n + lo), n = hi - lo + 1, in
// double precision. With a negative lo the truncation toward zero favours 0.
int32_t RandomInRange(int32_t lo, int32_t hi);
