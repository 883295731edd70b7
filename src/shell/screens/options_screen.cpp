/*
 * Runs the options as one screen with five pages: a top page that leads to sound, display,
 * controls and assists. A frame goes in order through the pointer's highlight, sideways steps, the
 * page with its buttons, and last the presses that lead back. The pages write straight into
 * settings() and bindings(), with no step to confirm. Drawing and key movement share page_ and
 * focus_, where focus_ is a row on the button pages but a table cell or lower button on the
 * controls page. There a BindPrompt waits for a new key, and SetListeningForBinding has to follow
 * its start and end.
 */
#include "shell/screens/options_screen.h"

#include <algorithm>
#include <string>

#include "core/assets.h"
#include "core/sound.h"
#include "core/tables.h"
#include "core/world.h"
#include "platform/graphics.h"
#include "platform/input_names.h"
#include "platform/language.h"
#include "shell/input/bindings.h"
#include "shell/profile/settings.h"
#include "shell/ui/font.h"
#include "shell/ui/menu.h"

namespace {

// The order matters: DrawPanel picks its title by this value, and Back takes the value less one as
// the top page's row, so kSound to kAssists must follow the order of the top page's buttons.
enum Page { kTop, kSound, kDisplay, kControls, kAssists };

// The buttons of the pages that have them, top to bottom.
constexpr int kRowY[] = {160, 256, 352, 448, 544};
// The top page has a row more (the language, above "Zurück"), so its rows
// stand a little closer, all of them above the HUD.
constexpr int kTopRowY[] = {120, 208, 296, 384, 472, 560};
constexpr int kLanguageRow = 4, kTopBackRow = 5;
// The languages by Settings::language, each named in its own words.
constexpr const char* kLanguageNames[] = {N_("Deutsch"), N_("English")};

// The controls page: one row per action, a cell per slot.
constexpr int kTableTop = 100, kRowHeight = 23;
constexpr int kLabelX = 120;
constexpr int kCellX[kSlots] = {500, 676, 852};  // centres
constexpr int kCellW = 168, kCellH = 22;
// On the controls page focus_ counts the cells row by row, as action * kSlots + slot; the two
// buttons below take the next two numbers.
constexpr int kCells = kActionCount * kSlots;
constexpr int kResetFocus = kCells, kBackFocus = kCells + 1;
constexpr int kControlsButtonsY = 598;
// The status line's place follows from the number of actions. A new action moves it down towards
// the buttons, which stay at kControlsButtonsY.
constexpr int kStatusY = kTableTop + kActionCount * kRowHeight + 8;

std::string OnOff(bool on) { return on ? Tr("an") : Tr("aus"); }

std::string Percent(int value) { return std::to_string(value) + " %"; }

// A volume one step up or down, or (clicked) up with a wrap back to 0.
int Step(int volume, int steps) { return std::clamp(volume + 10 * steps, 0, 100); }
// The last step is cut at 100, so 95 goes to 100 first and only the next press wraps to 0.
int StepAround(int volume) { return volume >= 100 ? 0 : std::min(volume + 10, 100); }

void ApplyVolumes() { SetVolumes(settings().effects_volume, settings().ambience_volume); }

// The left and top edges belong to the box, the right and bottom ones do not, so boxes side by
// side never both hold the pointer.
bool MouseIn(float x, float y, float w, float h) {
  return x <= ui_pointer.x && ui_pointer.x < x + w && y <= ui_pointer.y && ui_pointer.y < y + h;
}

// A half-wide button: the button image's two ends, 248 pixels in all.
int HalfButton(const std::string& text, int cx, int cy, bool focused) {
  Graphics& g = gfx();
  g.SetBlend(kBlendAlpha);
  g.SetAlpha(1.0f);
  g.SetColor(255, 255, 255);
  const float left = static_cast<float>(cx - 124), top = static_cast<float>(cy - 32);
  g.DrawImageRect(*img_button, left, top, 124, 64, 0, 0, 124, 64, 0, 0, 0);
  // The right half is taken from x 388 to 512 of the image, leaving out the middle so that the
  // ends are not squeezed.
  g.DrawImageRect(*img_button, left + 124, top, 124, 64, 388, 0, 124, 64, 0, 0, 0);
  const bool over = MouseIn(left, top, 248, 64);
  // The result counts presses: the pointer's clicks here, and the keys' or pad's hits added below
  // when the button has the highlight.
  int result = over ? ui_pointer.clicks : 0;
  if (focused) {
    g.SetBlend(kBlendLight);
    g.SetColor(static_cast<float>(color_cursor[0]), static_cast<float>(color_cursor[1]),
               static_cast<float>(color_cursor[2]));
    g.SetAlpha(0.12f);
    g.DrawRect(left + 6, top + 4, 236, 56);
    // Back to normal blending and full alpha, or the label would be drawn with the faint light of
    // the highlight.
    g.SetBlend(kBlendAlpha);
    g.SetAlpha(1.0f);
    result += menu_focus_hit;
  }
  g.SetColor(255, 255, over || focused ? 255 : 0);
  font_256->Draw(text, cx, cy, 1, 1);
  if (result) PlaySound(Sfx::kButton);
  return result;
}

class OptionsScreen : public Screen {
public:
  // The screen can go while a prompt still waits; listening must not outlast it.
  ~OptionsScreen() override {
    if (prompt_.Waiting()) SetListeningForBinding(false);
  }

