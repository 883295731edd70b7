/*
 * Loads WAV files as clips, turns a pan into two channel gains and holds the sound back end in
 * use. Load keeps the undecoded file bytes and decodes them once, only to check them and work out
 * the playing time. Callers reach the back end through audio(), which refers to a silent one until
 * SetAudio installs another.
 */
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/image.h"
#include "platform/recording_audio.h"
#include "platform/utf8_path.h"

std::shared_ptr<SoundClip> SoundClip::Load(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);  // UTF-8, not the code page
  if (!in) throw AssetError(path + ": cannot open");
  auto clip = std::make_shared<SoundClip>();
  clip->path_ = path;
  clip->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw AssetError(path + ": cannot read");

  // SDL's WAV reader needs no sound device, so a broken file stops the
  // start-up even on a machine that will play nothing.
  SDL_AudioSpec spec{};
  Uint8* pcm = nullptr;
  Uint32 size = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes_.data(), static_cast<int>(clip->bytes_.size()));
  // The 1 makes SDL close rw, on failure too.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &pcm, &size)) {
    throw AssetError(path + " is not a readable WAV file: " + SDL_GetError());
  }
  SDL_FreeWAV(pcm);
  const int frame_bytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (spec.freq <= 0 || frame_bytes <= 0) throw AssetError(path + " has no usable sample format");
  // Whole frames, multiplied in 64 bits: 88200 bytes of 16-bit stereo at 44100 Hz are 22050
  // frames, so 500 ms.
  clip->length_ms_ = static_cast<int>(
      static_cast<long long>(size / static_cast<Uint32>(frame_bytes)) * 1000 / spec.freq);
  return clip;
}

std::pair<int, int> PanGains(float pan) {
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // A pan of 0.5 gives 128 on the left and 255 on the right.
  const auto gain = [](float g) { return static_cast<int>(std::lround(255 * std::min(1.0f, g))); };
  return {gain(1 - p), gain(1 + p)};
}

namespace {
RecordingAudio silent_audio(false);
Audio* current = &silent_audio;
}  // namespace

Audio& audio() { return *current; }

// The back end is not owned: it must outlive its use here or be replaced first.
void SetAudio(Audio* backend) { current = backend ? backend : &silent_audio; }
