// Recipe parser, layer renderer with biquad filters and envelopes, loudness matching, Vorbis encoding.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "ogg_encode.h"
#include "raster.h"
#include "source_words.h"

namespace ag {

namespace {
constexpr double two_pi = 6.283185307179586;
// Loudest-window RMS that a sound played at full volume aims for.
constexpr float target_loudness = 0.08f;
constexpr float peak_limit = 0.85f;
constexpr float edge_fade = 0.006f;

struct biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void set(const std::string& kind, double f, double q) {
    f = std::clamp(f, 10.0, sample_rate * 0.45);
    double w = two_pi * f / sample_rate, cw = std::cos(w), al = std::sin(w) / (2 * q), a0 = 1 + al;
    if (kind == "lowpass") b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
    else if (kind == "highpass") b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
    else b0 = al, b1 = 0, b2 = -al;  // band-pass, unit peak gain
    a1 = -2 * cw, a2 = 1 - al;
    b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
  }
  double run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};
}  // namespace

float note_frequency(const std::string& t) {
  if (t.empty()) return 0;
  if (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '.') return std::stof(t);
  static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char l = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
  if (l < 'A' || l > 'G') return 0;
  size_t i = 1;
  int s = semis[l - 'A'];
  if (i < t.size() && t[i] == '#') s++, i++;
  else if (i < t.size() && t[i] == 'b') s--, i++;
  if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return 0;
  int octave = t[i] - '0';
  int midi = (octave + 1) * 12 + s;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

namespace {
// The recipe reader's state between lines; a bad number throws and becomes "bad number".
struct recipe_reader {
  recipe_reader(std::vector<sound_recipe>& o, std::string& e) : out(o), error(e) {}
  std::vector<sound_recipe>& out;
  std::string& error;
  int line = 0;
  sound_recipe* cur = nullptr;  // the sound being read
  std::vector<std::string> w;   // the line's words

  bool fail(const std::string& why) {
    error = "line " + std::to_string(line) + ": " + why;
    return false;
  }
  float number(size_t& i) {
    if (i + 1 >= w.size()) throw std::invalid_argument("missing value");
    return std::stof(w[++i]);
  }
  // A frequency or note that may follow; false leaves v alone.
  bool optional_pitch(size_t& i, float& v) {
    if (i + 1 < w.size() && note_frequency(w[i + 1]) > 0) {
      v = note_frequency(w[++i]);
      return true;
    }
    return false;
  }

  bool sound_line() {
    if (cur) return fail("sound inside sound");
    if (w.size() < 3) return fail("sound needs a name and a length");
    out.push_back({});
    cur = &out.back();
    cur->name = w[1];
    cur->seconds = std::stof(w[2]);
    for (size_t i = 3; i < w.size(); ++i) {
      if (w[i] == "loop") cur->loop = true;
      else if (w[i] == "volume" && i + 1 < w.size()) cur->volume = std::stof(w[++i]);
      else return fail("unknown sound option " + w[i]);
    }
    return true;
  }

  bool end_line() {
    if (!cur) return fail("end without sound");
    if (cur->layers.empty()) return fail("sound without layers");
    cur = nullptr;
    return true;
  }

  // The option at w[i] and its values; i moves to its last value.
  bool layer_option(size_t& i, layer& l) {
    const std::string& k = w[i];
    if (k == "at") l.at = number(i);
    else if (k == "len") l.len = number(i);
    else if (k == "freq") {
      if (!optional_pitch(i, l.f0)) return fail("freq needs a frequency or note");
      optional_pitch(i, l.f1);
    } else if (k == "amp") l.amp = number(i);
    else if (k == "attack") l.attack = number(i);
    else if (k == "decay") l.decay = number(i);
    else if (k == "release") l.release = number(i);
    else if (k == "duty") l.duty = number(i);
    else if (k == "fm") {
      l.fm_ratio = number(i);
      l.fm_index = number(i);
      float e;
      if (optional_pitch(i, e)) l.fm_index_end = e;
    } else if (k == "vibrato") {
      l.vib_rate = number(i);
      l.vib_depth = number(i);
    } else if (k == "lowpass" || k == "highpass" || k == "bandpass") {
      l.filter = k;
      l.cut0 = number(i);
      if (k == "bandpass") l.q = number(i);
      else optional_pitch(i, l.cut1);
    } else return fail("unknown layer option " + k);
    return true;
  }

  bool layer_line() {
    if (!cur) return fail("layer outside a sound");
    static const char* kinds[] = {"sine", "square", "triangle", "saw", "noise"};
    if (std::find(std::begin(kinds), std::end(kinds), w[0]) == std::end(kinds)) return fail("unknown layer " + w[0]);
    layer l;
    l.kind = w[0];
    l.len = cur->seconds;
    for (size_t i = 1; i < w.size(); ++i)
      if (!layer_option(i, l)) return false;
    // A looping sound's layers may run on past its end into its start, once round at most.
    const float room = cur->loop ? 2 * cur->seconds : cur->seconds;
    if (l.at < 0 || l.len <= 0 || l.at > cur->seconds || l.at + l.len > room + 1e-4f)
      return fail("layer lies outside the sound");
    cur->layers.push_back(l);
    return true;
  }

  bool statement() {
    try {
      if (w[0] == "sound") return sound_line();
      if (w[0] == "end") return end_line();
      return layer_line();
    } catch (const std::exception&) { return fail("bad number"); }
  }
};
}  // namespace

bool parse_recipes(const std::string& text, std::vector<sound_recipe>& out, std::string& error) {
  recipe_reader reader(out, error);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    ++reader.line;
    reader.w = source_words(line);
    if (!reader.w.empty() && !reader.statement()) return false;
  }
  if (reader.cur) return reader.fail("missing end");
  return true;
}

