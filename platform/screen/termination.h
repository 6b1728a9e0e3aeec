// SIGTERM, SIGINT and SIGHUP ask the program to end, as the session ending asks a Windows
// program. The handler only records the signal and makes a descriptor readable, so a wait
// that watches the descriptor wakes whenever the signal comes, even just before it blocks.
#pragma once

namespace screen {

// Installs the handlers (once; later calls do nothing). A signal the process was started
// with ignored (nohup) stays ignored.
void catchTerminationSignals();
// Readable once a terminating signal came, until takeTerminationRequest; -1 before
// catchTerminationSignals.
int terminationDescriptor();
// Whether a terminating signal came since the last call.
bool takeTerminationRequest();

}  // namespace screen
