// Cost of the title's text: one gothic line, and a typewriter frame of four typed lines.
#include <benchmark/benchmark.h>
#include <string>
#include "game/glyph.h"
#include "graphics/display.h"
#include "graphics/gditext.h"
#include "platform/headless/controls.h"
#include "platform/base/options.h"
#include "core/records.h"
#include "platform/base/texts.h"

namespace {

void OpenDisplay() {
    HeadlessReset();
    platformOptions = PlatformOptions{};
    platformOptions.headless = true;
    InitDisplay(nullptr);
}

// A 30-byte line of 15 full-width characters, as the typewriter draws it.
void BM_GdiTextLine(benchmark::State& state) {
    OpenDisplay();
    const std::string line = std::string(kTextTitleMessage).substr(30, 30);
    DrawGdiText(line.c_str(), 20, 172, 282, 0, 0, 0); // the face opens outside the loop
    for (auto _ : state)
        DrawGdiText(line.c_str(), 20, 172, 282, 0, 0, 0);
    ReleaseDisplay(nullptr);
}
BENCHMARK(BM_GdiTextLine);

// The title's frame once the message stands: four lines, three with text.
void BM_TypewriterFrame(benchmark::State& state) {
    OpenDisplay();
    typewriter = Typewriter{};
    FrameDelta = 1.0f;
    for (int i = 0; i < 40; i++)
        TypeMessage(kTextTitleMessage);
    FrameDelta = 0;
    for (auto _ : state)
        TypeMessage(kTextTitleMessage);
    ReleaseDisplay(nullptr);
}
BENCHMARK(BM_TypewriterFrame);

} // namespace

BENCHMARK_MAIN();
