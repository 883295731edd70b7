// The player's files: how they are replaced, and what happens to one the
// game cannot use, on every system.
#include "platform/user_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/utf8_path.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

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

// A folder named as players are ("Jürgen", "Zoë", "Дмитрий"): every step
// from writing to setting aside keeps the name whole.
TEST(UserFiles, AFolderOfAnyNameHoldsThePlayersFiles) {
  TempDir dir;
  for (const char* name :
       {"J\u00fcrgen", "Zo\u00eb", "\u0414\u043c\u0438\u0442\u0440\u0438\u0439"}) {
    SCOPED_TRACE(name);
    const fs::path folder = PathFromUtf8(dir / "") / PathFromUtf8(name);
    const fs::path file = folder / "settings.ini";
    WriteUserFile(file, "version = 1\n");
    WriteUserFile(file, "version = 1\ndifficulty = schwer\n");
    EXPECT_EQ(ReadUserFile(file), "version = 1\ndifficulty = schwer\n");
    const fs::path aside = SetAsideUserFile(file);
    EXPECT_EQ(aside.parent_path(), folder);
    EXPECT_EQ(ReadUserFile(aside), "version = 1\ndifficulty = schwer\n");
    EXPECT_EQ(Utf8Of(folder.filename()), name);
    EXPECT_NE(Utf8Of(aside).find(name), std::string::npos);
  }
}

}  // namespace
