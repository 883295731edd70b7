#include <SDL.h>
#include <SDL_mixer.h>

#include <stdexcept>
#include <vector>

#include "platform/audio.h"
#include "platform/details.h"
#include "platform/image.h"

#if VENDRAL_ALSA
#include <alsa/asoundlib.h>
#endif

namespace {

#if VENDRAL_ALSA
void KeepAlsaQuiet(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA's library writes its complaints (no card, no default device: eight
// lines on a machine without sound) straight to stderr, before the game's
// own line says it plays without sound. They are details; the library is
// the one SDL loads, so its handler is ours to set.
void QuietSoundSystem() {
#if VENDRAL_ALSA
  snd_lib_error_set_handler(DetailsShown() ? nullptr : KeepAlsaQuiet);
#endif
}

// The loop has a voice of its own; the rest share the others. The game
// limits how many of each sound overlap, so these are never all busy in
// ordinary play.
constexpr int kLoopChannel = 0;
constexpr int kChannels = 64;
constexpr int kEffectTag = 1;
// The rate the game's sounds are made at: mixing at it spares resampling
// every file at start-up, which would hold up the first frame.
constexpr int kRate = 22050;

struct ChunkDeleter {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

int MixerVolume(float volume) {
  const float v = volume < 0 ? 0 : volume > 1 ? 1 : volume;
  return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

class MixerAudio : public Audio {
public:
  MixerAudio() {
    QuietSoundSystem();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      throw std::runtime_error(std::string("cannot start SDL audio: ") + SDL_GetError());
    }
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
      const std::string reason = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      throw std::runtime_error("cannot open the sound device: " + reason);
    }
    Mix_AllocateChannels(kChannels);
    Mix_GroupChannels(kLoopChannel + 1, kChannels - 1, kEffectTag);
  }

  // SDL may already be shut down when the window failed to open; then the
  // device is gone and only the sounds are left to free.
  ~MixerAudio() override {
    const bool running = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (running) Mix_HaltChannel(-1);
    chunks_.clear();
    if (!running) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void Register(int id, const SoundClip& clip) override {
    const auto& bytes = clip.Bytes();
    ChunkPtr chunk(
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!chunk) throw AssetError(clip.Path() + " cannot be played: " + Mix_GetError());
    if (id >= static_cast<int>(chunks_.size())) chunks_.resize(static_cast<std::size_t>(id) + 1);
    chunks_[static_cast<std::size_t>(id)] = std::move(chunk);
  }

  void Play(int id, float volume, float pan) override {
    Mix_Chunk* chunk = Chunk(id);
    if (!chunk) return;
    // Volume and pan are set before the voice starts, so its first samples
    // are already right.
    const int channel = Mix_GroupAvailable(kEffectTag);
    if (channel < 0) return;
    Mix_Volume(channel, MixerVolume(volume));
    const auto [left, right] = PanGains(pan);
    Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
    Mix_PlayChannel(channel, chunk, 0);
  }

  void Loop(int id, float volume) override {
    Mix_Chunk* chunk = Chunk(id);
    if (!chunk) return;
    Mix_HaltChannel(kLoopChannel);
    Mix_Volume(kLoopChannel, MixerVolume(volume));
    Mix_PlayChannel(kLoopChannel, chunk, -1);
  }

  void SetMuted(bool muted) override { Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME); }

  void SetLoopVolume(float volume) override { Mix_Volume(kLoopChannel, MixerVolume(volume)); }

private:
  Mix_Chunk* Chunk(int id) const {
    if (id < 0 || id >= static_cast<int>(chunks_.size())) return nullptr;
    return chunks_[static_cast<std::size_t>(id)].get();
  }

  std::vector<ChunkPtr> chunks_;
};

}  // namespace

std::unique_ptr<Audio> Audio::OpenMixer() { return std::make_unique<MixerAudio>(); }
