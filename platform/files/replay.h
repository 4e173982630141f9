// Replay files: the input of every frame as text, one line a frame, for --record and --replay.
//
//   whiskerleap-replay 1
//   16 S-R--- 0 0 0000000000
//
// Each frame line: the milliseconds the tick counter moved on just before the frame, the keys
// held (S shift, L left, R right, U up, D down, E escape; '-' for a key not held), the stick's
// x and y (-1000..1000) and the ten buttons as 0/1 from button 0. The level editor's frames may
// add two words: its keys held ("-", or names joined by '+': "ctrl+z"; kEditKeys in
// platform/base/frame_input.h) and the mouse over the picture ("X,Y,BUTTONS,WHEEL"); a frame
// without them has none held and the mouse elsewhere.
#pragma once
#include <cstdio>
#include <string>
#include <vector>
#include "platform/base/frame_input.h"

// Reads a whole replay file; false with a message naming the line when it is malformed.
bool ReadReplayFile(const std::string& path, std::vector<FrameInput>* frames, std::string* error);
// Parses replay text (what ReadReplayFile reads), for the reader and its fuzz target.
bool ParseReplay(const std::string& text, std::vector<FrameInput>* frames, std::string* error);
std::string FormatReplayLine(const FrameInput& input);
constexpr const char* kReplayHeader = "whiskerleap-replay 1";

// Writes a replay file as a run goes: the header when opened, then one line a frame. The one
// writer of --record, the replay planner and the soak's input generator.
struct RecordFile;

class ReplayWriter {
  public:
    ReplayWriter() = default;
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;
    ~ReplayWriter() { Close(); }
    // False, with the system's reason in *error, when the file cannot be created.
    bool Open(const std::string& path, std::string* error);
    bool IsOpen() const { return file_ != nullptr; }
    // A failed write is said once; the file keeps its whole lines (platform/files/recordfile.h).
    void Write(const FrameInput& input);
    // False when some line or the close failed.
    bool Close();

  private:
    RecordFile* file_ = nullptr;
};
