// Fuzz target for MIDI files: opens arbitrary bytes as a tune through the sequencer's file check,
// plays and mixes what passes, and checks that no alias is left open either way.
// Built by tests/fuzz/build.sh with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/support/headless_start.h"

namespace {
// Lifetime: the fuzzing process.
fuzz::MemoryFile* midiFile = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartHeadless();
    midiFile = new fuzz::MemoryFile;
    // The soundfont loads once, before the first input, so every input meets the same sequencer.
    SequencerWaitReady();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::RunMidi(data, size, *midiFile)) __builtin_trap();
    return 0;
}
