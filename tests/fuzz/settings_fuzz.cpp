// Fuzz target for the settings file: reads arbitrary text as settings and checks that what is
// read stays in range and writes back to a file that reads again to the same settings.
// Built by tests/fuzz/build.sh with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#include "tests/fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::RunSettings(data, size)) __builtin_trap();
    return 0;
}
