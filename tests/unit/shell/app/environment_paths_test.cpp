// The folders and files the environment names (VENDRAL_DATA_DIR,
// VENDRAL_FRAME_LOG) are used as named, whatever characters they hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/process.h"
#include "platform/utf8_path.h"
#include "shell/app/data_dir.h"
#include "shell/app/frame_log.h"
#include "test_files.h"
#include "test_system.h"

namespace fs = std::filesystem;

namespace {

TEST(EnvironmentPaths, AFolderNamedJurgenDmitriyHoldsTheDataAndTheFrameLog) {
  TempDir root;
  const fs::path named = fs::path(root / "") / PathFromUtf8("Jürgen Дмитрий");
  fs::create_directories(named / "data");
  WriteText(named / "data" / "txMap.png", "png");
  ScopedEnv data("VENDRAL_DATA_DIR", Utf8Of(named / "data").c_str());
  ScopedEnv log("VENDRAL_FRAME_LOG", Utf8Of(named / "frames.log").c_str());

  const fs::path nowhere = fs::path(root / "bin");
  const FoundData found =
      FindGameData(DataPlaces("", EnvironmentVariable("VENDRAL_DATA_DIR").value_or(""), nowhere));
  EXPECT_EQ(found.dir, named / "data");
  EXPECT_EQ(found.warning, "");

  {
    FrameLog frames(FrameLog::PathFromEnvironment());
    ASSERT_TRUE(frames.On());
    frames.Frame(true);
  }
  std::error_code ec;
  EXPECT_GT(fs::file_size(named / "frames.log", ec), 0u) << ec.message();
}

}  // namespace