  void Show(const UiInput& in, Screens& screens) override {
    DrawPanel();
    // The pointer comes before the sideways keys, so a step in the same frame acts on the row the
    // mouse has just moved to. Without mouse movement a resting pointer does not pull the
    // highlight back from the keys.
    if (in.mouse_used) FollowPointer();
    const bool keys = menu_focus_shown != 0;
    if (keys && in.menu_sides) Sideways(in.menu_sides);
    switch (page_) {
      case kTop:
        ShowTop(screens);
        break;
      case kSound:
        ShowSound();
        break;
      case kDisplay:
        ShowDisplay();
        break;
      case kControls:
        ShowControls(in);
        break;
      case kAssists:
        ShowAssists();
        break;
    }
    // Each press one step back, however many came in this frame.
    if (!prompt_.Waiting()) {
      // closing_ ends the loop once the screen has popped itself, here or through the button on
      // the top page; a further Pop would hit the screen below. Two presses on a sub-page go to
      // the top page and then out. While a prompt waits, these presses do not lead back.
      for (int i = 0; i < in.escape_hits + in.back_hits && !closing_; ++i) Back(screens);
    }
  }

  void MoveFocus(int steps) override {
    if (prompt_.Waiting()) return;
    if (page_ != kControls) {
      const int n = Buttons();
      // The second % n brings a negative remainder back into range: with 5 buttons, one step up
      // from 0 gives -1, then 4.
      focus_ = ((focus_ + steps) % n + n) % n;
      return;
    }
    // Down the table a row at a time, then the two buttons below it.
    for (int i = 0; i < std::abs(steps); ++i) focus_ = ControlsStep(focus_, steps > 0 ? 1 : -1);
  }

  // A waiting prompt counts down in the status line, so the picture changes without any input.
  bool Still() const override { return !prompt_.Waiting(); }

  std::string StillKey() const override {
    const Settings& s = settings();
    // A Settings with default values but the current bindings lets SettingsText write the bindings
    // as text; the other settings shown are added one by one. A new option on these pages needs
    // its value in this key too.
    Settings keys;
    keys.bindings = bindings();
    return std::to_string(page_) + "/" + std::to_string(focus_) + "/" + status_ + "/" +
           std::to_string(s.effects_volume) + "/" + std::to_string(s.ambience_volume) + "/" +
           OnOff(s.mute) + OnOff(s.fullscreen) + OnOff(s.overlay) + "/" +
           std::to_string(s.assist_wear_off_s) + OnOff(s.assist_items) +
           std::to_string(s.assist_speed) + OnOff(s.assist_pillars) + OnOff(s.hints) + "/" +
           std::to_string(s.language) + "/" + SettingsText(keys);
  }

private:
  int RowY(int row) const { return page_ == kTop ? kTopRowY[row] : kRowY[row]; }

  // Must match the buttons each page draws, since the highlight wraps by this number and
  // FollowPointer tests as many rows.
  int Buttons() const {
    switch (page_) {
      case kTop:
        return 6;
      case kSound:
      case kDisplay:
      case kAssists:
        return 5;
      default:
        return 4;
    }
  }

  // One row up or down is kSlots cells. With three slots, cell 4 goes up to 1 in the same column,
  // and from there past the top to the back button. Down from the back button leads to the top
  // row, in the column that focus % kSlots gives: kCells + 1 leaves 1, the middle one. Up from the
  // reset button leads to the first cell of the last row.
  static int ControlsStep(int focus, int dir) {
    if (focus < kCells) {
      const int next = focus + dir * kSlots;
      if (next >= kCells) return kResetFocus;
      if (next < 0) return kBackFocus;
      return next;
    }
    if (dir > 0) return focus == kResetFocus ? kBackFocus : focus % kSlots;
    return focus == kBackFocus ? kResetFocus : kCells - kSlots;
  }

