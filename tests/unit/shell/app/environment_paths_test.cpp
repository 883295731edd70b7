// The folders and files the environment names (VENDRAL_DATA_DIR,
// VENDRAL_FRAME_LOG) are used as named, whatever characters they hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/utf8_path.h"
#include "shell/app/command_line.h"
#include "shell/app/frame_log.h"
#include "shell/app/startup.h"
#include "shell_fixture.h"
#include "test_files.h"
#include "test_system.h"

namespace fs = std::filesystem;

namespace {

class EnvironmentPaths : public ShellTest {};

TEST_F(EnvironmentPaths, AFolderNamedJurgenDmitriyHoldsTheDataAndTheFrameLog) {
  TempDir root;
  const fs::path named = fs::path(root / "") / PathFromUtf8("Jürgen Дмитрий");
  fs::create_directories(named);
  fs::copy(VENDRAL_GFX_DIR, named / "data", fs::copy_options::recursive);
  ScopedEnv data("VENDRAL_DATA_DIR", Utf8Of(named / "data").c_str());
  ScopedEnv log("VENDRAL_FRAME_LOG", Utf8Of(named / "frames.log").c_str());

  // Every image, font and sound loads from there; no other place is tried.
  ::testing::internal::CaptureStderr();
  const std::optional<std::string> found =
      StartUpFromData(Utf8Of(fs::path(root / "bin") / "vendral"), CommandLine{});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(found, Utf8Of(named / "data")) << said;
  EXPECT_EQ(said, "");

  {
    FrameLog frames(FrameLog::PathFromEnvironment());
    ASSERT_TRUE(frames.On());
    frames.Frame(true);
  }
  std::error_code ec;
  EXPECT_GT(fs::file_size(named / "frames.log", ec), 0u) << ec.message();
}

}  // namespace
