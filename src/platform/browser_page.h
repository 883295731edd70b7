#pragma once

// The page around the game's canvas in the browser (web/page.html),
// implemented in web/page.cpp.

// Whether the page shows the game fullscreen.
bool PageFullscreen();
// Asks the browser to show the game fullscreen or in the page; the browser
// grants it only shortly after the player pressed a key or a button.
void SetPageFullscreen(bool on);
// The page's own words (the fullscreen button, what it says when the game
// has ended) follow the game's language.
void SetPageLanguage(bool english);
