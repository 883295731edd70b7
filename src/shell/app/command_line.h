#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What the command line asks of the game.
struct CommandLine {
  bool help = false;
  bool version = false;
  std::string data_dir;       // --data-dir: a folder tried before every other
  std::string verify_replay;  // --verify-replay: check a replay headless
  std::string replay;         // --replay: watch a replay
  bool verbose = false;       // --verbose: what the window and the sound met, on stderr
};

// One option the game knows. A switch sets `flag`; an option with an
// `argument` (its name in the help, e.g. "FILE") stores it in `value`, given
// as `--name VALUE` or `--name=VALUE` (the short form only as `-x VALUE`).
struct OptionSpec {
  const char* name;      // without the dashes
  char short_name;       // 0 when there is none
  const char* argument;  // nullptr for a switch
  const char* description;
  bool CommandLine::*flag = nullptr;
  std::string CommandLine::*value = nullptr;
};

// Every option, in the order the help lists them.
std::span<const OptionSpec> Options();

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // one line naming what is wrong; empty when all is well
};

// Reads the arguments after the program's name. A later value replaces an
// earlier one; "--" ends the options (nothing may follow it: the game takes
// no file names).
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   std::span<const OptionSpec> table = Options());

std::string HelpText(std::span<const OptionSpec> table = Options());
std::string VersionText();

// Answers what needs no game: the help or the version on `out` (exit code 0),
// an error as one line on `err` (exit code 2). Returns nothing when the game
// should start.
std::optional<int> AnswerCommandLine(const ParsedCommandLine& parsed, std::ostream& out,
                                     std::ostream& err);

std::vector<std::string> ArgumentsOf(int argc, char** argv);
