// The cat's rules: walking, charging and releasing a jump, and the per-frame step with gravity,
// the landing test, the animation choice, the camera, the countdown, items and the outcome.
#include "game/player.h"
#include <cmath>
#include "audio/sound.h"
#include "core/random.h"
#include "game/items.h"
#include "core/viewlayout.h"
#include "game/state.h"
#include "core/records.h"

Player player;
AnimatedSprite warningSprite;
float countdownAccumulator = 0;
void (*playerSoundObserver)(int slot) = nullptr;

namespace {

// Float to integer by dropping the fraction toward zero, as every rule of the game converts.
// Values beyond the 32-bit range (only reachable with absurd frame times) stop at its ends.
int32_t Truncate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

void PlaySound(int slot) {
    PlaySoundFromStart(slot);
    if (playerSoundObserver) playerSoundObserver(slot);
}

// Losing a life ends the step the same way whichever of the three causes it was.
int32_t LoseLife(Player& p) {
    p.lives--;
    PlaySound(kSoundLifeLost);
    return 0;
}

// The effect of the object value the cat's foot point has just taken; other values do nothing.
// An item's sound plays also when its effect is at its cap.
void ApplyItem(Player& p, int32_t v) {
    const ItemKind* item = FindItem(v);
    if (!item) return;
    switch (item->effect) {
    case ItemEffect::Points:
        p.score += item->amount;
        break;
    case ItemEffect::RandomPoints:
        p.score += GameRand() % item->amount;
        break;
    case ItemEffect::AddTime:
        p.timeLeft =
            p.timeLeft + item->amount >= kItemTimeCap ? kItemTimeCap : p.timeLeft + item->amount;
        break;
    case ItemEffect::RaiseCharge:
        if (p.maxCharge < kItemChargeCap) p.maxCharge += item->amount;
        break;
    case ItemEffect::AddJump:
        if (p.maxJumps < kItemJumpCap) p.maxJumps += item->amount;
        break;
    case ItemEffect::Spring:
        p.bounce = kSpringBounce;
        break;
    case ItemEffect::TakeTime:
        p.timeLeft -= item->amount;
        break;
    }
    PlaySound(item->sound);
}

} // namespace

void Player::WalkPlayer(int32_t direction) {
    // Only the one cell 20 pixels ahead at foot height is tested; the step is truncated every
    // frame, so below 5 ms a frame the cat does not move.
    if (direction == kWalkRight) {
        if (mapAccess.ObjectCellAt(x + 20, y) != kCellSolid) x += Truncate(FrameDelta * 200);
        facingLeft = 0;
    } else if (direction == kWalkLeft) {
        if (mapAccess.ObjectCellAt(x - 20, y) != kCellSolid) x -= Truncate(FrameDelta * 200);
        facingLeft = 1;
    }
}

void Player::ChargeJump() {
    // The test comes before the growth, so the charge can end one step above the ceiling.
    if (charge < maxCharge && jumpsUsed < maxJumps) charge += Truncate(FrameDelta * 500);
}

void Player::ReleaseJump() {
    if (charge > 100) {
        const int32_t r = GameRand() % 32;
        velocityY = static_cast<float>(-(r + charge + 230) * (1 + 3.3 * FrameDelta));
        PlaySound(kSoundJump);
        jumpsUsed++;
    }
    charge = 0;
}

int32_t Player::UpdatePlayer() {
    // Gravity, a whole number each frame.
    velocityY += Truncate(FrameDelta * 1000);

    // At most one cell up or down per frame.
    float ny = y + FrameDelta * velocityY;
    if (ny - y > 32)
        ny = y + 32;
    else if (ny - y < -32)
        ny = y - 32;
    const int32_t yNew = Truncate(ny);

    // Only the cell under the new foot point counts, rising or falling: a solid cell refuses the
    // move, stops or bounces the cat, and ends a jump series.
    if (mapAccess.ObjectCellAt(x, yNew + 1) == kCellSolid) {
        velocityY = velocityY * bounce * (1 + 2 * FrameDelta);
        if (jumpsUsed > 0) charge = 0;
        jumpsUsed = 0;
    } else {
        y = yNew;
    }

    rising = velocityY < -300 ? 1 : 0;
    if (rising == 1)
        animation = facingLeft ? 6 : 2;
    else if (charge > 100)
        animation = facingLeft ? 5 : 1;
    else
        animation = facingLeft ? 4 : 0;

    // The camera follows inside its bands and otherwise stays where it was last.
    if (kCameraBandLeft - originX < x && x < kCameraBandRight - originX)
        scrollX = kCameraAnchorX - x;
    screenX = x - originX + scrollX;
    if (kCameraBandTop - originY < y && y < kCameraBandBottom - originY)
        scrollY = kCameraAnchorY - y;
    screenY = y - originY + scrollY;

    // Fell out of the bottom of the level.
    if (y > 1700) return LoseLife(*this);

    // One countdown tick per 100 ms at most; the excess of a tick is dropped.
    countdownAccumulator += FrameDelta * 1000;
    if (countdownAccumulator >= 100) {
        countdownAccumulator = 0;
        timeLeft--;
    }
    if (timeLeft <= 0) return LoseLife(*this);

    ApplyItem(*this, mapAccess.TakeItemAt(x, y));

    if (score > target) return LoseLife(*this);
    if (score == target) {
        PlaySound(kSoundCleared);
        levelIndex++;
        return 0;
    }
    mapAccess.DrawLevelMap(scrollX - originX, scrollY, 0);
    DrawAnimatedSprite(screenX, screenY);
    return 1;
}

int32_t RandomInRange(int32_t lo, int32_t hi) {
    const double n = static_cast<double>(hi) - lo + 1;
    return Truncate(GameRand() / 32767.1 * n + lo);
}
