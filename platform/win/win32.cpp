// The Windows calls behind win32.h: wide paths, known folders, the parent console, code page 932
// and the MCI command interpreter with a message-only window for its notifications.
#include "platform/win/win32.h"
#include <windows.h>
#include <knownfolders.h>
#include <mmsystem.h>
#include <shlobj.h>
#include <cstdio>

// Converts in two calls: the first only measures, the second fills a string of that size. The
// length is passed explicitly, so the view needs no terminating null and the result counts none;
// "é" gives 2 bytes in and 1 unit out. Empty input returns early because Windows treats a length
// of 0 as an error.
std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(n > 0 ? n : 0, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// The mirror of Widen, with the same measuring call first. The last two arguments have to stay
// null: Windows refuses a default character for UTF-8.
std::string Narrow(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                            nullptr, nullptr);
    return out;
}

namespace {
// Lets callers append a file name directly. A path that already ends in either kind of slash is
// kept, so the root "C:\" does not become "C:\\", and "" stays "" to go on meaning unknown.
std::string WithSeparator(std::string path) {
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path;
}

std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string out;
    // Windows allocates the path and the caller frees it, after a failed call as well;
    // CoTaskMemFree accepts null.
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) out = WithSeparator(Narrow(path));
    CoTaskMemFree(path);
    return out;
}

DWORD Attributes(const std::string& path) { return GetFileAttributesW(Widen(path).c_str()); }
} // namespace

std::string ExecutableFolder() {
    // Long paths: the buffer grows until the whole name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A name that does not fit is cut and the return value equals the buffer size, so only n <
        // size proves a whole name. The buffer then doubles: 260, 520, 1040 units.
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return "";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    // Keeps the slash itself, as the header promises: "C:\Games\a.exe" gives "C:\Games\".
    return slash == std::wstring::npos ? "" : Narrow(path.substr(0, slash + 1));
}

bool UserInterfaceIsJapanese() {
    // A language id also carries a regional part, which PRIMARYLANGID strips: 0x0411 becomes 0x11,
    // LANG_JAPANESE.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

std::string PicturesFolder() { return KnownFolder(FOLDERID_Pictures); }
std::string ProgramFilesFolder() { return KnownFolder(FOLDERID_ProgramFiles); }
std::string SystemFontsFolder() { return KnownFolder(FOLDERID_Fonts); }

bool FolderExists(const std::string& path) {
    const DWORD a = Attributes(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first test
    // a missing path would count as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string WorkingFolder() {
    // With no buffer the call returns the size including the terminating null; the second call
    // returns the length without it, hence the resize before the separator is added.
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return "";
    std::wstring path(n, L'\0');
    const DWORD got = GetCurrentDirectoryW(n, path.data());
    path.resize(got);
    return WithSeparator(Narrow(path));
}

// The working directory belongs to the whole process: after this call, relative paths,
// WorkingFolder and FullPath all start from the new folder.
bool EnterFolder(const std::string& path) { return SetCurrentDirectoryW(Widen(path).c_str()); }

std::string FullPath(const std::string& path) {
    const std::wstring wide = Widen(path);
    const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    const DWORD got = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    // On success the length excludes the null and so is below n. A value of n or more means the
    // path no longer fits, as when the working directory changed between the two calls.
    if (got == 0 || got >= n) return path;
    full.resize(got);
    return Narrow(full);
}

// Compares only the first folder.size() bytes of path. Pass folder with its trailing backslash, as
// the folder functions here return it, so that the match ends at a folder boundary. A path equal
// to folder counts as inside, and an empty folder contains nothing.
bool PathInside(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.size() < folder.size()) return false;
    const std::wstring p = Widen(path.substr(0, folder.size())), f = Widen(folder);
    return CompareStringOrdinal(p.c_str(), static_cast<int>(p.size()), f.c_str(),
                                static_cast<int>(f.size()), TRUE) == CSTR_EQUAL;
}

void AttachParentConsole() {
    // Handles a parent passed on (a redirection to a file or a pipe) are kept as they are.
    const auto usable = [](DWORD which) {
        const HANDLE h = GetStdHandle(which);
        return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
    };
    // Each stream is judged alone: with output sent to a file and no error handle, only stderr is
    // reopened on the console.
    const bool out = usable(STD_OUTPUT_HANDLE), err = usable(STD_ERROR_HANDLE);
    if (out && err) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return; // started from the Explorer: no console
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
}

bool IsCodePage932Lead(unsigned char byte) {
    // The gap from 0xA0 to 0xDF matters: 0xA1 to 0xDF are half-width katakana of one byte. So 0x82
    // starts a pair, while 0xB1 stands alone.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool CodePage932ToWide(const char* bytes, int count, std::wstring& out) {
    wchar_t units[2];
    // The flag makes bytes that form no character fail instead of turning into a substitute. out
    // is appended to, and stays untouched on failure.
    const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, count, units, 2);
    if (n <= 0) return false;
    out.append(units, n);
    return true;
}

bool WideToCodePage932(const wchar_t* units, int count, std::string& out) {
    char bytes[4];
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, units, count, bytes, sizeof bytes,
                                      nullptr, &usedDefault);
    // A character that code page 932 lacks still converts, to a default character, and the call
    // succeeds; only usedDefault reveals it. The no-best-fit flag keeps look-alikes from passing
    // as matches.
    if (n <= 0 || usedDefault) return false;
    out.append(bytes, n);
    return true;
}

namespace {
// Lifetime: the process. The message-only window that receives MM_MCINOTIFY; the frame loop's
// message pump (SDL's) dispatches it, as it dispatches every window of the thread.
SystemNotifyFn notifyTarget = nullptr;

LRESULT CALLBACK NotifyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MM_MCINOTIFY) {
        if (notifyTarget) notifyTarget(wParam, static_cast<intptr_t>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND NotifyWindow() {
    // Made once, at the first command that asks for a notice. A window's messages go to the thread
    // that created it, so that thread has to keep pumping messages for notices to arrive.
    static HWND window = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = NotifyProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"WhiskerLeapMusicNotices";
        RegisterClassW(&wc);
        return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               wc.hInstance, nullptr);
    }();
    return window;
}
} // namespace

uint32_t SystemMciSend(const std::string& command, std::string* reply, unsigned replySize,
                       SystemNotifyFn notify) {
    HWND callback = nullptr;
    // There is one target for all commands, and the latest one set receives every notice. A
    // command without notify leaves it in place, so a track started earlier can still report its
    // end.
    if (notify) {
        notifyTarget = notify;
        callback = NotifyWindow();
    }
    // At least one unit, so that the interpreter gets a real buffer even when the caller wants no
    // reply.
    std::wstring answer(replySize > 0 ? replySize : 1, L'\0');
    const MCIERROR result = mciSendStringW(Widen(command).c_str(), answer.data(),
                                           static_cast<UINT>(answer.size()), callback);
    if (reply) {
        // The buffer was filled with zeros, so the reply ends at the first one; without the cut,
        // the padding would be carried into the string.
        answer.resize(answer.find(L'\0') == std::wstring::npos ? answer.size()
                                                               : answer.find(L'\0'));
        *reply = Narrow(answer);
    }
    return result;
}
