/*
 * Answers process queries through the C library and /proc, keeping no state between calls.
 */
#include <cstdlib>

#include "platform/process.h"

namespace fs = std::filesystem;

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing yields an empty string, not nullopt.
  if (!value) return std::nullopt;
  return value;
}

fs::path ProgramFile(const std::string& argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Resolves against the current directory, so an earlier directory change alters a relative
  // argv0's result.
  if (ec) exe = fs::absolute(argv0, ec);
  return exe;
}

bool LocalTime(std::time_t t, std::tm& local) { return localtime_r(&t, &local) != nullptr; }

void StartMessages() {}
int FinishMessages(int exit_code) { return exit_code; }
