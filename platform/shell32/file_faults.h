// A test-only hook: makes the n-th write, rename, open or directory read of the file
// engine fail with a chosen errno, so that disk-full and I/O failures can be tested.
#pragma once

namespace shell32::fileops {

enum class FaultPoint { Write, Rename, Open, ReadDirectory };

// From now on, the `nth` call (1 = the next) at `point` fails with `error`; one fault at a time.
void injectFault(FaultPoint point, int nth, int error);
void clearFaults();
// The engine's side: 0, or the errno the current call at `point` must fail with.
int injectedFault(FaultPoint point);

}  // namespace shell32::fileops
