// Terminating signals: a flag and an eventfd, both safe to touch from a handler.
#include "screen/termination.h"

#include <errno.h>
#include <signal.h>
#include <stdint.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <mutex>

namespace screen {
namespace {

volatile sig_atomic_t requested = 0;
int descriptor = -1;

void onTerminationSignal(int) {
  int saved = errno;
  requested = 1;
  uint64_t one = 1;
  if (descriptor >= 0) (void)!write(descriptor, &one, sizeof one);
  errno = saved;
}

}  // namespace

void catchTerminationSignals() {
  static std::once_flag once;
  std::call_once(once, [] {
    descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
      struct sigaction old {};
      if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = onTerminationSignal;
      sigemptyset(&action.sa_mask);
      // Reads and writes of a file operation go on where the signal found them.
      action.sa_flags = SA_RESTART;
      sigaction(signal, &action, nullptr);
    }
  });
}

int terminationDescriptor() { return descriptor; }

bool takeTerminationRequest() {
  uint64_t count;
  if (descriptor >= 0) (void)!read(descriptor, &count, sizeof count);  // a later signal makes it readable again
  if (!requested) return false;
  requested = 0;
  return true;
}

}  // namespace screen
