#pragma once

#include <vector>

#include "platform/audio.h"

// A sound back end without a device: it remembers what it was asked to play
// when recording is on. Logic tests use it to hear what the game does; with
// recording off it is the silent back end.
class RecordingAudio : public Audio {
public:
  struct Call {
    int id;
    float volume;
    float pan;
    bool loop;
  };

  explicit RecordingAudio(bool record = true) : record_(record) {}

  void Register(int id, const SoundClip&) override { registered_.push_back(id); }
  void Play(int id, float volume, float pan) override { Push({id, volume, pan, false}); }
  void Loop(int id, float volume) override { Push({id, volume, 0, true}); }
  void SetMuted(bool muted) override { muted_ = muted; }
  void SetLoopVolume(float volume) override { loop_volume_ = volume; }
  float LoopVolume() const { return loop_volume_; }

  const std::vector<Call>& Calls() const { return calls_; }
  const std::vector<int>& Registered() const { return registered_; }
  bool Muted() const { return muted_; }
  void Clear() { calls_.clear(); }

private:
  void Push(const Call& call) {
    if (record_) calls_.push_back(call);
  }

  bool record_;
  bool muted_ = false;
  float loop_volume_ = -1;
  std::vector<int> registered_;
  std::vector<Call> calls_;
};
