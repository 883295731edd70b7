#include "platform/user_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// The page's side of these (vendral.storage, vendral.download) is in pre.js.

EM_JS(void, JsKeepUserFiles, (), { Module.vendral.storage.keep(); });

EM_JS(char*, JsTakeStorageNotice, (), {
  const text = Module.vendral.storage.takeNotice();
  return text ? allocateUTF8(text) : 0;
});

EM_JS(void, JsDownload, (const char* path), { Module.vendral.download(UTF8ToString(path)); });

void KeepUserFiles() { JsKeepUserFiles(); }

std::string TakeUserStorageNotice() {
  const std::unique_ptr<char, decltype(&std::free)> text(JsTakeStorageNotice(), &std::free);
  return text ? std::string(text.get()) : std::string();
}

void OfferDownload(const std::filesystem::path& file) { JsDownload(file.c_str()); }
