// Where the player's files live on Windows: %APPDATA%\Vendral, and how
// the Windows calls behind them answer.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdio>
#include <filesystem>

#include "platform/user_files.h"
#include "test_files.h"
#include "test_system.h"

namespace fs = std::filesystem;

namespace {

fs::path KnownRoamingFolder() {
  PWSTR roaming = nullptr;
  EXPECT_EQ(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming), S_OK);
  const fs::path folder(roaming ? roaming : L"");
  CoTaskMemFree(roaming);
  return folder;
}

TEST(UserFilesOnWindows, TheFolderIsAppDataVendralForSettingsAndDataAlike) {
  {
    ScopedEnv appdata("APPDATA", "C:\\Elsewhere");
    EXPECT_EQ(ConfigDir(), fs::path(L"C:\\Elsewhere\\Vendral"));
    EXPECT_EQ(DataDir(), ConfigDir());
  }
  // Unset or not a whole path: the folder Windows names for roaming data.
  for (const char* appdata : {static_cast<const char*>(nullptr), "relative"}) {
    ScopedEnv set("APPDATA", appdata);
    EXPECT_EQ(ConfigDir(), KnownRoamingFolder() / L"Vendral");
  }
}

TEST(UserFilesOnWindows, AReplayIsCreatedOnlyWhereNoFileIs) {
  TempDir dir;
  const fs::path file = fs::path(dir / "2026-12-16-134502.vrp");
  std::FILE* first = CreateNewUserFile(file);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(std::fwrite("replay\n", 1, 7, first), 7u);
  EXPECT_TRUE(SyncUserFile(first));
  EXPECT_EQ(CreateNewUserFile(file), nullptr) << "an existing replay was opened again";
  EXPECT_EQ(errno, EEXIST);
  std::fclose(first);
  // Binary: no line end is turned into CR LF.
  EXPECT_EQ(ReadUserFile(file), "replay\n");
}

}  // namespace
