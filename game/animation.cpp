// Sprite animation: frame tables cut from sheets, the per-frame advance and draw of a sprite, and
// the box-overlap test.
#include "game/animation.h"
#include <algorithm>
#include "graphics/blit.h"
#include "core/records.h"

void Animation::BuildFrameTable(int32_t sheetWidth, int32_t sheetHeight, int32_t cellWidth,
                                int32_t cellHeight) {
    int32_t n = 0;
    // A cell with no size cuts nothing (and must not be divided by).
    if (cellWidth > 0 && cellHeight > 0) {
        const int32_t rows = sheetHeight / cellHeight;
        const int32_t columns = sheetWidth / cellWidth;
        // frames holds ten: a sheet with more cells stops at the tenth.
        for (int32_t j = 0; j < rows && n < kMaxFrames; j++) {
            for (int32_t k = 0; k < columns && n < kMaxFrames; k++) {
                frames[n] = Rect{cellWidth * k, cellHeight * j, cellWidth * k + cellWidth,
                                 cellHeight * j + cellHeight};
                n++;
            }
        }
    }
    frameCount = n;
    speed = 100;
}

void AnimatedSprite::DrawAnimatedSprite(int32_t screenX, int32_t screenY) {
    // An index past the table shows nothing rather than reading beside it.
    if (animation < 0 || animation >= kMaxAnimations) return;
    Animation& a = animations[animation];
    a.timer += a.speed * FrameDelta;
    // The period is the frame count itself: a frame lasts frameCount / speed seconds. The excess
    // is dropped, so at most one step happens per drawn frame.
    if (a.timer >= a.frameCount) {
        a.timer = 0;
        if (a.currentFrame < a.frameCount - 1)
            a.currentFrame++;
        else
            a.currentFrame = 0;
    }
    if (a.currentFrame < 0 || a.currentFrame >= kMaxFrames) return;
    const Rect& f = a.frames[a.currentFrame];
    DrawImage(screenX - originX, screenY - originY, a.imageSlot, f.left, f.top, f.right, f.bottom);
}

int32_t AnimatedSprite::SpriteIntersects(const SpriteBox& box) const {
    // Right and bottom edges exclusive, as the window system's rectangle intersection has them:
    // rectangles that only touch, or an empty one, do not intersect. 64-bit sums so that no box
    // can wrap around.
    const int64_t aLeft = int64_t{x} - originX, aRight = aLeft + width;
    const int64_t aTop = y, aBottom = aTop + height;
    const int64_t bLeft = box.x, bRight = bLeft + box.width;
    const int64_t bTop = box.y, bBottom = bTop + box.height;
    if (aRight <= aLeft || aBottom <= aTop || bRight <= bLeft || bBottom <= bTop) return 0;
    const int64_t left = std::max(aLeft, bLeft), right = std::min(aRight, bRight);
    const int64_t top = std::max(aTop, bTop), bottom = std::min(aBottom, bBottom);
    return (left < right && top < bottom) ? 1 : 0;
}