float loudness(const std::vector<float>& s) {
  const size_t win = sample_rate / 20;
  double best = 0, sum = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= win) sum -= static_cast<double>(s[i - win]) * s[i - win];
    best = std::max(best, sum);
  }
  return static_cast<float>(std::sqrt(best / std::min(win, std::max<size_t>(s.size(), 1))));
}

namespace {
// One sample of a layer's oscillator or noise; advances the phases.
double voice_wave(const layer& l, double f, double x, rng& noise, double& phase, double& mphase) {
  if (l.kind == "noise") return noise.uni() * 2 - 1;
  double p = phase / two_pi;
  p -= std::floor(p);
  double v;
  if (l.kind == "sine") {
    double idx = l.fm_index_end >= 0 ? l.fm_index + (l.fm_index_end - l.fm_index) * x : l.fm_index;
    v = std::sin(phase + (l.fm_ratio > 0 ? idx * std::sin(mphase) : 0));
  } else if (l.kind == "square") v = p < l.duty ? 1 : -1;
  else if (l.kind == "triangle") v = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
  else v = 2 * p - 1;
  phase += two_pi * f / sample_rate;
  mphase += two_pi * f * l.fm_ratio / sample_rate;
  return v;
}

// Pitch at time t: the exponential glide, then the vibrato.
double voice_pitch(const layer& l, double t, double x) {
  double f = l.f1 > 0 ? l.f0 * std::pow(l.f1 / l.f0, x) : l.f0;
  if (l.vib_rate > 0) f *= std::pow(2.0, l.vib_depth / 12 * std::sin(two_pi * l.vib_rate * t));
  return f;
}

double voice_envelope(const layer& l, double t) {
  double env = l.amp;
  if (t < l.attack) env *= t / l.attack;
  if (l.decay > 0) env *= std::exp(-t / l.decay);
  double left = l.len - t;
  if (left < l.release) env *= std::max(0.0, left / l.release);
  return env;
}

// Adds one layer into the mix. A looping sound's layers may run past its end: that part
// wraps round to the start, so the phrase's last notes ring on into its first.
void voice_mix(const layer& l, uint32_t seed, bool wrap, std::vector<double>& mixbuf) {
  const size_t total = mixbuf.size();
  rng noise(seed);
  size_t start = static_cast<size_t>(std::lround(l.at * sample_rate));
  size_t n = static_cast<size_t>(std::lround(l.len * sample_rate));
  if (!wrap) n = std::min(n, total - std::min(start, total));
  biquad bq;
  if (!l.filter.empty()) bq.set(l.filter, l.cut0, l.q);
  double phase = 0, mphase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / sample_rate, x = t / l.len;
    double v = voice_wave(l, voice_pitch(l, t, x), x, noise, phase, mphase);
    if (!l.filter.empty()) {
      if (l.cut1 > 0 && i % 32 == 0) bq.set(l.filter, l.cut0 * std::pow(l.cut1 / l.cut0, x), l.q);
      v = bq.run(v);
    }
    mixbuf[(start + i) % total] += v * voice_envelope(l, t);
  }
}

