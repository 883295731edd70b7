/*
 * Passes fullscreen and language requests to the page's JavaScript, with each bool crossing as 0
 * or 1.
 */
#include <emscripten.h>

#include "platform/browser_page.h"

EM_JS(int, JsPageFullscreen, (), { return Module.vendral.fullscreen() ? 1 : 0; });
EM_JS(void, JsSetPageFullscreen, (int on), { Module.vendral.setFullscreen(!!on); });

// A page without a vendralPage.language hook is left as it is, without an error.
EM_JS(void, JsSetPageLanguage, (int english), {
  if (Module.vendralPage && Module.vendralPage.language)
    Module.vendralPage.language(english ? 'en' : 'de');
});

bool PageFullscreen() { return JsPageFullscreen() != 0; }

void SetPageFullscreen(bool on) { JsSetPageFullscreen(on ? 1 : 0); }

void SetPageLanguage(bool english) { JsSetPageLanguage(english ? 1 : 0); }
