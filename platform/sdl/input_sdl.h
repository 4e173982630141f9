// What the SDL window's event loop asks of the SDL keyboard and joystick code (input_sdl.cpp).
#pragma once
#include <SDL.h>

// The pad code of a button press (a bindable button or D-pad direction), -1 for none.
int PadPressFromEvent(const SDL_Event& e);
