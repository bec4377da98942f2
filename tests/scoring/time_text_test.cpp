#include "scoring/time_text.hpp"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(TimeText, RoundsToWholeSecondsBeforeSplitting) {
  struct Case {
    double seconds;
    const char* elapsed;
    const char* corrected;
  } cases[] = {
      {5415, "01:30:15", "01:30:15"},
      {4474.6, "01:14:35", "01:14:35"},
      {3539.5, "00:59:00", "00:59:00"},  // never 00:58:60
      {3599.4, "00:59:59", "00:59:59"},
      {0, "00:00:00", "00:00:00"},
      {-3700, "00:00:00", "01:01:40"},  // the corrected column shows the sign itself
      {-59.5, "00:00:00", "00:01:00"},
      {360000, "100:00:00", "100:00:00"},  // a field grows rather than being cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ElapsedTimeText(c.seconds), c.elapsed);
    EXPECT_EQ(CorrectedTimeText(c.seconds), c.corrected);
  }
}

}  // namespace
}  // namespace kx
