/*
 * The screen of running play: it adds nothing to the picture but the pause sign, and always lets
 * the program continue.
 */
#include "shell/play_screen.h"

#include "core/world.h"
#include "shell/pause.h"

namespace {

class PlayScreen : public Screen {
public:
  FrameResult Show(const FrameInput&, Screens&) override {
    if (pause_state != kRunning) DrawPauseSign();
    return FrameResult::kContinue;
  }
};

}  // namespace

std::unique_ptr<Screen> MakePlayScreen() { return std::make_unique<PlayScreen>(); }
