#include "core/sound.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "core/world.h"
#include "platform/audio.h"

std::array<std::shared_ptr<SoundClip>, kSfxCount> sound_clips;

namespace {

// The balance, set by measured loudness (RMS) of each file: interface sounds
// and the player's own feedback sit below the fight, the deaths and stings
// above it, the ambient loop far below everything. A busy fight peaks near
// −4 dBFS, so there is room before the mixer clips.
// A type's voices are few, so a crowd of hits or deaths stays a crowd and
// does not add up to a roar.
constexpr std::array<SfxInfo, kSfxCount> kSounds{{
    {"CastAttack.wav", 0.32f, 3},  {"CastHeavy.wav", 0.40f, 2}, {"CastFreeze.wav", 0.48f, 2},
    {"CastWeaken.wav", 0.28f, 2},  {"CastBomb.wav", 0.36f, 2},  {"Hit.wav", 0.40f, 3},
    {"Burst.wav", 0.48f, 2},       {"Heal.wav", 0.32f, 2},      {"Mana.wav", 0.28f, 2},
    {"Cleanse.wav", 0.44f, 2},     {"Frozen.wav", 0.48f, 2},    {"Weakened.wav", 0.28f, 2},
    {"DeathMinion.wav", 0.36f, 3}, {"DeathBoss.wav", 0.52f, 1}, {"DeathPlayer.wav", 0.44f, 1},
    {"Pickup.wav", 0.20f, 2},      {"Denied.wav", 0.20f, 1},    {"Button.wav", 0.28f, 1},
    {"Win.wav", 0.44f, 1},         {"Loss.wav", 0.40f, 1},      {"Ambient.wav", 0.12f, 1},
    {"LowHealth.wav", 0.40f, 1},
}};

constexpr float kMiddleX = 512, kMiddleY = 384;
constexpr float kHalfWidth = 512;
// A sound at the window's edge is not fully on one side: both ears hear it.
constexpr float kPanWidth = 0.6f;
// From next to the player to this far away, a sound falls to kFarGain.
constexpr float kFarDistance = 1000;
constexpr float kFarGain = 0.5f;

struct SoundState {
  // Start times (game_time) of the voices of each sound still sounding.
  std::array<std::vector<int>, kSfxCount> voices;
  float listener_x = kMiddleX, listener_y = kMiddleY;
  bool muted = false;
  float effects = 1, ambience = 1;  // the player's volumes
  int mute_toggled_at = INT_MIN / 2;
  int cast_attempts = 0, casts = 0;
};
SoundState state;

std::size_t Index(Sfx sound) { return static_cast<std::size_t>(sound); }

// Whether one more voice of this sound may start now. Two starts in the same
// frame would sound as one, only louder, so the second is left out too.
bool TakeVoice(Sfx sound) {
  std::vector<int>& starts = state.voices[Index(sound)];
  const auto& clip = sound_clips[Index(sound)];
  const int length = std::max(clip ? clip->LengthMs() : 0, 1);
  const int now = game_time;
  std::erase_if(starts, [&](int start) { return start > now || now - start >= length; });
  if (!starts.empty() && starts.back() == now) return false;
  if (static_cast<int>(starts.size()) >= InfoOf(sound).voices) return false;
  starts.push_back(now);
  return true;
}

void Start(Sfx sound, float volume, float pan) {
  if (state.muted || !TakeVoice(sound)) return;
  audio().Play(static_cast<int>(sound), volume * state.effects, pan);
}

}  // namespace

const SfxInfo& InfoOf(Sfx sound) { return kSounds[Index(sound)]; }

void LoadSounds(const std::string& gfx_dir) {
  for (int i = 0; i < kSfxCount; ++i) {
    sound_clips[static_cast<std::size_t>(i)] =
        SoundClip::Load(gfx_dir + "/" + kSounds[static_cast<std::size_t>(i)].file);
  }
}

void InstallAudio(Audio* backend) {
  SetAudio(nullptr);
  if (!backend) return;
  for (int i = 0; i < kSfxCount; ++i) {
    if (const auto& clip = sound_clips[static_cast<std::size_t>(i)]) backend->Register(i, *clip);
  }
  backend->SetMuted(state.muted);
  backend->Loop(static_cast<int>(Sfx::kAmbient), InfoOf(Sfx::kAmbient).volume * state.ambience);
  SetAudio(backend);
}

void PlaySound(Sfx sound) { Start(sound, InfoOf(sound).volume, 0); }

void PlaySoundAt(Sfx sound, float x, float y) {
  const float d = std::hypot(x - state.listener_x, y - state.listener_y);
  Start(sound, InfoOf(sound).volume * GainAt(d), PanOf(x));
}

void SetListener(float x, float y) {
  state.listener_x = x;
  state.listener_y = y;
}

float PanOf(float x) { return std::clamp((x - kMiddleX) / kHalfWidth, -1.0f, 1.0f) * kPanWidth; }

float GainAt(float distance) {
  return 1 - (1 - kFarGain) * std::clamp(distance / kFarDistance, 0.0f, 1.0f);
}

void ToggleMute() {
  state.muted = !state.muted;
  state.mute_toggled_at = game_time;
  audio().SetMuted(state.muted);
}

bool Muted() { return state.muted; }

void SetMute(bool muted) {
  if (state.muted == muted) return;
  state.muted = muted;
  audio().SetMuted(muted);
}

void SetVolumes(int effects_percent, int ambience_percent) {
  const float effects = std::clamp(effects_percent, 0, 100) / 100.0f;
  const float ambience = std::clamp(ambience_percent, 0, 100) / 100.0f;
  state.effects = effects;
  if (ambience == state.ambience) return;
  state.ambience = ambience;
  audio().SetLoopVolume(InfoOf(Sfx::kAmbient).volume * ambience);
}

int MuteToggledAt() { return state.mute_toggled_at; }

void NoteCastAttempt(bool cast) {
  state.cast_attempts += 1;
  if (cast) state.casts += 1;
}

void AnswerRefusedCasts() {
  if (state.cast_attempts > 0 && state.casts == 0) PlaySound(Sfx::kDenied);
  state.cast_attempts = 0;
  state.casts = 0;
}

void ResetSound() {
  state = SoundState{};
  SetAudio(nullptr);
}
