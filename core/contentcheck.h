// The damage check of the content files: game setup names every file that is missing, empty, cut
// short or of the wrong kind on the error output before the loaders take them.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a content file should be; each kind has its own signature and its own length rule.
enum class ContentKind : uint8_t { Picture, Tune, Sound, Level };

// What is wrong with the bytes of a file of this kind, or "" when nothing is: empty, not of the
// kind at all, or shorter than its own headers say (a level: not its 20002 bytes, or size bytes
// outside the grid). Only the file's framing is judged; a picture whose pixels are noise passes.
std::string ContentDamage(const std::vector<uint8_t>& bytes, ContentKind kind);

// Reads path and writes one line "whiskerleap: <path>: <what is wrong>" on the error output when
// it is missing, cannot be opened or is damaged as above. A file the shared reader refuses (a
// folder, a FIFO, too large) is left to its loader, whose own line names it. Called by game
// setup for each of the 43 files; true when the file is sound.
bool ReportContentDamage(const char* path, ContentKind kind);
// Starts judging these files on a thread of their own while the window opens (the program
// entry, through game setup); the ReportContentDamage of each then takes its verdict, and its
// line still comes at that call.
void JudgeContentAhead(const std::vector<std::pair<std::string, ContentKind>>& files);