  bool Focused(int i) const { return menu_focus_shown && focus_ == i; }

  // The highlight goes where the pointer moves, so the keys carry on from
  // the row (or slot) the mouse last pointed at.
  void FollowPointer() {
    // The highlight stays on the waiting cell while the mouse moves.
    if (prompt_.Waiting()) return;
    if (page_ == kControls) {
      // A pointer between the cells or over the lower buttons leaves focus_ as it was.
      for (int a = 0; a < kActionCount; ++a)
        for (int slot = 0; slot < kSlots; ++slot)
          if (MouseIn(static_cast<float>(kCellX[slot] - kCellW / 2),
                      static_cast<float>(kTableTop + a * kRowHeight - kCellH / 2), kCellW, kCellH))
            focus_ = a * kSlots + slot;
      return;
    }
    for (int row = 0; row < Buttons(); ++row)
      if (MouseIn(256, static_cast<float>(RowY(row) - 32), 512, 64)) focus_ = row;
  }

  // The highlight starts at the first row and an old status message goes, since both belong to the
  // page being left.
  void Open(Page page) {
    page_ = page;
    focus_ = 0;
    status_.clear();
  }

  void Back(Screens& screens) {
    if (page_ == kTop) {
      screens.Pop();
      closing_ = true;
      return;
    }
    // Read before Open resets page_ and focus_. From kControls, which is 3, the highlight returns
    // to row 2, the button that opened it.
    const int came_from = page_ - 1;
    Open(kTop);
    focus_ = came_from;
  }

  // Left and right: the volumes step, the table moves between its columns.
  void Sideways(int sides) {
    Settings& s = settings();
    if (page_ == kSound && (focus_ == 0 || focus_ == 1)) {
      // A reference to the chosen setting, so the step is stored directly; ApplyVolumes then hands
      // both volumes to the sound.
      int& volume = focus_ == 0 ? s.effects_volume : s.ambience_volume;
      volume = Step(volume, sides);
      ApplyVolumes();
    } else if (page_ == kControls && !prompt_.Waiting()) {
      if (focus_ < kCells) {
        // The column stops at the table's edges instead of running into the next row.
        const int row = focus_ / kSlots, col = std::clamp(focus_ % kSlots + sides, 0, kSlots - 1);
        focus_ = row * kSlots + col;
      } else {
        // With only two buttons, either direction leads to the other one.
        focus_ = focus_ == kResetFocus ? kBackFocus : kResetFocus;
      }
    }
  }

  void DrawPanel() {
    static constexpr const char* kTitles[] = {N_("Optionen"), N_("Optionen: Ton"),
                                              N_("Optionen: Anzeige"), N_("Optionen: Steuerung"),
                                              N_("Optionen: Hilfen")};
    DrawDarkPanel(Tr(kTitles[page_]), 52, 0.78f);
  }

  void ShowTop(Screens& screens) {
    if (MenuButton(Tr("Ton"), 512, kTopRowY[0], Focused(0))) Open(kSound);
    if (MenuButton(Tr("Anzeige"), 512, kTopRowY[1], Focused(1))) Open(kDisplay);
    if (MenuButton(Tr("Steuerung"), 512, kTopRowY[2], Focused(2))) Open(kControls);
    if (MenuButton(Tr("Hilfen"), 512, kTopRowY[3], Focused(3))) Open(kAssists);
    // Takes effect at once: the page is drawn in the new language from the
    // next frame on.
    Settings& s = settings();
    // Any stored value but 1 counts as German, so the switch below always lands on 0 or 1.
    const int language = s.language == 1 ? 1 : 0;
    if (MenuButton(Format(Tr("Sprache: {1}"), {Tr(kLanguageNames[language])}), 512,
                   kTopRowY[kLanguageRow], Focused(kLanguageRow))) {
      s.language = 1 - language;
      SetLanguage(s.language == 1 ? Language::kEnglish : Language::kGerman);
    }
    if (MenuButton(Tr("Zurück"), 512, kTopRowY[kTopBackRow], Focused(kTopBackRow))) {
      screens.Pop();
      // Show still looks at the presses back after this page; the flag keeps it from popping a
      // second time.
      closing_ = true;
    }
  }

