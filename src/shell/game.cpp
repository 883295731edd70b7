#include "shell/game.h"

int RunGame(const std::string&) { return 0; }
