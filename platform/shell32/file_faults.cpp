/*
 * Holds at most one armed fault, which the matching engine call that counts down to zero uses up,
 * and a delay for writes.
 */
#include "shell32/file_faults.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace shell32::fileops {
namespace {

std::atomic<int> faultPoint{-1};
std::atomic<int> callsLeft{0};
std::atomic<int> faultError{0};
std::atomic<unsigned> writeDelayMs{0};

}  // namespace

void injectFault(FaultPoint point, int nth, int error) {
  faultError = error;
  callsLeft = nth;
  faultPoint = int(point);
}

void clearFaults() { faultPoint = -1; }

void slowWrites(unsigned milliseconds) { writeDelayMs = milliseconds; }

int injectedFault(FaultPoint point) {
  if (point == FaultPoint::Write && writeDelayMs)
    std::this_thread::sleep_for(std::chrono::milliseconds(writeDelayMs.load()));
  if (faultPoint.load(std::memory_order_relaxed) != int(point)) return 0;
  // With `nth` 3 the first two matching calls bring the count to 2 and 1 and pass; the third
  // reaches 0, disarms the point and gets the errno.
  if (--callsLeft != 0) return 0;
  faultPoint = -1;
  return faultError;
}

}  // namespace shell32::fileops
