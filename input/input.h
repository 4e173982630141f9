// Input: the per-frame keyboard snapshot and the optional joystick with its four-state controls.
#pragma once

void ReleaseInput();
