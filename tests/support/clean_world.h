#pragma once

#include <gtest/gtest.h>

#include "core/reset.h"
#include "core/world.h"
#include "shell/app/startup.h"

// A test that starts and ends with a clean world (ResetWorld) and shell
// (ResetShell). The reset runs
// in the constructor, before a derived fixture's members, so a ScopedGraphics
// member installs its layer into the clean world and stays installed until
// the fixture is destroyed.
class CleanWorld : public ::testing::Test {
protected:
  CleanWorld() { Reset(); }
  ~CleanWorld() override { Reset(); }

private:
  static void Reset() {
    ResetWorld();
    ResetShell();
  }
};
