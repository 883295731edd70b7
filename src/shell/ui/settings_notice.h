#pragma once

#include <string>

// What the game has to tell the player about their settings file (set
// aside, cannot be kept), once each, in the player's language: shown along
// the bottom wall for a few seconds, one after the other. What the rest of the game tells
// about the player's files (TellOnce) shows here too.
void PostSettingsNotice(const std::string& text);
bool SettingsNoticeShowing();
void DrawSettingsNotice();
// Forgets every notice (a fresh start).
void ClearSettingsNotices();
