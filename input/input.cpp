// Input: keyboard snapshot and joystick.
#include "input/input.h"

void ReleaseInput() {}
