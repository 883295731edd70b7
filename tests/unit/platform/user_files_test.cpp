// The player's files: where they live, how they are replaced, and what
// happens to one the game cannot use.
#include "platform/user_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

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

TEST(UserFiles, WriteMakesTheFoldersAndReplacesTheFileWhole) {
  TempDir dir;
  const fs::path file = fs::path(dir / "a/b") / "settings.ini";
  EXPECT_EQ(ReadUserFile(file), std::nullopt);
  WriteUserFile(file, "version = 1\n");
  EXPECT_EQ(ReadUserFile(file), "version = 1\n");
  WriteUserFile(file, "x");
  EXPECT_EQ(ReadUserFile(file), "x");
  // Nothing but the file itself is left in the folder.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(file.parent_path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(UserFiles, AFailedWriteLeavesTheOldFileAndSaysWhere) {
  // A file where the folder should be fails for every user, root included.
  TempDir dir;
  WriteText(dir / "blocker", "not a folder");
  const fs::path under_file = fs::path(dir / "blocker") / "settings.ini";
  try {
    WriteUserFile(under_file, "x");
    FAIL() << "wrote below a file";
  } catch (const UserFileError& e) {
    EXPECT_NE(std::string(e.what()).find("blocker"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadUserFile(dir / "blocker"), "not a folder");
}

TEST(UserFiles, SetAsideKeepsEveryUnreadableFileWithTheDate) {
  TempDir dir;
  const fs::path file = dir / "settings.ini";
  WriteText(file, "garbage 1");
  const fs::path first = SetAsideUserFile(file);
  WriteText(file, "garbage 2");
  const fs::path second = SetAsideUserFile(file);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadUserFile(first), "garbage 1");
  EXPECT_EQ(ReadUserFile(second), "garbage 2");
  EXPECT_EQ(first.extension(), ".ini");
  EXPECT_EQ(first.string().rfind((dir / "settings.2"), 0), 0u) << first;  // settings.2026-...
}

}  // namespace
