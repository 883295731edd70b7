// The environment as the game reads it: UTF-8 whatever the system keeps, so
// a path beyond the code page comes through whole.
#include <gtest/gtest.h>

#include <string>

#include "platform/process.h"
#include "test_system.h"

namespace {

TEST(Environment, AValueComesBackAsItWasSetAndAnUnsetOneAsNothing) {
  const std::string long_path = "C:\\" + std::string(300, 'x') + "\\Jürgen Дмитрий";
  for (const std::string& value : {std::string("plain"), std::string("C:\\Jürgen Дмитрий\\data"),
                                   std::string("/home/Jürgen Дмитрий/.local"), long_path}) {
    SCOPED_TRACE(value);
    ScopedEnv set("VENDRAL_TEST_VARIABLE", value.c_str());
    EXPECT_EQ(EnvironmentVariable("VENDRAL_TEST_VARIABLE"), value);
  }
  ScopedEnv unset("VENDRAL_TEST_VARIABLE", nullptr);
  EXPECT_EQ(EnvironmentVariable("VENDRAL_TEST_VARIABLE"), std::nullopt);
}

}  // namespace
