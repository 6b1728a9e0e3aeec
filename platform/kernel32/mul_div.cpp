// MulDiv: nNumber * nNumerator / nDenominator with a 64-bit intermediate, rounded half
// away from zero; -1 when the denominator is zero or the result does not fit.
#include <windows.h>

#include <cstdint>

extern "C" int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  int64_t product = int64_t(nNumber) * nNumerator;
  int64_t denominator = nDenominator;
  bool negative = (product < 0) != (denominator < 0);
  uint64_t magnitude = product < 0 ? uint64_t(-product) : uint64_t(product);
  uint64_t divisor = denominator < 0 ? uint64_t(-denominator) : uint64_t(denominator);
  uint64_t quotient = (magnitude + divisor / 2) / divisor;
  if (quotient > (negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX))) return -1;
  return negative ? int(-int64_t(quotient)) : int(quotient);
}
