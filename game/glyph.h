// Glyph strings from the glyph sheet, digit counters from the digit sheet, and the title's
// typewriter message; the scenes call them to write on the screen.
#pragma once
#include <cstdint>
#include <type_traits>

// Image slots of the two sheets (loaded by the game setup).
constexpr int kGlyphSheetSlot = 24;
constexpr int kDigitSheetSlot = 2;

// The typewriter: the first message it was given and how far it has typed. Lifetime: the whole
// run; the game never resets it, so the title scene resumes (or shows the finished message) when
// it comes back. A plain record, so the whole game can be saved and restored by copying.
struct Typewriter {
    uint8_t messageCopied = 0;     // the message has been copied into messageBuffer
    char messageBuffer[1024] = {}; // at most 1023 bytes and a terminating zero
    int32_t messagePos = 0;        // index of the next byte to type
    uint32_t typeRow = 0;          // line (0-3) that receives the next bytes
    uint32_t typeColumn = 0;       // byte position in that line
    float typeAccumulator = 0;     // gathers typeSpeed * FrameDelta toward the next step
    int32_t typeSpeed = 300;       // nothing changes it
    char textLines[4][32] = {};    // the typed lines, each at most 30 bytes and zero-terminated
};
static_assert(sizeof(Typewriter::messageBuffer) == 1024);
static_assert(sizeof(Typewriter::textLines) == 4 * 32);
static_assert(std::is_trivially_copyable_v<Typewriter>);
extern Typewriter typewriter;

// Draws the zero-terminated byte string with 32 x 32 glyphs from (x, y) rightwards; bytes
// outside 'A' (65) to 127 and the terminator take their 32 pixels but draw nothing.
void DrawGlyphText(int32_t x, int32_t y, const char* text);
// Draws the lowest count decimal digits of value, leading zeros included, from (x, y)
// rightwards; a negative value shows its non-negative digits as 0 and the rest as empty cells.
void DrawDigits(int32_t x, int32_t y, int32_t count, int32_t value);
// Called by the title scene every frame: keeps the first text it is given, types one pair of
// bytes at most per call as the accumulator fills, and draws the four typed lines.
void TypeMessage(const char* text);
