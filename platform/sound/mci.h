// MIDI music through MCI-style command strings, over a FluidSynth sequencer rendered into the
// audio mix. Understands the commands the game's two music players send (open ... type
// sequencer alias, capability ... can play wait, play [from 0] [notify], seek ... to start, stop,
// close) and posts MM_MCINOTIFY through the window's queue when a play with notify ends.
#pragma once
#include <cstdint>
#include "platform/run/window.h"

// Error results, at the values the original command interface gave them.
constexpr uint32_t MCIERR_BASE = 256;
constexpr uint32_t MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7;
constexpr uint32_t MCIERR_UNRECOGNIZED_COMMAND = MCIERR_BASE + 5;
constexpr uint32_t MCIERR_FILE_NOT_FOUND = MCIERR_BASE + 19;
constexpr uint32_t MCIERR_DUPLICATE_ALIAS = MCIERR_BASE + 33;
constexpr uint32_t MCIERR_PARAM_OVERFLOW = MCIERR_BASE + 44;
constexpr uint32_t MCIERR_INVALID_FILE = MCIERR_BASE + 40;
constexpr uint32_t MCIERR_SEQ_NOMIDIPRESENT = MCIERR_BASE + 87;

// Runs one command. reply (replySize bytes, may be null) receives the answer text, cut to fit.
// window receives MM_MCINOTIFY for a command sent with notify. 0 on success.
uint32_t mciSendString(const char* command, char* reply, unsigned replySize, WindowHandle window);

// Starts the sequencer: finds the soundfont and loads it on a background thread, once per
// process. The audio service calls it when it opens; the first command calls it too.
void SequencerStart();
// The soundfont in use, or null when none was found.
const char* SequencerSoundfont();
// Blocks until the background load has finished; true when a soundfont is loaded.
bool SequencerWaitReady();
