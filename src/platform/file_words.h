#pragma once

#include <filesystem>
#include <string>
#include <vector>

class UserFileError;

// Why a file of the player's cannot be read or written, in the player's
// words and language ("der Datenträger ist voll"); the exact cause goes to
// stderr.
// `where` is the file or folder at fault, `writing` whether it was being
// written.
std::string PlayersCause(int error, const std::filesystem::path& where, bool writing);
std::string PlayersCause(const UserFileError& e, bool writing);

// What the game has to tell the player about their files, once per run
// each: queued here, from any part of the game, and shown by the notices
// along the bottom wall, which take them with TakeToBeTold().
void TellOnce(const std::string& text);
// The texts told since the last call, oldest first.
std::vector<std::string> TakeToBeTold();
// Every text told so far in this run, oldest first.
std::vector<std::string> ToldSoFar();
// A fresh start (tests): forgets what was told.
void ForgetTold();
