#include "platform/file_words.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/user_files.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> told;
std::vector<std::string> to_be_told;
}  // namespace

std::string GermanCause(int error, const fs::path& where, bool writing) {
  const std::string at = where.string();
  switch (error) {
    case 0:
      return at.empty() ? "kein Ordner für sie" : at + " ist nicht lesbar";
    case EACCES:
    case EPERM:
      if (!writing) return "keine Leserechte für " + at;
      return "keine Schreibrechte in " + at;
    case EROFS:
      return at + " ist schreibgeschützt";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return "der Datenträger ist voll";
    case EFBIG:
      return writing ? "die Datei wird zu groß" : at + " ist zu groß";
    case ENOTDIR:
    case EEXIST:
      return "wo der Ordner " + at + " sein sollte, liegt eine Datei";
    case EISDIR:
      return at + " ist ein Ordner, keine Datei";
    case ENOENT:
      return at + " fehlt";
    case EIO:
      return "der Datenträger meldet einen Fehler";
    case ENAMETOOLONG:
      return "der Name " + at + " ist zu lang";
#ifdef ELOOP
    case ELOOP:
      return at + " verweist im Kreis";
#endif
    case EMFILE:
    case ENFILE:
      return "zu viele Dateien sind offen";
    default:
      return "das System verweigert es (Fehler " + std::to_string(error) + ")";
  }
}

std::string GermanCause(const UserFileError& e, bool writing) {
  switch (e.Kind()) {
    case UserFileError::Problem::kNotAFile:
      return e.Error() == EISDIR ? GermanCause(EISDIR, e.Where(), writing)
                                 : e.Where().string() + " ist keine gewöhnliche Datei";
    case UserFileError::Problem::kTooLarge:
      return e.Where().string() + " ist zu groß";
    case UserFileError::Problem::kSystem:
      break;
  }
  return GermanCause(e.Error(), e.Where(), writing);
}

void TellOnce(const std::string& text) {
  if (text.empty() || std::find(told.begin(), told.end(), text) != told.end()) return;
  told.push_back(text);
  to_be_told.push_back(text);
}

std::vector<std::string> TakeToBeTold() { return std::exchange(to_be_told, {}); }

std::vector<std::string> ToldSoFar() { return told; }

void ForgetTold() {
  told.clear();
  to_be_told.clear();
}
