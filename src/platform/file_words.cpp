/*
 * Turns file errors into sentences for the player and queues texts to be shown. An error number
 * picks the sentence; a UserFileError ends in the same choice unless its kind already decides. Two
 * lists share the queueing: told remembers the texts for the whole run, to_be_told holds those not
 * yet collected.
 */
#include "platform/file_words.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/language.h"
#include "platform/user_files.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> told;
std::vector<std::string> to_be_told;
}  // namespace

std::string PlayersCause(int error, const fs::path& where, bool writing) {
  const std::string at = Utf8Of(where);
  switch (error) {
    // No error number: an empty path then means there is no folder to name.
    case 0:
      return at.empty() ? Tr("kein Ordner für sie") : Format(Tr("{1} ist nicht lesbar"), {at});
    case EACCES:
    case EPERM:
      if (!writing) return Format(Tr("keine Leserechte für {1}"), {at});
      return Format(Tr("keine Schreibrechte in {1}"), {at});
    case EROFS:
      return Format(Tr("{1} ist schreibgeschützt"), {at});
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return Tr("der Datenträger ist voll");
    case EFBIG:
      return writing ? Tr("die Datei wird zu groß") : Format(Tr("{1} ist zu groß"), {at});
    case ENOTDIR:
    case EEXIST:
      return Format(Tr("wo der Ordner {1} sein sollte, liegt eine Datei"), {at});
    case EISDIR:
      return Format(Tr("{1} ist ein Ordner, keine Datei"), {at});
    case ENOENT:
      return Format(Tr("{1} fehlt"), {at});
    case EIO:
      return Tr("der Datenträger meldet einen Fehler");
    case ENAMETOOLONG:
      return Format(Tr("der Name {1} ist zu lang"), {at});
#ifdef ELOOP
    case ELOOP:
      return Format(Tr("{1} verweist im Kreis"), {at});
#endif
    case EMFILE:
    case ENFILE:
      return Tr("zu viele Dateien sind offen");
    default:
      return Format(Tr("das System verweigert es (Fehler {1})"), {std::to_string(error)});
  }
}

std::string PlayersCause(const UserFileError& e, bool writing) {
  switch (e.Kind()) {
    case UserFileError::Problem::kNotAFile:
      // This kind covers folders too; EISDIR selects the more exact sentence for them.
      return e.Error() == EISDIR
                 ? PlayersCause(EISDIR, e.Where(), writing)
                 : Format(Tr("{1} ist keine gewöhnliche Datei"), {Utf8Of(e.Where())});
    case UserFileError::Problem::kTooLarge:
      return Format(Tr("{1} ist zu groß"), {Utf8Of(e.Where())});
    case UserFileError::Problem::kSystem:
      break;
  }
  return PlayersCause(e.Error(), e.Where(), writing);
}

void TellOnce(const std::string& text) {
  // Whole texts are compared, so the same cause at another path is told again.
  if (text.empty() || std::find(told.begin(), told.end(), text) != told.end()) return;
  told.push_back(text);
  to_be_told.push_back(text);
}

// The exchange empties only the queue; told still holds the texts, so a collected one is not
// queued twice.
std::vector<std::string> TakeToBeTold() { return std::exchange(to_be_told, {}); }

std::vector<std::string> ToldSoFar() { return told; }

void ForgetTold() {
  told.clear();
  to_be_told.clear();
}
