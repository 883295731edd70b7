#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A sound file read into memory and checked: a WAV the mixer can play.
class SoundClip {
public:
  // Reads and decodes a WAV file. Throws AssetError naming the file when it
  // is missing or not a readable WAV.
  static std::shared_ptr<SoundClip> Load(const std::string& path);

  const std::string& Path() const { return path_; }
  // How long it plays, in milliseconds.
  int LengthMs() const { return length_ms_; }
  // The file as read, for a back end that decodes it again in its own format.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
  std::string path_;
  std::vector<std::uint8_t> bytes_;
  int length_ms_ = 0;
};

// Left and right gains 0..255 for a pan of −1 (left) .. 1 (right): the
// middle plays at full level on both sides, a side sound keeps its own side
// at full level and fades the other.
std::pair<int, int> PanGains(float pan);

// What the game asks of the sound device: sounds are registered under a
// number once, then started by that number with a volume (0..1) and a pan.
// Starting never blocks and never fails loudly: a sound that finds no free
// voice is simply not heard.
class Audio {
public:
  virtual ~Audio() = default;

  // Throws AssetError naming the clip's file when the back end cannot use it.
  virtual void Register(int id, const SoundClip& clip) = 0;
  virtual void Play(int id, float volume, float pan) = 0;
  // Plays the sound over and over on a voice of its own, replacing the
  // previous loop.
  virtual void Loop(int id, float volume) = 0;
  // Silences everything, the loop included, while it keeps running.
  virtual void SetMuted(bool muted) = 0;
  // Changes the loop's volume while it plays on.
  virtual void SetLoopVolume(float volume) { (void)volume; }

  // Opens the machine's sound device through SDL_mixer. Throws
  // std::runtime_error with the reason when there is none or it fails.
  static std::unique_ptr<Audio> OpenMixer();
};

// The sound back end in use. Starts as one that plays nothing, so game logic
// runs without any device; the program installs the real one.
Audio& audio();
void SetAudio(Audio* backend);  // nullptr restores the silent one
