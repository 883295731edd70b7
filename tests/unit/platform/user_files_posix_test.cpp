// Where the player's files live on POSIX systems: the XDG folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/user_files.h"
#include "test_system.h"

namespace fs = std::filesystem;

namespace {

TEST(UserFiles, FoldersFollowXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* config;
    const char* data;
  };
  const Case cases[] = {
      {"/x", "/h", "/x/vendral", "/x/vendral"},
      {nullptr, "/h", "/h/.config/vendral", "/h/.local/share/vendral"},
      {"", "/h", "/h/.config/vendral", "/h/.local/share/vendral"},
      // A relative XDG folder is ignored, as the XDG rules ask.
      {"rel", "/h", "/h/.config/vendral", "/h/.local/share/vendral"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    ScopedEnv home("HOME", c.home);
    ScopedEnv config("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv data("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(ConfigDir(), fs::path(c.config));
    EXPECT_EQ(DataDir(), fs::path(c.data));
  }
  ScopedEnv home("HOME", nullptr);
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  EXPECT_THROW(ConfigDir(), UserFileError);
}

}  // namespace
