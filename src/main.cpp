#include "shell/game.h"

int main(int argc, char** argv) { return RunGame(argc > 0 ? argv[0] : ""); }
