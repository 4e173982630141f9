// Files the player keeps, written whole or not at all: screenshots under a name no earlier file
// has, the settings file over the old one.
#pragma once
#include <cstddef>
#include <string>

// Writes `size` bytes to a temporary file in the folder of `path`, then gives it `path`'s name
// or, when a file already has that name, "stem-2.ext", "stem-3.ext", ... An existing file is
// never overwritten and a failed write leaves no file behind. Returns the name given, or ""
// with the reason (naming the file and the system's message) in *error.
std::string SaveNewFile(const std::string& path, const void* data, size_t size, std::string* error);
// The name SaveNewFile tries as its `n`th choice (n = 1: `path` itself).
std::string NumberedName(const std::string& path, int n);
// Writes `size` bytes to a temporary file in the folder of `path`, then renames it over `path`,
// so `path` holds the old bytes or the new ones, never part of them. False with the reason in
// *error ("cannot write ..." or "cannot replace ..."); no temporary file is left behind.
bool ReplaceFile(const std::string& path, const void* data, size_t size, std::string* error);
