// The game's sounds, synthesised from oscillators, noise and filters and
// written as 16-bit mono WAV files. Only IEEE basic arithmetic is used (no
// library sine or exponential), so every run on every machine gives the
// same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sound {

inline constexpr int kRate = 22050;

// A finished sound: its file name in gfx/ and its 16-bit samples.
struct TSoundFile {
  std::string name;
  std::vector<std::int16_t> samples;
};

// Every sound of the game, in a fixed order.
std::vector<TSoundFile> MakeSounds();

// The bytes of a mono 16-bit PCM WAV file at kRate.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples);

// Writes every sound into `dir` and prints one line per file.
void WriteSounds(const std::filesystem::path& dir);

}  // namespace sound
