#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the program asks of the operating system about itself: its
// arguments, its environment, its file, the local time, and where its
// messages go.

// The command line's arguments after the program's name, in UTF-8 (on
// Windows read wide from the system, not through the code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The environment variable `name`, in UTF-8 (on Windows read wide from the
// system, not through the code page, so a folder named "Jürgen Дмитрий"
// comes through whole); nothing when it is not set.
std::optional<std::string> EnvironmentVariable(const char* name);

// The running program's file; `argv0` is the fallback where the system
// cannot tell.
std::filesystem::path ProgramFile(const std::string& argv0);

// `t` in the local time zone, into `local`; false when the system cannot
// tell it.
bool LocalTime(std::time_t t, std::tm& local);

// Called first and last in main. On Windows the game is a window program
// without a console: from the start, what it writes to stderr also goes to
// vendral.log in the player's folder, and a run that ends with a non-zero
// status and no console to read shows those messages in a message box.
// Elsewhere they do nothing.
void StartMessages();
int FinishMessages(int exit_code);
