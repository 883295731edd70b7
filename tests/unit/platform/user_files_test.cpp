// The player's files: where they live, how they are replaced, and what
// happens to one the game cannot use.
#include "platform/user_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// Anything but a regular file of the size such a file can hold is refused at
// once: never read whole, never waited on.
TEST(UserFiles, ReadsOnlyRegularFilesUpToTheirSize) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_directory(dir / "folder");
  WriteText(dir / "full", std::string(100, 'a'));
  WriteText(dir / "over", std::string(101, 'a'));
  // A sparse file the size of a film.
  WriteText(dir / "huge", "");
  fs::resize_file(dir / "huge", 3ull << 30);
  using Problem = UserFileError::Problem;
  const struct {
    const char* name;
    Problem problem;
    const char* says;
  } refused[] = {
      {"fifo", Problem::kNotAFile, "not a regular file"},
      {"zero", Problem::kNotAFile, "not a regular file"},
      {"folder", Problem::kNotAFile, "is a folder"},
      {"over", Problem::kTooLarge, "larger than the 100 bytes"},
      {"huge", Problem::kTooLarge, "larger than the 100 bytes"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    try {
      ReadUserFile(dir / c.name, 100);
      ADD_FAILURE() << "read";
    } catch (const UserFileError& e) {
      EXPECT_EQ(e.Kind(), c.problem);
      EXPECT_EQ(e.Where(), fs::path(dir / c.name));
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ReadUserFile(dir / "full", 100)->size(), 100u);
  EXPECT_EQ(ReadUserFileStart(dir / "huge", 64), std::string(64, '\0'));
  EXPECT_EQ(ReadUserFileStart(dir / "full", 1000)->size(), 100u);
  EXPECT_THROW(ReadUserFileStart(dir / "fifo", 64), UserFileError);
  EXPECT_EQ(ReadUserFile(dir / "missing"), std::nullopt);
}

TEST(UserFiles, AFolderThatCannotBeMadeNamesWhatStandsInTheWay) {
  TempDir dir;
  WriteText(dir / "blocker", "a file");
  try {
    WriteUserFile(fs::path(dir / "blocker") / "config/vendral/settings.ini", "x");
    FAIL() << "wrote below a file";
  } catch (const UserFileError& e) {
    EXPECT_EQ(e.Where(), fs::path(dir / "blocker")) << e.what();
  }
}

namespace {

// Content whose every byte tells which write it came from, so a file mixed
// from two writes or cut off shows.
std::string Generation(int n) {
  return std::string(48 * 1024 + n, static_cast<char>('a' + n % 26));
}

bool WholeGeneration(const std::string& s) {
  if (s.size() < 48 * 1024) return false;
  const int n = static_cast<int>(s.size()) - 48 * 1024;
  return s == Generation(n);
}

std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".new-") != std::string::npos)
      names.push_back(e.path().filename().string());
  return names;
}

}  // namespace

// kill -9 at any moment of a save leaves the old file or the new one, whole;
// the new files the killed writers leave are cleared, a live writer's kept.
TEST(UserFiles, KilledWritersLeaveWholeFilesAndLeftoversThatAreCleared) {
  TempDir dir;
  const fs::path file = dir / "best_times.txt";
  WriteUserFile(file, Generation(0));
  std::srand(33);
  int left = 0;
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 1;; ++n) WriteUserFile(file, Generation(n % 200));
    }
    ::usleep(static_cast<useconds_t>(200 + std::rand() % 4000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::optional<std::string> now = ReadUserFile(file);
    ASSERT_TRUE(now && WholeGeneration(*now))
        << "round " << round << ": " << (now ? now->size() : 0) << " bytes";
    left += static_cast<int>(Leftovers(dir / "").size()) > 0;
  }
  // A live writer's new file stays.
  const pid_t alive = ::fork();
  ASSERT_GE(alive, 0);
  if (alive == 0) {
    ::pause();
    std::_Exit(0);
  }
  const fs::path live = file.string() + ".new-" + std::to_string(alive);
  WriteText(live, "in the making");
  const std::size_t before = Leftovers(dir / "").size();
  EXPECT_EQ(ClearLeftovers(dir / ""), static_cast<int>(before) - 1);
  EXPECT_EQ(Leftovers(dir / ""), std::vector<std::string>{live.filename().string()});
  ::kill(alive, SIGKILL);
  ::waitpid(alive, nullptr, 0);
  EXPECT_EQ(ClearLeftovers(dir / ""), 1);
  EXPECT_TRUE(Leftovers(dir / "").empty());
  EXPECT_TRUE(WholeGeneration(*ReadUserFile(file)));
  RecordProperty("rounds_leaving_a_leftover", left);
}

// Limits the size of any file this process writes: a write beyond it fails
// as on a full disk (with EFBIG rather than ENOSPC).
void LimitFileSize(rlim_t bytes) {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// What a full disk does to a save: 0 when all went as it should.
int SaveOnAFullDisk(const fs::path& dir) {
  const fs::path file = dir / "settings.ini";
  LimitFileSize(64 * 1024);
  try {
    WriteUserFile(file, std::string(100 * 1024, 'x'));
    return 10;
  } catch (const UserFileError& e) {
    if (e.Error() != EFBIG) return 11;
  }
  if (*ReadUserFile(file) != "version = 1\n") return 12;
  if (!Leftovers(dir).empty()) return 13;
  return 0;
}

// A full disk, made by a file size limit: the old file stays as it was and
// nothing is left beside it.
TEST(UserFiles, AFullDiskKeepsTheOldFileAndLeavesNothing) {
  TempDir dir;
  WriteUserFile(dir / "settings.ini", "version = 1\n");
  EXPECT_EXIT(std::_Exit(SaveOnAFullDisk(dir / "")), ::testing::ExitedWithCode(0), "");
}

TEST(UserFiles, AGrowingFileIsNewAndGoesWhenDiscarded) {
  TempDir dir;
  const fs::path path = dir / "2026-12-16-134502.vrp";
  {
    GrowingFile f(path);
    f.Append("Vendral replay\n");
    f.Flush(false);
    EXPECT_EQ(ReadUserFile(path), "Vendral replay\n") << "in the system's hands at once";
    f.Close();
  }
  try {
    GrowingFile again(path);
    FAIL() << "made over an existing file";
  } catch (const UserFileError& e) {
    EXPECT_EQ(e.Error(), EEXIST);
  }
  EXPECT_EQ(ReadUserFile(path), "Vendral replay\n");
  const fs::path other = dir / "b.vrp";
  GrowingFile f(other);
  f.Append("half");
  f.Discard();
  EXPECT_FALSE(fs::exists(other));
}
