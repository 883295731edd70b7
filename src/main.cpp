#include <iostream>

#include "platform/process.h"
#include "shell/command_line.h"
#include "shell/game.h"

int main(int argc, char** argv) {
  StartMessages();
  const ParsedCommandLine parsed = ParseCommandLine(ProgramArguments(argc, argv));
  if (const std::optional<int> exit_code = AnswerCommandLine(parsed, std::cout, std::cerr))
    return FinishMessages(*exit_code);
  return FinishMessages(RunGame(argc > 0 ? argv[0] : "", parsed.options));
}
