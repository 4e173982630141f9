// The Windows calls the platform layer makes, as plain functions over UTF-8 strings, so that
// <windows.h> (whose macros clash with the game's own window names) stays inside win32.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Attaches to the console of the prompt that started the game, so that --help, --version and
// errors reach it; a game started from the Explorer has none and opens none. Called first by the
// option reader.
void AttachParentConsole();

// True when the user's interface language (GetUserDefaultUILanguage) is Japanese; read by the
// language service when the settings say auto.
bool UserInterfaceIsJapanese();

// UTF-8 to UTF-16 and back: paths are UTF-8 inside the game and wide on the Windows API.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// The folder of the running executable, with a trailing backslash ("" when unknown).
std::string ExecutableFolder();
// The player's Pictures folder, the Program Files folder and the system's fonts folder, with a
// trailing backslash ("" when Windows does not know it).
std::string PicturesFolder();
std::string ProgramFilesFolder();
std::string SystemFontsFolder();
// True when path names an existing folder or file (UTF-8).
bool FolderExists(const std::string& path);
bool FileExists(const std::string& path);
// The working directory, with a trailing backslash, and a change of it (UTF-8).
std::string WorkingFolder();
bool EnterFolder(const std::string& path);
// path made absolute against the working directory (unchanged when Windows cannot).
std::string FullPath(const std::string& path);
// True when path lies inside folder (both absolute; letters compared without case).
bool PathInside(const std::string& path, const std::string& folder);

// One character of code page 932 (1 or 2 bytes) to UTF-16; false when the bytes are no
// character there. One UTF-16 code point (1 or 2 units) to code page 932; false when it has none.
bool CodePage932ToWide(const char* bytes, int count, std::wstring& out);
bool WideToCodePage932(const wchar_t* units, int count, std::string& out);
// The lead bytes of code page 932, which start a two-byte character.
bool IsCodePage932Lead(unsigned char byte);

// Windows' own MCI command interpreter. notify, when set, is called on the calling thread (from
// the window messages it pumps) with the notification code and device id of a command sent with
// "notify". The reply is cut to replySize - 1 characters.
using SystemNotifyFn = void (*)(uintptr_t code, intptr_t device);
uint32_t SystemMciSend(const std::string& command, std::string* reply, unsigned replySize,
                       SystemNotifyFn notify);
