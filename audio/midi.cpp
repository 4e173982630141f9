// MIDI music: the jukebox and the single-alias player.
#include "audio/midi.h"

void StopMidiFile() {}
