// Finding the game's data: the places the player names, the installed data
// relative to the binary, gfx/ beside a build folder's binary, and an error
// naming every place tried.
#include "shell/app/data_dir.h"

#include <gtest/gtest.h>

#include "core/build_info.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// A folder tree with an installed layout (prefix/bin, prefix/share/vendral)
// and a build folder layout (build/vendral, build/gfx), data only where asked.
struct Tree {
  TempDir root;
  fs::path bin = fs::path(root / "prefix") / "bin";
  fs::path installed = (bin / DataFromBinary()).lexically_normal();
  fs::path build = root / "build";
  fs::path own = root / "mine";
  fs::path empty = root / "empty";

  Tree() {
    for (const fs::path& dir : {bin, installed, build / "gfx", own, empty})
      fs::create_directories(dir);
  }
  static void PutData(const fs::path& dir) { WriteText((dir / "txMap.png").string(), "png"); }
};

TEST(DataDir, InstalledDataLiesInShareBesideTheBinFolder) {
  EXPECT_STREQ(DataFromBinary(), "../share/vendral");
}

// The folders of a Tree a case names.
enum Where { kNone, kOwn, kEmpty, kNowhere, kBin, kBuild, kInstalled, kBuildGfx, kBinGfx };

fs::path At(const Tree& t, Where where) {
  switch (where) {
    case kNone:
      return {};
    case kOwn:
      return t.own;
    case kEmpty:
      return t.empty;
    case kNowhere:
      return t.root / "nowhere";
    case kBin:
      return t.bin;
    case kBuild:
      return t.build;
    case kInstalled:
      return t.installed;
    case kBuildGfx:
      return t.build / "gfx";
    case kBinGfx:
      return t.bin / "gfx";
  }
  return {};
}

TEST(DataDir, TriesThePlacesInOrderAndTakesTheFirstThatHoldsData) {
  struct Case {
    const char* name;
    Where option, environment, program_dir;
    std::vector<Where> with_data;
    Where expected;
    bool warns;  // a folder the player named was passed over
  };
  const Case cases[] = {
      {"installed", kNone, kNone, kBin, {kInstalled}, kInstalled, false},
      {"build folder", kNone, kNone, kBuild, {kBuildGfx}, kBuildGfx, false},
      {"environment first", kNone, kOwn, kBin, {kOwn, kInstalled}, kOwn, false},
      {"option before environment", kOwn, kEmpty, kBin, {kOwn, kEmpty, kInstalled}, kOwn, false},
      {"installed before gfx beside", kNone, kNone, kBin, {kInstalled, kBinGfx}, kInstalled, false},
      {"environment without data", kNone, kEmpty, kBin, {kInstalled}, kInstalled, true},
      {"option naming no folder", kNowhere, kNone, kBuild, {kBuildGfx}, kBuildGfx, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    for (Where w : c.with_data) {
      fs::create_directories(At(t, w));
      Tree::PutData(At(t, w));
    }
    const FoundData found = FindGameData(
        DataPlaces(At(t, c.option).string(), At(t, c.environment).string(), At(t, c.program_dir)));
    EXPECT_EQ(found.dir, At(t, c.expected));
    EXPECT_EQ(!found.warning.empty(), c.warns) << found.warning;
    if (c.warns) {
      EXPECT_NE(found.warning.find("using " + At(t, c.expected).string()), std::string::npos)
          << found.warning;
    }
  }
}

TEST(DataDir, AFolderWithoutTheGamesFilesIsNotData) {
  Tree t;
  EXPECT_FALSE(HoldsGameData(t.empty));
  EXPECT_FALSE(HoldsGameData(t.root / "missing"));
  fs::create_directories(t.empty / "txMap.png");  // a folder of that name is no file
  EXPECT_FALSE(HoldsGameData(t.empty));
  Tree::PutData(t.own);
  EXPECT_TRUE(HoldsGameData(t.own));
}

TEST(DataDir, WhenNoPlaceHoldsDataTheErrorNamesEveryPlaceTried) {
  Tree t;
  const std::vector<DataPlace> places = DataPlaces(t.own.string(), t.empty.string(), t.bin);
  try {
    FindGameData(places);
    FAIL() << "no data anywhere, yet found";
  } catch (const DataDirError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    for (const DataPlace& place : places) {
      EXPECT_NE(message.find(place.dir.string() + " (" + place.source + ")"), std::string::npos)
          << message;
    }
    // The installed folder is shown resolved, not as bin/../share.
    EXPECT_EQ(message.find(".."), std::string::npos) << message;
  }
}

TEST(DataDir, ProgramDirIsTheRunningBinarysFolder) {
  const fs::path dir = ProgramDir("ignored");
  EXPECT_TRUE(dir.is_absolute());
  EXPECT_TRUE(fs::exists(dir / "unit_tests")) << dir;
}

}  // namespace
