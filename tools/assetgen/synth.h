// Sound synthesis from text recipes (oscillators, noise, filters, envelopes) and OGG Vorbis output.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ag {

constexpr int sample_rate = 44100;

struct layer {
  std::string kind;  // sine, square, triangle, saw, noise
  float at = 0, len = 0.1f;
  float f0 = 440, f1 = 0;  // f1 0: constant pitch
  float amp = 1, attack = 0.002f, decay = 0, release = 0.005f;
  float duty = 0.5f;
  float fm_ratio = 0, fm_index = 0, fm_index_end = -1;
  float vib_rate = 0, vib_depth = 0;  // depth in semitones
  std::string filter;                 // lowpass, highpass, bandpass or empty
  float cut0 = 1000, cut1 = 0, q = 0.707f;
};

struct sound_recipe {
  std::string name;
  float seconds = 0.1f;
  float volume = 100;  // the volume the game plays it at, for loudness matching
  bool loop = false;   // played round and round: layers may run past the end into the start
  std::vector<layer> layers;
};

// Parses recipes; on error returns false and describes the line in error.
bool parse_recipes(const std::string& text, std::vector<sound_recipe>& out, std::string& error);
float note_frequency(const std::string& token);  // "A4" -> 440, or a plain number; 0 when neither

// Renders mono samples in -1..1: a one-shot starts and ends at exactly zero; a loop's layers
// wrap round its end and it starts on an upward zero crossing, so its end runs into its start.
// Peak below clipping, loudness scaled so the sound sits near the others at its game volume.
std::vector<float> render(const sound_recipe& r);
// Loudest 50 ms RMS of a signal, the loudness measure used for matching.
float loudness(const std::vector<float>& s);

bool write_ogg(const std::vector<float>& samples, const std::string& path, uint32_t serial);

}  // namespace ag
