// MIDI music: the ten-track jukebox and the single-alias player, over MCI command strings.
#pragma once

void StopMidiFile();
