#pragma once
// WAV files for audio tests: 16-bit PCM, all samples 0 until the test writes its own.
#include <cstdint>
#include <cstring>
#include <vector>

namespace Testing {

inline std::vector<uint8_t> PcmWav(uint32_t rate, uint16_t channels, uint32_t frames) {
  const uint32_t blockAlign = channels * 2u;
  std::vector<uint8_t> wav(44 + static_cast<size_t>(frames) * blockAlign, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
  std::memcpy(&wav[0], "RIFF", 4);
  put32(4, static_cast<uint32_t>(wav.size() - 8));
  std::memcpy(&wav[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, channels);
  put32(24, rate);
  put32(28, rate * blockAlign);
  put16(32, static_cast<uint16_t>(blockAlign));
  put16(34, 16);
  std::memcpy(&wav[36], "data", 4);
  put32(40, frames * blockAlign);
  return wav;
}

// Writes one sample of a PCM file made by PcmWav.
inline void SetSample(std::vector<uint8_t>& wav, uint16_t channels, uint32_t frame, uint16_t channel, int16_t value) {
  std::memcpy(&wav[44 + (static_cast<size_t>(frame) * channels + channel) * 2], &value, 2);
}

}  // namespace Testing
