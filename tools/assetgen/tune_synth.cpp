/*
 * Renders a short looping tune into samples. scoreFor builds a list of notes timed in beats;
 * synthesiseTune converts beats to seconds, adds every note's voiceSample into one floating-point
 * buffer as long as the loop, and scales that to 16 bits at the end. The noise state runs on from
 * note to note, so hats differ from each other, but it starts from a fixed seed, so a tune does
 * not change from run to run.
 */
#include "tune_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace lumora::assetgen {

namespace {

enum class Voice { Pad, Pluck, Bass, Marimba, Kick, Hat };

struct Note {
  double beat;
  double beats;
  int midi;
  double level;
  Voice voice;
};

struct Score {
  double bpm;
  int beats;
  std::vector<Note> notes;
};

// Equal temperament from note 69 at 440 Hz: twelve steps halve or double it, so note 57 gives 220
// Hz.
double frequency(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// One sample of a voice, t seconds into a note that lasts `length` seconds.
double voiceSample(Voice v, double f, double t, double length, std::uint32_t& noise) {
  constexpr double tau = 2 * std::numbers::pi;
  switch (v) {
    case Voice::Pad: {
      // The smallest of three ramps wins: a rise over 0.25 s, a ceiling of 1 and a fall over the
      // last 0.35 s. The inner max keeps the level from going negative past the end.
      const double env = std::min({1.0, t / 0.25, std::max(0.0, (length - t) / 0.35)});
      return env * (std::sin(tau * f * t) + 0.3 * std::sin(tau * 2 * f * t) +
                    0.12 * std::sin(tau * 3.01 * f * t));
    }
    case Voice::Pluck:
      return std::min(1.0, t / 0.005) * std::exp(-t * 4.5) *
             (std::sin(tau * f * t) + 0.25 * std::sin(tau * 2 * f * t) +
              0.1 * std::sin(tau * 3 * f * t));
    case Voice::Bass: {
      const double env = std::min(1.0, t / 0.01) * std::exp(-t * 3.0);
      // The phase is the position within one cycle: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
      const double phase = std::fmod(f * t, 1.0);
      return env * (4 * std::fabs(phase - 0.5) - 1);  // a soft triangle
    }
    case Voice::Marimba:
      return std::min(1.0, t / 0.003) * (std::exp(-t * 7) * std::sin(tau * f * t) +
                                         0.35 * std::exp(-t * 20) * std::sin(tau * 4 * f * t));
    case Voice::Kick: {
      // The pitch term sinks from 140 towards 50, and the note's own frequency is ignored, so kick
      // notes carry 0 as their MIDI number.
      const double pitch = 50 + 90 * std::exp(-t * 30);
      return std::exp(-t * 14) * std::sin(tau * pitch * t);
    }
    case Voice::Hat:
      // The unsigned state wraps at 32 bits by design. Its upper 24 bits divided by 2^23 give 0 to
      // just under 2, and subtracting 1 centres the noise on zero.
      noise = noise * 1664525u + 1013904223u;
      return std::exp(-t * 60) * ((noise >> 8) / 8388608.0 - 1.0);
  }
  return 0;
}

// The chords of each bar, as MIDI notes, and a melody line for each tune.
Score titleScore() {
  Score s{92, 16, {}};
  const std::array<std::array<int, 3>, 4> chords{
      {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
  for (int bar = 0; bar < 4; ++bar)
    for (int n : chords[bar])
      s.notes.push_back({bar * 4.0, 4.0, n, 0.16, Voice::Pad});
  // Each row is start beat, length in beats and MIDI note. The last starts at 14 and lasts 2,
  // filling the 16 beats.
  const double melody[][3] = {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 2, 72},   {4, 1, 69},
                              {5, 1, 72},   {6, 2, 76},     {8, 1.5, 77}, {9.5, 0.5, 76},
                              {10, 2, 72},  {12, 1, 74},    {13, 1, 79},  {14, 2, 74}};
  for (const auto& m : melody)
    s.notes.push_back({m[0], m[1], static_cast<int>(m[2]), 0.3, Voice::Pluck});
  return s;
}

Score runScore() {
  Score s{144, 16, {}};
  const std::array<int, 4> roots{57, 53, 48, 55};
  const std::array<std::array<int, 8>, 4> lines{{{69, 72, 76, 72, 74, 72, 69, 67},
                                                 {65, 69, 72, 69, 72, 74, 72, 69},
                                                 {67, 72, 76, 79, 76, 74, 72, 74},
                                                 {71, 74, 79, 74, 76, 74, 71, 74}}};
  for (int bar = 0; bar < 4; ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      const double at = bar * 4.0 + beat;
      // Odd beats move up seven semitones, a fifth: the first bar plays 45, 52, 45, 52.
      s.notes.push_back({at, 0.9, roots[bar] - 12 + (beat % 2 ? 7 : 0), 0.45, Voice::Bass});
      s.notes.push_back({at, 0.3, 0, beat % 2 ? 0.35 : 0.6, Voice::Kick});
      s.notes.push_back({at + 0.5, 0.1, 0, 0.18, Voice::Hat});
    }
    // The line rests on its last eighth, at beat 15.5, before the loop restarts.
    for (int i = 0; i < 8; ++i)
      if (!(bar == 3 && i == 7))
        s.notes.push_back({bar * 4.0 + i * 0.5, 0.5, lines[bar][i], 0.22, Voice::Pluck});
  }
  return s;
}

Score groundScore() {
  Score s{112, 16, {}};
  const std::array<std::array<int, 4>, 4> chords{
      {{60, 64, 67, 72}, {55, 59, 62, 67}, {57, 60, 64, 69}, {53, 57, 60, 65}}};
  // Indices into a chord, rising and then rocking back; an octave up, the first bar plays 72, 76,
  // 79, 84, 79, 76, 79, 76.
  const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (int bar = 0; bar < 4; ++bar) {
    for (int i = 0; i < 8; ++i)
      s.notes.push_back(
          {bar * 4.0 + i * 0.5, 0.5, chords[bar][order[i]] + 12, 0.3, Voice::Marimba});
    s.notes.push_back({bar * 4.0, 2, chords[bar][0] - 12, 0.35, Voice::Bass});
    s.notes.push_back({bar * 4.0 + 2, 2, chords[bar][0] - 12, 0.3, Voice::Bass});
  }
  return s;
}

Score scoreFor(Tune tune) {
  switch (tune) {
    case Tune::Title:
      return titleScore();
    case Tune::Run:
      return runScore();
    case Tune::Ground:
      return groundScore();
  }
  return titleScore();
}

}  // namespace

std::vector<std::int16_t> synthesiseTune(Tune tune) {
  const Score score = scoreFor(tune);
  const double beatSeconds = 60.0 / score.bpm;
  // The loop's length in samples: 16 beats at 144 a minute last about 6.67 s, or some 294000
  // samples.
  const auto total = static_cast<std::size_t>(score.beats * beatSeconds * kSampleRate);
  std::vector<double> mix(total, 0.0);
  std::uint32_t noise = 12345;
  for (const Note& n : score.notes) {
    const double length = n.beats * beatSeconds;
    // Plucked and struck notes ring on after their written length.
    const double ring = n.voice == Voice::Pad ? length : length + 0.8;
    const auto start = static_cast<std::size_t>(n.beat * beatSeconds * kSampleRate);
    const auto count = static_cast<std::size_t>(ring * kSampleRate);
    const double f = frequency(n.midi);
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      // The modulo carries a tail past the end back to the start, and adding lets overlapping
      // notes sound together.
      mix[(start + i) % total] += n.level * voiceSample(n.voice, f, t, ring, noise);
    }
  }
  // Starts just above zero so that a silent mix does not divide by zero.
  double peak = 1e-9;
  for (double v : mix)
    peak = std::max(peak, std::fabs(v));
  std::vector<std::int16_t> out(total);
  // The loudest sample lands at about 26214, so the levels in a score only matter relative to each
  // other.
  const double gain = 0.8 * 32767 / peak;
  for (std::size_t i = 0; i < total; ++i)
    out[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain));
  return out;
}

}  // namespace lumora::assetgen
