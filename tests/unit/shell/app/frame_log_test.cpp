// The frame log that bench/window_bench.sh reads: one line per frame, and a
// file it cannot write never stops the game.
#include "shell/app/frame_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_files.h"

namespace {

long long NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TEST(FrameLog, RecordsEveryFrameInOrderWithTheWallClock) {
  TempDir dir;
  const std::string path = dir / "frames.log";
  WriteText(path, "an older session\n");  // a fresh log replaces it
  const long long before = NowMicros();
  {
    FrameLog log(path);
    ASSERT_TRUE(log.On());
    log.Frame(true);
    log.Frame(false);
    log.Frame(false);
    log.Frame(true);
  }
  const long long after = NowMicros();

  std::ifstream in(path);
  std::vector<std::string> kinds;
  long long previous = before;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    long long micros = 0;
    std::string kind, rest;
    ASSERT_TRUE(fields >> micros >> kind) << line;
    EXPECT_FALSE(fields >> rest) << line;
    EXPECT_GE(micros, previous) << line;
    EXPECT_LE(micros, after) << line;
    previous = micros;
    kinds.push_back(kind);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"shown", "still", "still", "shown"}));
}

TEST(FrameLog, WithoutAPathRecordsNothingAndSaysNothing) {
  testing::internal::CaptureStderr();
  {
    FrameLog log("");
    EXPECT_FALSE(log.On());
    log.Frame(true);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A log that cannot be written says so once, naming the file, and the frames
// go on.
TEST(FrameLog, AFileItCannotWriteIsReportedOnceAndTheGameGoesOn) {
  TempDir dir;
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"missing folder", dir / "no such folder/frames.log"},
      {"a folder, not a file", dir / ""},
      {"full disk", "/dev/full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    {
      FrameLog log(c.path);
      // Enough lines to fill any stream buffer several times over.
      for (int i = 0; i < 100000; ++i) log.Frame(i % 2 == 0);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string expected = "vendral: cannot write the frame log " + c.path + ": ";
    EXPECT_EQ(err.rfind(expected, 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  }
}

}  // namespace
