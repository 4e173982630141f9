// Fuzz target for replay files: parses arbitrary text as a replay and checks that whatever is
// accepted writes back and reads again to the same frames.
// Built by tests/fuzz/build.sh with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#include "tests/fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::RunReplay(data, size)) __builtin_trap();
    return 0;
}