  void ShowSound() {
    Settings& s = settings();
    if (MenuButton(Format(Tr("-   Effekte: {1}   +"), {Percent(s.effects_volume)}), 512, kRowY[0],
                   Focused(0))) {
      // The button reports that it was pressed but not where; Clicked works out the direction from
      // the pointer.
      s.effects_volume = Clicked(s.effects_volume, kRowY[0]);
      ApplyVolumes();
    }
    if (MenuButton(Format(Tr("-   Umgebung: {1}   +"), {Percent(s.ambience_volume)}), 512, kRowY[1],
                   Focused(1))) {
      s.ambience_volume = Clicked(s.ambience_volume, kRowY[1]);
      ApplyVolumes();
    }
    if (MenuButton(Format(Tr("Ton: {1}"), {OnOff(!s.mute)}), 512, kRowY[2], Focused(2)))
      SetMuteChoice(!s.mute);
    if (MenuButton(Tr("Standardwerte"), 512, kRowY[3], Focused(3))) {
      s.effects_volume = s.ambience_volume = 100;
      ApplyVolumes();
      SetMuteChoice(false);
    }
    if (MenuButton(Tr("Zurück"), 512, kRowY[4], Focused(4))) Open(kTop);
    Hint(Tr("Linke Hälfte leiser, rechte lauter; Pfeiltasten: in Schritten von 10 %"));
  }

  // A click on a volume's left half turns it down a step, on its right half
  // up; Enter or the pad's A (no click) steps up and wraps back to 0.
  static int Clicked(int volume, int cy) {
    // At 50, a click at x 300 gives 40 and one at x 600 gives 60. Enter at 100 gives 0, while a
    // click on the right half stays at 100.
    if (!ui_pointer.clicks || !MouseIn(256, static_cast<float>(cy - 32), 512, 64))
      return StepAround(volume);
    return Step(volume, ui_pointer.x < 512 ? -1 : 1);
  }

  void ShowDisplay() {
    Settings& s = settings();
    if (MenuButton(Format(Tr("Vollbild: {1}"), {OnOff(s.fullscreen)}), 512, kRowY[0], Focused(0)))
      s.fullscreen = !s.fullscreen;
    if (MenuButton(Format(Tr("Bildzeit-Anzeige: {1}"), {OnOff(s.overlay)}), 512, kRowY[1],
                   Focused(1)))
      s.overlay = !s.overlay;
    if (MenuButton(Format(Tr("Hinweise im Spiel: {1}"), {OnOff(s.hints)}), 512, kRowY[2],
                   Focused(2))) {
      s.hints = !s.hints;
      // Switched on again, they show from the start.
      if (s.hints) s.hints_shown = 0;
    }
    if (MenuButton(Tr("Standardwerte"), 512, kRowY[3], Focused(3))) {
      s.fullscreen = false;
      s.overlay = false;
      s.hints = true;
    }
    if (MenuButton(Tr("Zurück"), 512, kRowY[4], Focused(4))) Open(kTop);
  }

  // Each assist a button that steps through its choices; all off is the
  // game as it was made.
  void ShowAssists() {
    Settings& s = settings();
    // 0 seconds stands for off, and is shown in the same word as the other switches.
    const std::string wear = s.assist_wear_off_s
                                 ? Format(Tr("nach {1} s"), {std::to_string(s.assist_wear_off_s)})
                                 : OnOff(false);
    if (MenuButton(Format(Tr("Zustände enden: {1}"), {wear}), 512, kRowY[0], Focused(0)))
      s.assist_wear_off_s = NextOf(kWearOffChoices, s.assist_wear_off_s);
    if (MenuButton(Format(Tr("Gegenstände ohne Energie: {1}"), {OnOff(s.assist_items)}), 512,
                   kRowY[1], Focused(1)))
      s.assist_items = !s.assist_items;
    if (MenuButton(Format(Tr("Tempo: {1}"), {Percent(s.assist_speed)}), 512, kRowY[2], Focused(2)))
      s.assist_speed = NextOf(kSpeedChoices, s.assist_speed);
    if (MenuButton(Format(Tr("Säulen halten Geschosse auf: {1}"), {OnOff(s.assist_pillars)}), 512,
                   kRowY[3], Focused(3)))
      s.assist_pillars = !s.assist_pillars;
    if (MenuButton(Tr("Zurück"), 512, kRowY[4], Focused(4))) Open(kTop);
    Hint(ChosenAssists(s).Any() ? Tr("Bestzeiten mit Hilfen stehen in eigenen Tabellen.")
                                : Tr("Alle Hilfen aus: das Spiel, wie es gedacht ist."));
  }

