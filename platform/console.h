// The console of a game started from a command prompt, declared here for the option reader and
// implemented by the Windows build (platform/win/win32.cpp); elsewhere the console is always there.
#pragma once

#ifdef _WIN32
// Attaches to the console of the prompt that started the game, so that --help, --version and
// errors reach it; a game started from the Explorer has none and opens none.
void AttachParentConsole();
#endif
