#pragma once

#include <filesystem>
#include <string>
#include <vector>

class UserFileError;

// Why a file of the player's cannot be read or written, in German words for
// the player ("der Datenträger ist voll"); the exact cause goes to stderr.
// `where` is the file or folder at fault, `writing` whether it was being
// written.
std::string GermanCause(int error, const std::filesystem::path& where, bool writing);
std::string GermanCause(const UserFileError& e, bool writing);

// Tells the player once per run, on screen: the same text posted again is
// dropped.
void TellOnce(const std::string& text);
// What was told so far, oldest first.
std::vector<std::string> ToldSoFar();
// A fresh start (tests): forgets what was told, and the notices on show.
void ForgetTold();