  template <std::size_t N>
  static int NextOf(const int (&choices)[N], int now) {
    // Steps to the following choice and from the last to the first. A value that is not in the
    // list, as a stored setting may hold, starts again at the first choice.
    for (std::size_t i = 0; i < N; ++i)
      if (choices[i] == now) return choices[(i + 1) % N];
    return choices[0];
  }

  void Hint(const std::string& text) {
    Graphics& g = gfx();
    g.SetBlend(kBlendAlpha);
    g.SetAlpha(1.0f);
    g.SetColor(170, 170, 170);
    // The lowest button row ends at 544 + 32 = 576, so the hint stands clear below it.
    font_256->Draw(text, 512, 612, 1, 1);
  }

  void ShowControls(const UiInput& in) {
    // Runs first, because it stores this frame's clock, from which a cell clicked below starts its
    // prompt, and because the cells and the status line should show the prompt as this frame
    // leaves it.
    FollowPrompt(in);
    Graphics& g = gfx();
    g.SetBlend(kBlendAlpha);
    g.SetAlpha(1.0f);
    g.SetColor(170, 170, 170);
    static constexpr const char* kHeads[kSlots] = {N_("Taste 1"), N_("Taste 2"), N_("Pad")};
    font_256->Draw(Tr("Aktion"), kLabelX, kTableTop - 24, 0, 1);
    for (int slot = 0; slot < kSlots; ++slot)
      font_256->Draw(Tr(kHeads[slot]), kCellX[slot], kTableTop - 24, 1, 1);

    const InputId press = InputId::Unpacked(in.last_press);
    for (int a = 0; a < kActionCount; ++a) {
      const int y = kTableTop + a * kRowHeight;
      g.SetColor(255, 255, 255);
      g.SetAlpha(1.0f);
      font_256->Draw((ActionLabel(a)), kLabelX, y, 0, 1);
      for (int slot = 0; slot < kSlots; ++slot) Cell(a, slot, y, press);
    }
    Status();
    if (HalfButton(Tr("Standardwerte"), 384, kControlsButtonsY, Focused(kResetFocus))) {
      // The prompt is ended before the bindings are replaced, so no key pressed later lands in a
      // slot of the fresh set.
      prompt_.Stop();
      SetListeningForBinding(false);
      bindings() = DefaultBindings();
      status_ = Tr("Alle Tasten wie zu Beginn.");
    }
    if (HalfButton(Tr("Zurück"), 640, kControlsButtonsY, Focused(kBackFocus))) {
      prompt_.Stop();
      SetListeningForBinding(false);
      Open(kTop);
      // Set after Open, which puts the highlight on row 0; row 2 is the button that leads to this
      // page.
      focus_ = 2;
    }
  }

  void Cell(int action, int slot, int cy, InputId press) {
    Graphics& g = gfx();
    // The same numbering as focus_, so Focused can compare the two directly.
    const int index = action * kSlots + slot;
    const float left = static_cast<float>(kCellX[slot] - kCellW / 2);
    const float top = static_cast<float>(cy - kCellH / 2);
    // Only the cell the prompt was started for shows the request for a key.
    const bool waiting =
        prompt_.Waiting() && prompt_.ActionAt() == action && prompt_.SlotAt() == slot;
    const bool over = MouseIn(left, top, kCellW, kCellH);
    const bool focused = Focused(index);
    g.SetBlend(kBlendAlpha);
    g.SetColor(waiting ? 60 : 40, waiting ? 80 : 44, waiting ? 90 : 48);
    g.SetAlpha(0.9f);
    g.DrawRect(left, top, kCellW, kCellH);
    if (focused || over) {
      g.SetBlend(kBlendLight);
      g.SetColor(static_cast<float>(color_cursor[0]), static_cast<float>(color_cursor[1]),
                 static_cast<float>(color_cursor[2]));
      g.SetAlpha(focused ? 0.3f : 0.15f);
      g.DrawRect(left, top, kCellW, kCellH);
      g.SetBlend(kBlendAlpha);
    }
    const InputId id = bindings().At(action, slot);
    g.SetAlpha(1.0f);
    if (waiting) {
      g.SetColor(255, 255, 255);
      font_256->Draw(Tr("Taste drücken ..."), kCellX[slot], cy, 1, 1);
    } else {
      if (id) {
        g.SetColor(255, 255, 0);
      } else {
        g.SetColor(120, 120, 120);
      }
      font_256->Draw(id ? InputLabel(id) : "-", kCellX[slot], cy, 1, 1);
    }
    // No cell reacts during a prompt. This also covers the cells drawn after the one that has just
    // started it, so one frame starts one prompt at most.
    if (prompt_.Waiting()) return;
    // Delete, Backspace or the right button empty a slot; a click, Enter or
    // A asks for its new key.
    const bool clear_key = press.kind == InputId::kKey &&
                           (InputName(press) == "Delete" || InputName(press) == "Backspace");
    // The right button needs the pointer over the cell, while the two keys also work on the
    // highlighted one. An empty InputId is what marks a free slot, drawn as a dash. Returning here
    // keeps a click in the same frame from starting a prompt as well.
    if ((over && press == InputId{InputId::kMouse, 3}) || ((focused || over) && clear_key)) {
      Bind(bindings(), action, slot, InputId{});
      status_ = Format(Tr("{1}: Platz geleert."), {(ActionLabel(action))});
      return;
    }
    if ((over && ui_pointer.clicks) || (focused && menu_focus_hit)) {
      PlaySound(Sfx::kButton);
      prompt_.Start(action, slot, in_clock_);
      // Goes with the Start above; every way out of the prompt has to switch it off again.
      SetListeningForBinding(true);
      // A click moves the highlight too, so the keys carry on from this cell afterwards.
      focus_ = index;
      status_.clear();
    }
  }

