// Where the player's files live on Windows: %APPDATA%\Vendral.
#include <windows.h>
// windows.h first: the other system headers build on it.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <filesystem>

#include "platform/user_files.h"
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
  {
    // A player's name beyond the code page.
    ScopedEnv appdata("APPDATA", "C:\\Users\\Jürgen Дмитрий\\AppData\\Roaming");
    EXPECT_EQ(ConfigDir(), fs::path(L"C:\\Users\\Jürgen Дмитрий\\AppData\\Roaming\\Vendral"));
  }
  // Unset or not a whole path: the folder Windows names for roaming data.
  for (const char* appdata : {static_cast<const char*>(nullptr), "relative"}) {
    ScopedEnv set("APPDATA", appdata);
    EXPECT_EQ(ConfigDir(), KnownRoamingFolder() / L"Vendral");
  }
}

}  // namespace
