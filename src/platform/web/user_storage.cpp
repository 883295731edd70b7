/*
 * Forwards saves, the storage notice and downloads to the page's JavaScript, keeping no state on
 * this side.
 */
#include "platform/user_storage.h"

#include <emscripten.h>

#include "platform/language.h"

// The page's side of these (vendral.storage, vendral.download) is in pre.js.

EM_JS(void, JsKeepUserFiles, (), { Module.vendral.storage.keep(); });

EM_JS(int, JsTakeStorageNotice, (), { return Module.vendral.storage.takeNotice() ? 1 : 0; });

// The path arrives as an address in the program's memory; UTF8ToString makes a JavaScript string
// of it.
EM_JS(void, JsDownload, (const char* path), { Module.vendral.download(UTF8ToString(path)); });

void KeepUserFiles() { JsKeepUserFiles(); }

// The page answers only yes or no; the wording is chosen here, through Tr.
std::string TakeUserStorageNotice() {
  if (!JsTakeStorageNotice()) return {};
  return Tr(
      "Dieser Browser speichert nichts: Einstellungen, Bestzeiten und Aufzeichnungen gehen beim "
      "Schließen der Seite verloren.");
}

void OfferDownload(const std::filesystem::path& file) { JsDownload(file.c_str()); }
