#include "platform/user_files.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/process.h"
#include "platform/user_files_system.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

std::optional<std::string> ReadUserFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    if (ec) throw UserFileError(Utf8Of(file) + ": " + ec.message());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UserFileError(Utf8Of(file) + ": cannot be opened: " + std::strerror(errno), errno);
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) throw UserFileError(Utf8Of(file) + ": cannot be read: " + std::strerror(errno), errno);
  return std::move(out).str();
}

fs::path SetAsideUserFile(const fs::path& file) {
  const std::tm local = LocalTime(std::time(nullptr));
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  const fs::path stem = file.stem(), ext = file.extension();
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::string name = std::string(".") + date;
    if (n > 1) name += "-" + std::to_string(n);
    fs::path aside = file.parent_path() / stem;
    aside += name;
    aside += ext;
    if (fs::exists(aside, ec)) continue;
    if (MoveAsideWithoutReplacing(file, aside)) return aside;
  }
  throw UserFileError(Utf8Of(file) + ": cannot be set aside: too many files of the same day");
}
