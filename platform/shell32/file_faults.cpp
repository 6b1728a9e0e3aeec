#include "shell32/file_faults.h"

#include <atomic>

namespace shell32::fileops {
namespace {

std::atomic<int> faultPoint{-1};
std::atomic<int> callsLeft{0};
std::atomic<int> faultError{0};

}  // namespace

void injectFault(FaultPoint point, int nth, int error) {
  faultError = error;
  callsLeft = nth;
  faultPoint = int(point);
}

void clearFaults() { faultPoint = -1; }

int injectedFault(FaultPoint point) {
  if (faultPoint.load(std::memory_order_relaxed) != int(point)) return 0;
  if (--callsLeft != 0) return 0;
  faultPoint = -1;
  return faultError;
}

}  // namespace shell32::fileops
