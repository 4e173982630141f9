// Fuzz target for WAVE files: loads arbitrary bytes as a sound effect through the RIFF reader,
// plays and mixes what loads, and checks that nothing (file, voice) is left behind either way.
// Built by tests/fuzz/build.sh with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/support/headless_start.h"

namespace {
// Lifetime: the fuzzing process.
fuzz::MemoryFile* waveFile = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartHeadless();
    waveFile = new fuzz::MemoryFile;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::RunWave(data, size, *waveFile)) __builtin_trap();
    return 0;
}
