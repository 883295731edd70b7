#pragma once

// After M, "Ton aus" or "Ton an" shows for a moment at the top right of the
// window, beside the titles, and fades out.
void DrawMuteNotice();
// Whether the notice is on screen in this frame.
bool MuteNoticeShowing();
