// MIDI music: the ten-track jukebox the scenes switch between, and the single-alias player the
// window procedure stops at close. Every request is an MCI command string; only the capability
// query's answer and the single player's play result are looked at.
#include "audio/midi.h"
#include <cstdio>
#include <cstring>
#include "core/records.h"
#include "platform/files/datadir.h"
#include "platform/sound/mci.h"

MidiJukebox jukebox;
int16_t musicReplayPending = 0;

namespace {
constexpr int kCommandSize = 256;
constexpr int kReplySize = 20;

// Lifetime: the process. 1 while the alias "midi" is open.
uint8_t midiFileOpen = 0;
// Shared by every MidiModuleFolder call.
char folderBuffer[256];

bool ValidIndex(int32_t index) { return index >= 0 && index < 10; }

// Formats into a command buffer; false when the command would not fit with its terminator.
template <typename... Args>
bool Format(char (&command)[kCommandSize], const char* format, Args... args) {
    const int n = std::snprintf(command, kCommandSize, format, args...);
    return n >= 0 && n < kCommandSize;
}

void Send(const char* command, WindowHandle window = nullptr) {
    mciSendString(command, nullptr, 0, window);
}

uint32_t SendWithReply(const char* command, char (&reply)[kReplySize], WindowHandle window) {
    return mciSendString(command, reply, kReplySize - 1, window);
}
} // namespace

static_assert(sizeof(MidiTrack::path) == kCommandSize);

MidiJukebox::MidiJukebox() : playingTrack(-1) {
    for (MidiTrack& t : tracks) {
        t.path[0] = 0;
        t.isOpen = 0;
    }
}

MidiJukebox::~MidiJukebox() { CloseAll(); }

int32_t MidiJukebox::Load(int32_t index, const char* path) { return Open(index, path); }

int32_t MidiJukebox::Open(int32_t index, const char* path) {
    if (!ValidIndex(index) || !path) return 0;
    if (tracks[index].isOpen) Close(index);
    char command[kCommandSize];
    // A path too long for the command is refused rather than cut short.
    if (!Format(command, "open %s type sequencer alias midi%02d", path, index)) return 0;
    Send(command);
    tracks[index].isOpen = 1;
    if (CanPlay(index)) {
        std::snprintf(tracks[index].path, sizeof tracks[index].path, "%s", path);
        return 1;
    }
    tracks[index].isOpen = 0;
    return 0;
}

int32_t MidiJukebox::CanPlay(int32_t index) {
    if (!ValidIndex(index) || !tracks[index].isOpen) return 0;
    char command[kCommandSize], reply[kReplySize] = {};
    Format(command, "capability midi%02d can play wait", index);
    if (SendWithReply(command, reply, nullptr) != 0) return 0;
    return std::strcmp(reply, "true") == 0 ? 1 : 0;
}

void MidiJukebox::Play(WindowHandle window, int32_t index) {
    if (!ValidIndex(index) || !tracks[index].isOpen || playingTrack >= 0) return;
    char command[kCommandSize], reply[kReplySize] = {};
    Format(command, "play midi%02d notify", index);
    SendWithReply(command, reply, window);
    playingTrack = static_cast<int16_t>(index);
}

void MidiJukebox::PlayFromStart(int32_t index) {
    if (!ValidIndex(index) || !tracks[index].isOpen || playingTrack >= 0) return;
    char command[kCommandSize], reply[kReplySize] = {};
    Format(command, "play midi%02d from 0", index);
    SendWithReply(command, reply, nullptr);
    playingTrack = static_cast<int16_t>(index);
}

// Restarts the playing track, whichever track `index` names; `index` only has to be open.
void MidiJukebox::Replay(WindowHandle window, int32_t index) {
    if (!ValidIndex(index) || !tracks[index].isOpen || playingTrack < 0) return;
    char command[kCommandSize], reply[kReplySize] = {};
    Format(command, "seek midi%02d to start", playingTrack);
    Send(command);
    Format(command, "play midi%02d notify", playingTrack);
    SendWithReply(command, reply, window);
}

// Stops the playing track, whichever track `index` names.
void MidiJukebox::Stop(int32_t) {
    if (playingTrack < 0 || !tracks[playingTrack].isOpen) return;
    char command[kCommandSize];
    Format(command, "stop midi%02d", playingTrack);
    Send(command);
    playingTrack = -1;
}

void MidiJukebox::Close(int32_t index) {
    if (!ValidIndex(index) || !tracks[index].isOpen) return;
    char command[kCommandSize];
    Format(command, "close midi%02d", index);
    Send(command);
    tracks[index].isOpen = 0;
}

int32_t MidiJukebox::IsPlaying(int32_t index) { return playingTrack == index ? 1 : 0; }

void MidiJukebox::CloseAll() {
    for (int32_t i = 0; i < 10; i++) {
        if (!tracks[i].isOpen) continue;
        if (playingTrack == i) Stop(i);
        Close(i);
    }
}

const char* MidiModuleFolder() {
    // The platform gives the folder with its separator; one that does not fit leaves it empty.
    if (std::snprintf(folderBuffer, sizeof folderBuffer, "%s", ModuleFolder()) >=
        static_cast<int>(sizeof folderBuffer))
        folderBuffer[0] = 0;
    return folderBuffer;
}

uint32_t PlayMidiFile(const char* fileName) {
    const char* folder = MidiModuleFolder();
    char command[kCommandSize];
    if (!fileName || !Format(command, "open \"%s%s\" type sequencer alias midi", folder, fileName))
        return MCIERR_PARAM_OVERFLOW;
    if (midiFileOpen == 1) StopMidiFile();
    Send(command);
    Send("seek midi to start");
    const uint32_t result = mciSendString("play midi notify", nullptr, 0, mainWindow);
    midiFileOpen = 1;
    return result;
}

void StopMidiFile() {
    if (midiFileOpen != 1) return;
    Send("stop midi");
    Send("close midi");
    midiFileOpen = 0;
}