// Raised-cosine edges: exactly zero at the first and last sample, no click.
std::vector<float> fade_edges(const std::vector<double>& mixbuf) {
  const size_t total = mixbuf.size();
  std::vector<float> out(total);
  size_t fade = static_cast<size_t>(edge_fade * sample_rate);
  for (size_t i = 0; i < total; ++i) {
    double g = 1;
    size_t from_edge = std::min(i, total - 1 - i);
    if (from_edge < fade) g = 0.5 - 0.5 * std::cos(3.141592653589793 * from_edge / fade);
    out[i] = static_cast<float>(mixbuf[i] * g);
  }
  return out;
}

// Largest level within a few samples either side of the cut at i, read round the loop.
double level_near(const std::vector<double>& s, size_t i) {
  const size_t n = s.size(), reach = 24;
  double most = 0;
  for (size_t k = 0; k < 2 * reach; ++k) most = std::max(most, std::fabs(s[(i + n - reach + k) % n]));
  return most;
}

// A loop has no fade: it is cut where it crosses zero upwards at its quietest moment near the
// phrase's start, so the end runs straight into the start and a first play starts cleanly.
std::vector<float> align_loop(const std::vector<double>& mixbuf) {
  const size_t n = mixbuf.size(), search = std::min<size_t>(n / 2, sample_rate * 40 / 1000);
  size_t cut = 0;
  double best = level_near(mixbuf, 0);
  for (size_t d = 1; d < search && best > 0; ++d)
    for (size_t i : {d, n - d}) {
      bool upward = mixbuf[(i + n - 1) % n] < 0 && mixbuf[i] >= 0;
      double level = level_near(mixbuf, i);
      if (upward && level < best) cut = i, best = level;
    }
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(mixbuf[(cut + i) % n]);
  return out;
}

// Scales the sound so it sits near the others at the volume it is played at, never clipping.
void match_loudness(std::vector<float>& out, float volume) {
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  float loud = loudness(out);
  if (peak > 0 && loud > 0) {
    float gain = std::min(target_loudness * 100 / std::max(volume, 1.0f) / loud, peak_limit / peak);
    for (float& s : out) s *= gain;
  }
}
}  // namespace

std::vector<float> render(const sound_recipe& r) {
  size_t total = static_cast<size_t>(std::lround(r.seconds * sample_rate));
  std::vector<double> mixbuf(total, 0.0);
  uint32_t seed = 0;
  for (char ch : r.name) seed = seed * 131 + static_cast<unsigned char>(ch);
  int index = 0;
  for (const layer& l : r.layers) voice_mix(l, seed * 977 + index++, r.loop, mixbuf);
  std::vector<float> out = r.loop ? align_loop(mixbuf) : fade_edges(mixbuf);
  match_loudness(out, r.volume);
  return out;
}

bool write_ogg(const std::vector<float>& samples, const std::string& path, uint32_t serial) {
  const std::string bytes = ogg_encode(samples, 1, sample_rate, serial);
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return false;
  bool ok = !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  return std::fclose(fp) == 0 && ok;
}

}  // namespace ag
