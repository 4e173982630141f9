// Fuzz target for BMP files: loads arbitrary bytes into a picture slot on the headless display,
// draws what loads plain, scaled and shrinking, and releases its surface again.
// Built by tests/fuzz/build.sh with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/support/headless_start.h"

namespace {
// Lifetime: the fuzzing process.
fuzz::MemoryFile* bitmapFile = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartHeadless(kStartDisplay);
    bitmapFile = new fuzz::MemoryFile;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::RunBitmap(data, size, *bitmapFile)) __builtin_trap();
    return 0;
}
