/*
 * Checks that the log's capture holds a bounded tail: it overfills the buffer at the default
 * limit, then shrinks the limit on a full buffer and adds one more line.
 */
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace boleia {
namespace {

// The capture is a ring: a long session keeps its last lines, not all.
TEST(LogTest, CaptureKeepsOnlyTheLastLines) {
  Log log;
  // Capture still receives info lines below this console level.
  log.setConsoleLevel(LogLevel::Error);
  log.setCapture(true);
  EXPECT_EQ(log.captureLimit(), Log::kDefaultCaptureLimit);
  for (int i = 0; i < 3 * static_cast<int>(Log::kDefaultCaptureLimit); ++i)
    log.info("linha " + std::to_string(i));
  auto lines = log.captured();
  ASSERT_EQ(lines.size(), Log::kDefaultCaptureLimit);
  EXPECT_EQ(lines.back().text, "linha " + std::to_string(3 * Log::kDefaultCaptureLimit - 1));

  log.setCaptureLimit(2);
  lines = log.captured();
  ASSERT_EQ(lines.size(), 2u);
  log.warn("aviso");
  lines = log.captured();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].level, LogLevel::Warn);
  // With room for two, the warning pushes out the older info line, and the newest one moves to
  // index 0.
  EXPECT_EQ(lines[0].text, "linha " + std::to_string(3 * Log::kDefaultCaptureLimit - 1));
}

}  // namespace
}  // namespace boleia