  void FollowPrompt(const UiInput& in) {
    // Stored even with no prompt waiting, since Cell needs it to start one.
    in_clock_ = in.clock;
    if (!prompt_.Waiting()) return;
    // Taken before Frame, which may end the prompt.
    const int action = prompt_.ActionAt();
    const InputId press = InputId::Unpacked(in.last_press);
    switch (prompt_.Frame(bindings(), press, in.clock)) {
      case BindPrompt::Result::kBound: {
        std::string text = Format(Tr("{1}: {2}."), {(ActionLabel(action)), InputLabel(press)});
        // A key that belonged to another action moves to this one, and the message names the
        // action that lost it; a negative LostAction means there was none.
        if (prompt_.LostAction() >= 0)
          text = Format(
              Tr("{1} gehört nun zu {2}; {3} hat die Taste verloren."),
              {InputLabel(press), (ActionLabel(action)), (ActionLabel(prompt_.LostAction()))});
        status_ = text;
        break;
      }
      case BindPrompt::Result::kCancelled:
        status_ = Tr("Abgebrochen: nichts geändert.");
        break;
      case BindPrompt::Result::kTimedOut:
        status_ = Tr("5 Sekunden ohne Taste: nichts geändert.");
        break;
      default:
        break;
    }
    // Whichever result ended the prompt, listening ends here in the same frame.
    if (!prompt_.Waiting()) SetListeningForBinding(false);
  }

  void Status() {
    Graphics& g = gfx();
    g.SetBlend(kBlendAlpha);
    g.SetAlpha(1.0f);
    std::string text = status_;
    if (prompt_.Waiting()) {
      const long long left =
          BindPrompt::kTimeoutMs - (static_cast<long long>(in_clock_) - prompt_.StartedAt());
      // Rounded up to whole seconds: 4200 ms left show as 5 and 900 as 1. The lower bound keeps
      // the line from reading 0 or less.
      const long long seconds = std::max(1LL, (left + 999) / 1000);
      text = Format(Tr("Neue Taste für {1} drücken (Escape bricht ab, noch {2} s)"),
                    {(ActionLabel(prompt_.ActionAt())), std::to_string(seconds)});
      g.SetColor(255, 255, 255);
    } else if (text.empty()) {
      text = Tr("Klick, Enter oder A: neue Taste. Entf oder rechte Maustaste: Platz leeren.");
      g.SetColor(150, 150, 150);
    } else {
      g.SetColor(255, 220, 120);
    }
    font_256->Draw(text, 512, kStatusY, 1, 1);
  }

  Page page_ = kTop;
  bool closing_ = false;  // closed: it goes after this frame
  int focus_ = 0;
  std::string status_;
  BindPrompt prompt_;
  // The clock of the current frame, kept because Cell and Status are not handed the UiInput.
  int in_clock_ = 0;
};

}  // namespace

std::unique_ptr<Screen> MakeOptionsScreen() {
  // A new screen has no prompt waiting, so listening starts switched off to match.
  SetListeningForBinding(false);
  return std::make_unique<OptionsScreen>();
}
