#pragma once

#include <array>
#include <memory>
#include <string>

class Audio;
class SoundClip;

// The game's sounds. Game code only says which one to play and, for a sound
// that happens somewhere on the map, where.
enum class Sfx : int {
  kCastAttack,
  kCastHeavy,
  kCastFreeze,
  kCastWeaken,
  kCastBomb,
  kHit,    // a light or heavy attack strikes a figure
  kBurst,  // the bomb bursts
  kHeal,
  kMana,
  kCleanse,
  kFrozen,    // a freeze strikes
  kWeakened,  // a weaken strikes
  kDeathMinion,
  kDeathBoss,
  kDeathPlayer,
  kPickup,  // the player collects a drop
  kDenied,  // the player asked for a spell that cannot be cast
  kButton,  // a menu button pressed
  kWin,
  kLoss,
  kAmbient,    // the dungeon's air, looping in the menu and in play
  kLowHealth,  // a heartbeat while the player's health is low
  kCount
};
inline constexpr int kSfxCount = static_cast<int>(Sfx::kCount);

struct SfxInfo {
  const char* file;  // in gfx/
  float volume;      // 0..1, the balance between the sounds
  int voices;        // how many of it may sound at once
};
const SfxInfo& InfoOf(Sfx sound);

// The loaded sound files, indexed by Sfx.
extern std::array<std::shared_ptr<SoundClip>, kSfxCount> sound_clips;
// Loads every sound file from `gfx_dir`. Throws AssetError naming the file.
void LoadSounds(const std::string& gfx_dir);

// Hands the loaded sounds to a back end, installs it and starts the ambient
// loop; nullptr installs the silent one. Throws AssetError when the back end
// cannot use a file.
void InstallAudio(Audio* backend);

// A sound that belongs to no place: centred, at its own volume.
void PlaySound(Sfx sound);
// A sound at (x, y) on the map: panned by x, a little quieter the farther it
// is from the listener (the player's figure).
void PlaySoundAt(Sfx sound, float x, float y);
void SetListener(float x, float y);

// The arithmetic behind PlaySoundAt: pan −1..1 from the window's x, and the
// gain for a distance in pixels.
float PanOf(float x);
float GainAt(float distance);

// M: silence everything, the loop included, or bring it back.
void ToggleMute();
bool Muted();
// The player's choice at start-up or from the options: no notice shows.
void SetMute(bool muted);
// The player's volumes, 0..100 %: effects scale every sound played from
// now on, ambience the loop at once.
void SetVolumes(int effects_percent, int ambience_percent);
// game_time of the last toggle, for the short notice on screen; very
// negative before the first one.
int MuteToggledAt();

// The player's casting asks are answered once per frame: if the frame's
// press cast nothing in any of its ticks, one soft "no".
void NoteCastAttempt(bool cast);
void AnswerRefusedCasts();

// Back to the state of a fresh start: not muted, no voices counted, the
// listener in the middle, the silent back end. The loaded files stay.
void ResetSound();
