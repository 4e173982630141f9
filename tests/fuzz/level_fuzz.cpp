// Fuzz target for level files: loads arbitrary bytes as a level, draws it at an arbitrary screen
// position, queries and takes cells at random pixels, and runs a few steps of the cat over it.
// Built by tests/fuzz/build.sh with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/support/headless_start.h"

namespace {
// Lifetime: the fuzzing process.
fuzz::MemoryFile* levelFile = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartHeadless(kStartDisplay);
    fuzz::SetUpLevelSheets();
    levelFile = new fuzz::MemoryFile;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::RunLevel(data, size, *levelFile)) __builtin_trap();
    return 0;
}
