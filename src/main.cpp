#include "shell/app/main_loop.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
