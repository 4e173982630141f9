// The start-up breakdown of --trace=startup: each step of the way to the first picture notes
// when it finished, so that a slow start can be put down to its cause.
#pragma once

// Prints "startup MS what" on the error output when --trace=startup is in force, MS being the
// milliseconds since the program's libraries were loaded. Called by the window, the display,
// the sound device, the soundfont's loader, the text service and the game's setup as each of
// their start-up steps ends; safe from any thread.
void StartupMark(const char* what);

// The first presented frame ends the breakdown; later calls do nothing. Called by the display's
// present.
void StartupFirstPresent();
