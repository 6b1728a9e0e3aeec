// The byte counts of the free-space text: plain digits below 1 kB, else one decimal of the
// largest unit that fits, with nothing added to the quotient.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "app/bars.h"

namespace {

struct Case {
  LONGLONG count;
  const char *text;
};

TEST(ByteCountText, UnitsAndEdges) {
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {1023, "1023"},
      {1024, "1.0 kB"},
      {1536, "1.5 kB"},
      {1048575, "1024.0 kB"},  // just below 1 MB, rounded by the one decimal
      {1048576, "1.0 MB"},
      {1073741823, "1024.0 MB"},
      {1073741824, "1.0 GB"},
      {3LL * 1073741824 / 2, "1.5 GB"},
      {5LL << 40, "5120.0 GB"},
      {9223372036854775807LL, "8589934592.0 GB"},
      {-1, "-1"},
      {-1024, "-1024"},
      {-9223372036854775807LL - 1, "-9223372036854775808"},
  };
  for (const Case &c : cases) {
    char buffer[64];
    memset(buffer, 'x', sizeof buffer);
    renderByteCount(buffer, c.count);
    EXPECT_EQ(std::string(buffer), c.text) << "count " << c.count;
  }
}

}  // namespace
