/*
 * Starts the game unless the command line alone settles the exit code.
 */
#include <iostream>

#include "shell/app/command_line.h"
#include "shell/app/main_loop.h"

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(ArgumentsOf(argc, argv));
  // Tests presence, not value: exit code 0 returns too.
  if (const std::optional<int> exit_code = AnswerCommandLine(parsed, std::cout, std::cerr))
    return *exit_code;
  return RunGame(argc > 0 ? argv[0] : "", parsed.options);
}
