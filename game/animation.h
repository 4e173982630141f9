// Sprite animation: a positioned sprite with ten animations of up to ten frames cut from sheet
// images, the frame-table builder, the per-frame advance and draw, and a box-overlap test.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/video/surface.h"

constexpr int32_t kMaxFrames = 10;
constexpr int32_t kMaxAnimations = 10;

// One strip of frames from one sheet. Each animation keeps its own frame and timer, so one that
// is shown again resumes where it stopped.
struct Animation {
    Rect frames[kMaxFrames]; // left, top, right, bottom within the sheet, in playing order
    int32_t frameCount;      // entries of frames in use, at most 10
    int32_t imageSlot;       // ImageTable slot of the sheet
    int32_t speed;           // growth of timer per second
    int32_t currentFrame;    // index of the frame shown
    float timer;             // gathers speed x FrameDelta; a step falls due at frameCount

    // Cuts a sheet into cells, left to right then top to bottom, dropping a partial row or
    // column, and sets the speed to 100. Called by game setup, which sets the slot and any other
    // speed afterwards.
    void BuildFrameTable(int32_t sheetWidth, int32_t sheetHeight, int32_t cellWidth,
                         int32_t cellHeight);
};
static_assert(sizeof(Rect) == 16);
static_assert(offsetof(Animation, frameCount) == 160);
static_assert(offsetof(Animation, imageSlot) == 164);
static_assert(offsetof(Animation, speed) == 168);
static_assert(offsetof(Animation, currentFrame) == 172);
static_assert(offsetof(Animation, timer) == 176);
static_assert(sizeof(Animation) == 180);

// The box that SpriteIntersects compares with: the same form as a sprite's first four fields.
struct SpriteBox {
    int32_t x, y, width, height;
};

// A moving figure: the cat (as the first part of Player) and the low-time warning.
class AnimatedSprite {
  public:
    int32_t x, y;             // world position, for the owner's logic; drawing ignores it
    int32_t width, height;    // the sprite's box
    int32_t originX, originY; // subtracted from the draw position to get the frame's corner
    int32_t animation;        // index of the animation shown
    Animation animations[kMaxAnimations];

    // Advances the current animation by FrameDelta (at most one frame step per call) and draws
    // its current frame with the sprite's origin at screen position (screenX, screenY).
    void DrawAnimatedSprite(int32_t screenX, int32_t screenY);
    // Non-zero when the sprite's box (the origin applies to x only) and box share a pixel.
    int32_t SpriteIntersects(const SpriteBox& box) const;
};
static_assert(offsetof(AnimatedSprite, x) == 0);
static_assert(offsetof(AnimatedSprite, width) == 8);
static_assert(offsetof(AnimatedSprite, originX) == 16);
static_assert(offsetof(AnimatedSprite, animation) == 24);
static_assert(offsetof(AnimatedSprite, animations) == 28);
static_assert(sizeof(AnimatedSprite) == 28 + 10 * sizeof(Animation));
