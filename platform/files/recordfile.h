// The file --record writes: whole lines only, every write and the close checked, and a failure
// said once on the error output.
#pragma once
#include <string>

struct RecordFile;

// Creates (or empties) the file; null with the reason in *error when it cannot be opened.
RecordFile* OpenRecordFile(const std::string& path, std::string* error);
// Appends `line` and a line end. After a failed write the file is cut back to its last whole
// line, the failure is said, and later lines are dropped; false from then on.
bool AppendRecordLine(RecordFile* file, const std::string& line);
// Puts the file on disk and closes it; true when every line reached it.
bool CloseRecordFile(RecordFile* file);
