// MIDI music: the ten-track jukebox and the single-alias player, over MCI command strings.
#pragma once
#include <cstdint>
#include "platform/run/window.h"

struct MidiTrack {
    char path[256]; // the path given to the last successful Open; empty before
    int16_t isOpen; // 1 while the alias is open and passed the capability query
};

// The ten-track player. Track i is known to the sequencer as "midi" + i in two digits.
class MidiJukebox {
  public:
    MidiJukebox();
    ~MidiJukebox();

    int32_t Load(int32_t index, const char* path);
    int32_t Open(int32_t index, const char* path);
    int32_t CanPlay(int32_t index);
    void Play(WindowHandle window, int32_t index);
    void PlayFromStart(int32_t index);
    void Replay(WindowHandle window, int32_t index);
    void Stop(int32_t index);
    void Close(int32_t index);
    int32_t IsPlaying(int32_t index);
    void CloseAll();

    int16_t playingTrack; // the track started last and not stopped since; -1 none
    MidiTrack tracks[10];
};

// Lifetime: the whole process; constructed before the entry runs, closes its tracks at exit.
extern MidiJukebox jukebox;
// 1 after a track played to its end: the window procedure sets it on the music device's
// success notice, the scene step restarts the track and clears it. Zero at start.
extern int16_t musicReplayPending;

// The single-alias player: plays fileName from the executable's folder under the alias "midi".
uint32_t PlayMidiFile(const char* fileName);
void StopMidiFile();
// The executable's folder with its trailing separator, in a buffer shared by every call.
const char* MidiModuleFolder();
