// Glyph strings, digit counters and the typewriter message: the scenes' writing on the screen.
#include "game/glyph.h"
#include <cstring>
#include "graphics/blit.h"
#include "graphics/gditext.h"
#include "core/records.h"
#include "core/viewlayout.h"

Typewriter typewriter;

namespace {
constexpr int32_t kGlyphsPerRow = 15;
constexpr int32_t kCell = 32;
static_assert(kCell == kHudDigitSize, "the head-up display's digits are glyph cells");
constexpr int32_t kLineBytes = 30; // a line takes 30 bytes, then wraps
constexpr float kStepThreshold = 50;
constexpr int32_t kTextX = 172;
constexpr int32_t kTextTop = 282;
constexpr int32_t kLineSpacing = 24;
constexpr int32_t kTextHeight = 20;
static_assert(kLineBytes + 2 <= 32, "a line and its terminator fit in 32 bytes");
} // namespace

void DrawGlyphText(int32_t x, int32_t y, const char* text) {
    if (!text) return;
    for (int64_t i = 0;; i++) {
        const int64_t cellX = x + int64_t{kCell} * i;
        // Cells from the right edge on draw nothing; neither would any later one.
        if (cellX >= kScreenWidth) break;
        // The byte is read as signed, so a space, a byte of 128 or more and the terminator wrap
        // to a glyph number above four thousand million, whose cell lies far outside the sheet:
        // the copy is refused and the position stays a 32-pixel gap.
        const uint32_t g = static_cast<uint32_t>(static_cast<signed char>(text[i]) - 65);
        const uint32_t column = g % kGlyphsPerRow;
        const uint32_t row = g / kGlyphsPerRow;
        const int32_t left = static_cast<int32_t>(kCell * column);
        const int32_t top = static_cast<int32_t>(kCell * row); // wraps like the unsigned product
        DrawImage(static_cast<int32_t>(cellX), y, kGlyphSheetSlot, left, top, left + kCell,
                  top + kCell);
        if (text[i] == 0) break;
    }
}

void DrawDigits(int32_t x, int32_t y, int32_t count, int32_t value) {
    // Cells wholly left of the screen draw nothing; skip them without walking through them.
    int64_t first = 0;
    if (x < -kCell) first = (-int64_t{x} - kCell) / kCell;
    for (int64_t k = first; k < count; k++) {
        const int64_t cellX = x + int64_t{kCell} * k;
        if (cellX >= kScreenWidth) break;
        const int64_t d = count - k; // digit d counts from 1 at the units
        // Above the tenth digit every digit of a 32-bit value is 0.
        int64_t digit = 0;
        if (d <= 10) {
            int64_t p = 1;
            for (int64_t e = 1; e < d; e++)
                p *= 10;
            digit = (int64_t{value} / p) % 10; // both truncate toward zero
        }
        // A negative value gives negative digits, which select nothing on the sheet.
        if (digit < 0) continue;
        const int32_t left = static_cast<int32_t>(kCell * digit);
        DrawImage(static_cast<int32_t>(cellX), y, kDigitSheetSlot, left, 0, left + kCell, kCell);
    }
}

void TypeMessage(const char* text) {
    Typewriter& t = typewriter;
    if (!t.messageCopied) {
        t.messageCopied = 1;
        // Cut after 1023 bytes so that the buffer always ends in a zero.
        const size_t length = text ? strnlen(text, sizeof t.messageBuffer - 1) : 0;
        std::memcpy(t.messageBuffer, text ? text : "", length);
        t.messageBuffer[length] = 0;
    }
    t.typeAccumulator += t.typeSpeed * FrameDelta;
    if (t.typeAccumulator >= kStepThreshold) {
        t.typeAccumulator = 0; // the excess is dropped: one step per call at most
        // Typing moves whole byte pairs. messagePos stays even, so a pair never reaches past the
        // buffer; the end of the buffer (after a 1023-byte message of odd length, whose last
        // pair took the final zero) ends the message like a zero byte. A restored record whose
        // row or column is out of range stops typing instead of writing past its line.
        const bool inBuffer =
            t.messagePos >= 0 && t.messagePos < static_cast<int32_t>(sizeof t.messageBuffer) - 1;
        if (inBuffer && t.messageBuffer[t.messagePos] != 0 && t.typeRow <= 3 &&
            t.typeColumn + 1 < static_cast<uint32_t>(kLineBytes)) {
            t.textLines[t.typeRow][t.typeColumn] = t.messageBuffer[t.messagePos];
            t.textLines[t.typeRow][t.typeColumn + 1] = t.messageBuffer[t.messagePos + 1];
            t.messagePos += 2;
            t.typeColumn += 2;
            if (t.typeColumn >= static_cast<uint32_t>(kLineBytes)) {
                t.typeRow++;
                t.typeColumn = 0;
            }
            if (t.typeRow > 3) {
                // Scroll up one line and go on at the start of the emptied last line.
                std::memcpy(t.textLines[0], t.textLines[1], sizeof t.textLines[0]);
                std::memcpy(t.textLines[1], t.textLines[2], sizeof t.textLines[1]);
                std::memcpy(t.textLines[2], t.textLines[3], sizeof t.textLines[2]);
                std::memset(t.textLines[3], 0, sizeof t.textLines[3]);
                t.typeRow = 3;
            }
        }
    }
    if (t.textLines[0][0] || t.textLines[1][0] || t.textLines[2][0] || t.textLines[3][0]) {
        for (int32_t i = 0; i < 4; i++)
            DrawGdiText(t.textLines[i], kTextHeight, kTextX, kTextTop + kLineSpacing * i, 0, 0, 0);
    }
}
