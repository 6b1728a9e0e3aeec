// Test-only hooks: the n-th write, rename, open or directory read of the file engine fails
// with a chosen errno, so that disk-full and I/O failures can be tested; writes can be slowed.
#pragma once

namespace shell32::fileops {

enum class FaultPoint { Write, Rename, Open, ReadDirectory };

// From now on, the `nth` call (1 = the next) at `point` fails with `error`; one fault at a time.
void injectFault(FaultPoint point, int nth, int error);
void clearFaults();
// Every write of the engine takes at least this long, so that a long copy can be watched.
void slowWrites(unsigned milliseconds);
// The engine's side: 0, or the errno the current call at `point` must fail with.
int injectedFault(FaultPoint point);

}  // namespace shell32::fileops
