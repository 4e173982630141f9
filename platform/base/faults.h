// Injectable failures: every platform step whose failure the game handles can be told to fail.
#pragma once

// Tests (and WHISKERLEAP_FAULTS, a comma-separated list read at start-up, reserved for tests)
// name a failure point; the point then fails after `skip` successful passes, `times` times
// (times < 0: every time from then on).
void SetFault(const char* point, int skip = 0, int times = -1);
void ClearFaults();
// Called by the platform at each failure point; true when this pass must fail.
bool FaultHit(const char* point);
// How often the point was reached so far (also counted when not failing), for tests.
int FaultPasses(const char* point);
