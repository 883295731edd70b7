// The command line: GNU habits for the options, one line for every error,
// and what the program answers before any game starts.
#include "shell/app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/build_info.h"

namespace {

// One command line and what parsing it must give. When error is set, expected is left at its
// defaults and never compared.
struct Case {
  std::vector<std::string> args;
  CommandLine expected;
  std::string error;  // empty: the command line is fine
};

// This and the two helpers below change one field of a default CommandLine, so a row using them
// also demands that the other compared options keep their defaults.
CommandLine Help() {
  CommandLine c;
  c.help = true;
  return c;
}
CommandLine Version() {
  CommandLine c;
  c.version = true;
  return c;
}
CommandLine DataDir(const std::string& dir) {
  CommandLine c;
  c.data_dir = dir;
  return c;
}

TEST(CommandLine, ParsesEveryFormOfTheOptionsAndRejectsTheRest) {
  const Case cases[] = {
      {{}, {}, ""},
      {{"--help"}, Help(), ""},
      {{"-h"}, Help(), ""},
      {{"--version"}, Version(), ""},
      {{"-V"}, Version(), ""},
      {{"--help", "--version"},
       {.help = true, .version = true, .data_dir = "", .verify_replay = "", .replay = ""},
       ""},
      {{"--data-dir", "/opt/data"}, DataDir("/opt/data"), ""},
      {{"--data-dir=/opt/data"}, DataDir("/opt/data"), ""},
      {{"--data-dir=a=b"}, DataDir("a=b"), ""},           // only the first '=' splits
      {{"--data-dir", "--help"}, DataDir("--help"), ""},  // a value may look like an option
      {{"--data-dir", "one", "--data-dir", "two"}, DataDir("two"), ""},  // the later wins
      {{"--version", "--"}, Version(), ""},

      {{"--bogus"}, {}, "unknown option '--bogus'"},
      {{"--bogus=1"}, {}, "unknown option '--bogus'"},
      {{"--help", "--bogus"}, {}, "unknown option '--bogus'"},  // an error outranks --help
      {{"-x"}, {}, "unknown option '-x'"},
      {{"-hV"}, {}, "unknown option '-hV'"},
      {{"--hel"}, {}, "unknown option '--hel'"},  // no abbreviations
      {{"---help"}, {}, "unknown option '---help'"},
      {{"game.sav"}, {}, "unexpected argument 'game.sav'"},
      {{"-"}, {}, "unexpected argument '-'"},
      {{"--", "--help"}, {}, "unexpected argument '--help'"},
      {{"--help=yes"}, {}, "option '--help' takes no value"},
      {{"--data-dir"}, {}, "option '--data-dir' needs a DIR"},
      {{"--data-dir="}, {}, "option '--data-dir' needs a DIR, not an empty one"},
      {{"--data-dir", ""}, {}, "option '--data-dir' needs a DIR, not an empty one"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Brackets keep argument boundaries and empty arguments visible in a failure: {"--data-dir",
    // ""} shows as [--data-dir][].
    for (const std::string& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.error, c.error);
    // After an expected error the options are left unchecked, so these rows promise nothing about
    // what the parser had already filled in.
    if (!c.error.empty()) continue;
    EXPECT_EQ(parsed.options.help, c.expected.help);
    EXPECT_EQ(parsed.options.version, c.expected.version);
    EXPECT_EQ(parsed.options.data_dir, c.expected.data_dir);
  }
}

// What the program would do with a command line; an exit_code of nullopt means nothing was
// answered and the start goes on.
struct Answer {
  std::optional<int> exit_code;
  std::string out, err;
};

// Runs the parser and the answer together, with string streams as the two outputs, so a test can
// also demand that one of them stayed empty.
Answer AnswerFor(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Answer a;
  a.exit_code = AnswerCommandLine(ParseCommandLine(args), out, err);
  a.out = out.str();
  a.err = err.str();
  return a;
}

TEST(CommandLine, AnswersHelpVersionAndErrorsBeforeTheGameStarts) {
  const Answer help = AnswerFor({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out, HelpText());
  EXPECT_EQ(help.err, "");

  const Answer version = AnswerFor({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, std::string("vendral ") + VendralVersion() + "\n");
  EXPECT_EQ(version.err, "");

  // --version comes first here, so the help wins by rank and not by position.
  const Answer both = AnswerFor({"--version", "--help"});
  EXPECT_EQ(both.out, HelpText());  // the help mentions everything

  const Answer wrong = AnswerFor({"--frobnicate"});
  EXPECT_EQ(wrong.exit_code, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err,
            "vendral: unknown option '--frobnicate' (vendral --help lists the options)\n");

  const Answer play = AnswerFor({"--data-dir", "/somewhere"});
  EXPECT_EQ(play.exit_code, std::nullopt);
  // The joined text is empty only if both outputs are.
  EXPECT_EQ(play.out + play.err, "");
}

TEST(CommandLine, HelpListsEveryOptionOnALineOfItsOwn) {
  const std::string help = HelpText();
  EXPECT_TRUE(help.starts_with("Usage: vendral [OPTION]...\n"));
  // The loop runs over the option table itself, so an option added there is checked without
  // touching this test.
  for (const OptionSpec& spec : Options()) {
    std::string head = std::string("--") + spec.name;
    if (spec.argument) head += std::string(" ") + spec.argument;
    SCOPED_TRACE(head);
    // The trailing space keeps an option from matching a longer one that begins with the same
    // letters.
    const size_t at = help.find(head + " ");
    ASSERT_NE(at, std::string::npos);
    // On the very first line rfind finds no newline and returns npos; adding 1 wraps that to 0,
    // the start of the text.
    const size_t line_start = help.rfind('\n', at) + 1;
    const std::string line = help.substr(line_start, help.find('\n', at) - line_start);
    EXPECT_NE(line.find(spec.description), std::string::npos);
    if (spec.short_name) {
      EXPECT_NE(line.find(std::string("-") + spec.short_name + ","), std::string::npos);
    }
  }
  // Descriptions start in one column.
  std::istringstream lines(help);
  std::string line;
  size_t column = std::string::npos;
  while (std::getline(lines, line)) {
    if (!line.starts_with("  -")) continue;
    // The search starts at 2 to skip the indent, so the first double space found ends the option's
    // names: in "  -h, --help  Text" gap is 12 and start is 14. Names and arguments must therefore
    // hold only single spaces.
    const size_t gap = line.find("  ", 2);
    ASSERT_NE(gap, std::string::npos) << line;
    const size_t start = line.find_first_not_of(' ', gap);
    // npos stands for "not set yet": the first option line fixes the column the later ones must
    // match.
    if (column == std::string::npos) column = start;
    EXPECT_EQ(start, column) << line;
  }
}

}  // namespace
