// audio_synth: writes the game's sound clips, synthesized, as 16-bit mono WAV files.
//
//   audio_synth --output <folder>
//
// Every clip is made here from sine partials, envelopes and seeded noise (the same bytes on
// every run): bell and glass tones for the gems and buttons, soft sweeps and swooshes for the
// interface and the characters, and two music loops whose note tails wrap around, so they
// loop without a seam. The clips go to <folder>/clips/<name>.wav.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2 * std::numbers::pi;

using Samples = std::vector<float>;

// Rounds to the nearest frame, so 0.5 s gives 22050. The time must not be negative, since the
// result is unsigned.
size_t Frames(double seconds) { return static_cast<size_t>(std::llround(seconds * kRate)); }

// Equal-tempered pitch: 0 is A4 (440 Hz).
double Note(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A deterministic noise source.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float Next() {
    // The multiply and add wrap modulo 2^32 by unsigned arithmetic, so a given seed yields the
    // same sequence on every platform.
    state_ = state_ * 1664525u + 1013904223u;
    // Drops the low 8 bits, which vary least in a generator of this kind, and keeps 24, as many as
    // a float holds exactly. The result runs from -1 to just under 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// A mixing buffer of fixed length. The sound methods only add to it, so they can overlap and come
// in any order, and the sum may go beyond 1 until Finish rescales it. Finish changes the buffer in
// place, so it belongs last and once: a second call would fade the end again.
class Clip {
 public:
  // The samples start at zero, which the summing in Add relies on. A loop needs at least one
  // frame, because Add takes the remainder by the buffer's size.
  Clip(double seconds, bool loop = false) : samples_(Frames(seconds)), loop_(loop) {}

  // Adds a sample at a frame; a loop wraps around, a one-shot drops what falls past its end.
  void Add(size_t frame, float value) {
    // In a loop of 1000 frames, frame 1010 lands on frame 10, so a note struck near the end keeps
    // ringing over the start.
    if (loop_)
      samples_[frame % samples_.size()] += value;
    else if (frame < samples_.size())
      samples_[frame] += value;
  }

  // A struck bell or glass: harmonic partials over a fast attack and an exponential decay;
  // higher partials fade sooner.
  void Bell(double at, double hertz, double decay, double amplitude, std::vector<double> partials = {1, 2, 3, 4.2}) {
    // The note is cut after six decay constants, where the first partial has fallen to e^-6, about
    // 0.25% of its level, so the cut is not heard. A decay of 0.08 s renders 0.48 s.
    const size_t start = Frames(at), length = Frames(decay * 6);
    for (size_t i = 0; i < length; ++i) {
      const double t = static_cast<double>(i) / kRate;
      // A 4 ms ramp from zero; starting at full level would click.
      const double attack = std::min(1.0, t / 0.004);
      double v = 0;
      for (size_t p = 0; p < partials.size(); ++p) {
        // Weights fall with the square of the partial's position: 1, 1/4, 1/9, 1/16.
        const double weight = 1.0 / static_cast<double>((p + 1) * (p + 1));
        // Each partial has its own decay constant, the given one divided by its position: with a
        // decay of 0.08 s the fourth fades at 0.02 s. The partials are multiples of the base
        // pitch, and fractional ones such as 4.2 give the less harmonic colour of a struck object.
        v += weight * std::sin(kTau * hertz * partials[p] * t) * std::exp(-t / (decay / (1.0 + static_cast<double>(p))));
      }
      Add(start + i, static_cast<float>(amplitude * attack * v));
    }
  }

  // A sine gliding from one pitch to another, with a soft attack and release.
  void Sweep(double at, double seconds, double fromHertz, double toHertz, double amplitude, double vibrato = 0) {
    const size_t start = Frames(at), length = Frames(seconds);
    // The phase is summed frame by frame because the pitch keeps changing; computing it as pitch
    // times time would bend the glide away from the requested frequencies.
    double phase = 0;
    for (size_t i = 0; i < length; ++i) {
      const double u = static_cast<double>(i) / static_cast<double>(length);
      const double t = static_cast<double>(i) / kRate;
      // The glide is geometric, so it covers equal musical intervals in equal times: from 420 to
      // 980 Hz it passes 642 Hz halfway, not 700. Both frequencies must be above zero. A vibrato
      // of 0.02 swings the pitch by 2% either way, 5.5 times a second.
      const double hertz = fromHertz * std::pow(toHertz / fromHertz, u) * (1.0 + vibrato * std::sin(kTau * 5.5 * t));
      phase += kTau * hertz / kRate;
      // A 10 ms attack multiplied by a fall that spans the whole sweep: halfway through, the level
      // is already down to about 0.35.
      const double envelope = std::min(1.0, t / 0.01) * std::pow(1.0 - u, 1.5);
      Add(start + i, static_cast<float>(amplitude * envelope * (std::sin(phase) + 0.2 * std::sin(2 * phase))));
    }
  }

  // Filtered noise under a rising-then-falling envelope: air, swooshes, rattles.
  void Air(double at, double seconds, double amplitude, double brightness, uint32_t seed, double tremolo = 0) {
    // Each call starts its own generator, so a layer's noise depends on its seed alone and not on
    // the sounds added before it.
    Noise noise(seed);
    const size_t start = Frames(at), length = Frames(seconds);
    double low = 0, band = 0;
    for (size_t i = 0; i < length; ++i) {
      const double u = static_cast<double>(i) / static_cast<double>(length);
      const double t = static_cast<double>(i) / kRate;
      // The filter opens and closes with the envelope, which gives the swoosh its motion.
      const double cutoff = brightness * (0.3 + 0.7 * std::sin(std::numbers::pi * u));
      // A one-pole low-pass: the cutoff is the share of the remaining difference taken per frame,
      // not a frequency in hertz. Brightness should stay within 0 to 1; at 0.9 the share moves
      // between 0.27 and 0.9.
      low += cutoff * (noise.Next() - low);
      // A second low-pass follows the first, and their difference, used below, keeps the band
      // between them, without the deep rumble or the sharpest hiss.
      band += cutoff * (low - band);
      // The tremolo dips the level 22 times a second down to 1 - tremolo: 0.9 swings it between
      // full and a tenth, which turns air into a rattle.
      const double envelope = std::sin(std::numbers::pi * u) * (1.0 - tremolo * (0.5 + 0.5 * std::sin(kTau * 22 * t)));
      // The factor 4 only matters against other sounds in the same clip; for noise alone, Finish
      // scales it away.
      Add(start + i, static_cast<float>(amplitude * envelope * (low - band) * 4.0));
    }
  }

  // A low purr: a soft tone pulsing at a cat's breathing rate.
  void Purr(double at, double seconds, double amplitude) {
    Noise noise(7);
    const size_t start = Frames(at), length = Frames(seconds);
    double low = 0;
    for (size_t i = 0; i < length; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double u = static_cast<double>(i) / static_cast<double>(length);
      // The small fixed share leaves only noise below roughly 140 Hz.
      low += 0.02 * (noise.Next() - low);
      // Cubing the 0 to 1 wave narrows the pulses: at its midpoint the level is 0.125 instead of
      // 0.5, leaving near silence between the beats.
      const double pulse = std::pow(0.5 + 0.5 * std::sin(kTau * 24 * t), 3.0);
      // 48 and 96 Hz are multiples of the 24 Hz pulse, so the tone has the same shape in each
      // pulse.
      const double body = std::sin(kTau * 48 * t) + 0.5 * std::sin(kTau * 96 * t) + 3.0 * low;
      Add(start + i, static_cast<float>(amplitude * std::sin(std::numbers::pi * u) * pulse * body));
    }
  }

  // Scales to the given peak and, for a one-shot, fades the last milliseconds out.
  Samples Finish(double peak) {
    // The largest absolute value, so a deep negative swing counts as much as a positive one.
    float max = 0;
    for (float s : samples_) max = std::max(max, std::abs(s));
    // A silent clip is left as it is, which avoids a division by zero.
    if (max > 0)
      for (float& s : samples_) s = static_cast<float>(s / max * peak);
    // A loop is not faded, as that would leave a dip at the point where its end meets its start.
    if (!loop_) {
      // A clip shorter than 5 ms is faded over its whole length, so the index below stays inside
      // the buffer.
      const size_t fade = std::min(samples_.size(), Frames(0.005));
      // Runs backwards from the last sample, which becomes exactly 0, so a tail cut off by the
      // clip's end does not click.
      for (size_t i = 0; i < fade; ++i) samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return samples_;
  }

 private:
  Samples samples_;
  bool loop_;
};

// A music loop: a four-chord progression of soft bell arpeggios over pad tones, 4 bars of
// 4 beats; `root` moves the whole loop.
Samples MusicLoop(double root, double bpm, uint32_t pattern) {
  const double beat = 60.0 / bpm;
  // Sixteen beats fill the loop exactly: at 84 bpm that is about 11.4 s.
  Clip clip(16 * beat, true);
  // I - vi - IV - V, as semitones above the root.
  const int chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
  for (int bar = 0; bar < 4; ++bar) {
    const double barStart = bar * 4 * beat;
    // The pad is the whole chord an octave down. With a decay of 1.4 s it rings for 8.4 s, well
    // past its bar, so the chords melt together and the last ones wrap into the first bar.
    for (int n = 0; n < 3; ++n) clip.Bell(barStart, Note(root + chords[bar][n] - 12), 1.4, 0.12, {1, 2, 3});
    for (int step = 0; step < 8; ++step) {
      // Each step reads two bits of the pattern, lowest first, as the chord note to play; 3 folds
      // back to 0. For example 0x9C6C gives 0, 0, 2, 1, 0, 0, 1, 2, the same in all four bars.
      const int index = static_cast<int>((pattern >> (step * 2)) & 3u) % 3;
      // Steps 3 and 7, the last of each half bar, jump up an octave.
      const int octave = step % 4 == 3 ? 12 : 0;
      clip.Bell(barStart + step * beat / 2, Note(root + chords[bar][index] + octave), 0.35, 0.2);
    }
  }
  return clip.Finish(0.55);
}

// A clip's file name without extension, and the function that renders it when called.
struct Recipe {
  std::string name;
  std::function<Samples()> make;
};

// Builds the list without rendering anything; the sound is computed when main calls make. A new
// clip needs a name of its own, since the name decides its file.
std::vector<Recipe> Recipes() {
  std::vector<Recipe> r;
  auto bell = [](double seconds, double hertz, double decay, double peak, std::vector<double> partials = {1, 2, 3, 4.2}) {
    // Captures by value, because the function runs after these parameters are gone. The same holds
    // for the three helpers below.
    return [=] {
      Clip c(seconds);
      c.Bell(0, hertz, decay, 1, partials);
      return c.Finish(peak);
    };
  };
  auto notes = [](double seconds, std::vector<double> semitones, double gap, double decay, double peak) {
    return [=] {
      Clip c(seconds);
      // Note i starts at i * gap and rings on under the following ones. All have amplitude 1,
      // because Finish sets the final level.
      for (size_t i = 0; i < semitones.size(); ++i) c.Bell(static_cast<double>(i) * gap, Note(semitones[i]), decay, 1);
      return c.Finish(peak);
    };
  };
  auto sweep = [](double seconds, double from, double to, double peak) {
    return [=] {
      Clip c(seconds);
      c.Sweep(0, seconds, from, to, 1);
      return c.Finish(peak);
    };
  };
  auto air = [](double seconds, double brightness, uint32_t seed, double peak, double tremolo = 0) {
    return [=] {
      Clip c(seconds);
      c.Air(0, seconds, 1, brightness, seed, tremolo);
      return c.Finish(peak);
    };
  };

  // Interface.
  r.push_back({"tick", bell(0.12, Note(27), 0.015, 0.35)});
  r.push_back({"tick_on", notes(0.3, {15, 22}, 0.06, 0.05, 0.45)});
  r.push_back({"tick_off", notes(0.3, {22, 15}, 0.06, 0.05, 0.4)});
  r.push_back({"popup_on", sweep(0.18, 420, 980, 0.45)});
  r.push_back({"popup_off", sweep(0.16, 900, 380, 0.4)});
  r.push_back({"click_soft", bell(0.15, Note(7), 0.03, 0.4)});
  r.push_back({"button", bell(0.5, Note(3), 0.08, 0.5)});
  r.push_back({"scroll", bell(0.06, Note(30), 0.006, 0.18)});
  r.push_back({"next", notes(0.45, {3, 10}, 0.08, 0.08, 0.5)});
  r.push_back({"send", [] {
                 Clip c(0.5);
                 c.Air(0, 0.45, 1, 0.25, 11);
                 // The bell would ring until 0.73 s; the part past the clip's 0.5 s is dropped and
                 // Finish smooths the cut.
                 c.Bell(0.25, Note(22), 0.08, 0.6);
                 return c.Finish(0.5);
               }});
  r.push_back({"photo", [] {
                 Clip c(0.3);
                 c.Air(0, 0.05, 1, 0.6, 13);
                 c.Air(0.09, 0.06, 1, 0.5, 17);
                 return c.Finish(0.5);
               }});
  r.push_back({"video", notes(0.9, {10, 14, 17, 22}, 0.1, 0.15, 0.5)});
  r.push_back({"undo_on", sweep(0.2, 700, 520, 0.4)});
  r.push_back({"undo_off", sweep(0.2, 520, 700, 0.4)});
  r.push_back({"banner", notes(0.4, {12, 19}, 0.05, 0.07, 0.5)});
  r.push_back({"overlay", [] {
                 Clip c(0.8);
                 c.Air(0, 0.7, 1, 0.08, 19);
                 c.Bell(0.1, Note(-2), 0.2, 0.5, {1, 2});
                 return c.Finish(0.35);
               }});
  r.push_back({"hint", notes(0.8, {15, 19, 22, 27}, 0.07, 0.12, 0.55)});

  // Gems and gameplay: pentatonic glass tones.
  const double pentatonic[] = {3, 5, 7, 10, 12, 15, 17, 19};
  // Picks entries 3, 5 and 7 of the scale (10, 15, 19); the drops below use entries 4 to 7, an
  // octave higher. Both loops reach the last entry, so more variants need a longer scale.
  for (int i = 0; i < 3; ++i)
    r.push_back({"gem_click_" + std::to_string(i + 1), bell(0.6, Note(pentatonic[i * 2 + 3]), 0.09, 0.5)});
  for (int i = 0; i < 4; ++i)
    r.push_back({"gem_drop_" + std::to_string(i + 1), bell(0.7, Note(pentatonic[i + 4] + 12), 0.1, 0.4)});
  r.push_back({"gem_collision", bell(0.3, Note(31), 0.03, 0.35, std::vector<double>{1, 2.76, 5.4})});
  r.push_back({"magic_start", [] {
                 Clip c(1.0);
                 c.Sweep(0, 0.5, 300, 1200, 0.5);
                 c.Bell(0.4, Note(27), 0.15, 0.8);
                 return c.Finish(0.5);
               }});
  r.push_back({"magic_fill", notes(1.4, {3, 7, 10, 15, 19, 22, 27, 31}, 0.07, 0.12, 0.5)});
  r.push_back({"magic_shake", [] {
                 Clip c(0.6);
                 for (int i = 0; i < 6; ++i) c.Bell(i * 0.07, Note(i % 2 ? 24 : 22), 0.04, 1);
                 return c.Finish(0.4);
               }});
  r.push_back({"sparkle", [] {
                 Clip c(1.0);
                 const double run[] = {27, 34, 31, 39, 36, 43};
                 // Each note is softer than the one before, from 0.7 down to 0.3.
                 for (int i = 0; i < 6; ++i) c.Bell(i * 0.05, Note(run[i]), 0.06, 0.7 - i * 0.08);
                 return c.Finish(0.4);
               }});
  r.push_back({"gauge_fill", sweep(0.8, 330, 990, 0.4)});
  r.push_back({"gauge_full", [] {
                 Clip c(1.5);
                 for (double n : {3.0, 7.0, 10.0, 15.0}) c.Bell(0, Note(n), 0.3, 0.6);
                 return c.Finish(0.55);
               }});
  r.push_back({"gauge_collect", notes(0.8, {10, 15, 19}, 0.06, 0.12, 0.5)});
  r.push_back({"gift_click", bell(0.4, Note(10), 0.06, 0.5)});
  r.push_back({"gift_shake", air(0.5, 0.5, 23, 0.4, 0.9)});
  r.push_back({"gift_to_gauge", [] {
                 Clip c(0.9);
                 c.Air(0, 0.5, 1, 0.3, 29);
                 c.Bell(0.45, Note(19), 0.1, 0.8);
                 return c.Finish(0.5);
               }});
  r.push_back({"gem_card", [] {
                 Clip c(1.2);
                 for (double n : {-2.0, 5.0, 10.0}) c.Bell(0, Note(n), 0.25, 0.6);
                 return c.Finish(0.5);
               }});
  r.push_back({"gem_card_check", notes(0.5, {10, 17}, 0.09, 0.08, 0.5)});
  r.push_back({"gem_card_empty", bell(0.5, Note(-9), 0.1, 0.35, std::vector<double>{1, 2})});
  r.push_back({"gem_card_text", bell(0.1, Note(24), 0.01, 0.2)});
  r.push_back({"discover", notes(1.6, {3, 7, 10, 15, 10, 15, 19}, 0.11, 0.2, 0.55)});
  r.push_back({"timelapse", notes(2.0, {3, 5, 7, 10, 12, 15, 17, 19, 22, 24}, 0.15, 0.2, 0.4)});
  r.push_back({"symbolic", [] {
                 Clip c(1.6);
                 // The start time follows the pitch, so the chord rolls upwards: the notes begin
                 // at 0, 0.067, 0.117 and 0.2 s.
                 for (double n : {-9.0, -5.0, -2.0, 3.0}) c.Bell(0.05 * (n + 9) / 3, Note(n), 0.35, 0.5);
                 return c.Finish(0.45);
               }});
  r.push_back({"fuse", air(0.7, 0.9, 31, 0.3, 0.7)});

  // Characters.
  r.push_back({"swoosh_1", air(0.45, 0.2, 37, 0.45)});
  r.push_back({"swoosh_2", air(0.35, 0.3, 41, 0.45)});
  r.push_back({"appear", [] {
                 Clip c(0.5);
                 c.Sweep(0, 0.18, 300, 700, 1);
                 // Starts before the first sweep has ended, so the two rises overlap.
                 c.Sweep(0.12, 0.2, 500, 1100, 0.8);
                 return c.Finish(0.45);
               }});
  r.push_back({"disappear", [] {
                 Clip c(0.5);
                 c.Sweep(0, 0.2, 1000, 450, 1);
                 c.Sweep(0.14, 0.22, 700, 280, 0.8);
                 return c.Finish(0.4);
               }});
  r.push_back({"purr", [] {
                 Clip c(1.8);
                 c.Purr(0, 1.8, 1);
                 return c.Finish(0.35);
               }});
  r.push_back({"miaou", [] {
                 Clip c(0.6);
                 c.Sweep(0, 0.55, 520, 760, 1, 0.02);
                 return c.Finish(0.4);
               }});
  r.push_back({"double_miaou", [] {
                 Clip c(1.0);
                 c.Sweep(0, 0.4, 560, 780, 1, 0.02);
                 c.Sweep(0.45, 0.5, 600, 700, 1, 0.02);
                 return c.Finish(0.4);
               }});
  r.push_back({"wink", notes(0.3, {22, 27}, 0.05, 0.04, 0.35)});

  // Music.
  r.push_back({"menu_loop", [] { return MusicLoop(3, 84, 0x9C6Cu); }});
  r.push_back({"game_loop", [] { return MusicLoop(-4, 72, 0x6C9Cu); }});
  return r;
}

void WriteWav(const fs::path& file, const Samples& samples) {
  std::vector<int16_t> pcm(samples.size());
  // Scales by 32767 on both sides, so -1 and 1 map to equal distances from zero; the clamp keeps
  // the conversion within 16 bits.
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  std::ofstream out(file, std::ios::binary);
  // Values are written in the machine's own byte order, which must be little-endian, as WAV
  // requires.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes: the remaining 36 of the 44-byte header plus the
  // samples.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  // Bytes per second: 44100 frames of 2 bytes, 88200. The next two fields are bytes per frame and
  // bits per sample.
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
  // The stream keeps its failed state, so this one test also catches a file that could not be
  // opened.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

// Exits with 2 for wrong arguments, 1 when a folder or clip cannot be made, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--output") {
    std::cerr << "usage: audio_synth --output <folder>\n";
    return 2;
  }
  try {
    const fs::path clips = fs::path(argv[2]) / "clips";
    fs::create_directories(clips);
    const auto recipes = Recipes();
    // Clips are rendered and written one by one, so only one is in memory at a time; after an
    // error the files already written stay.
    for (const Recipe& recipe : recipes) WriteWav(clips / (recipe.name + ".wav"), recipe.make());
    std::cout << "audio_synth: " << recipes.size() << " clips\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "audio_synth: " << e.what() << "\n";
    return 1;
  }
}
