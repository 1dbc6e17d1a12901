// Score notation -> ProTracker-style module: 31 sample slots, 64-row patterns, generated 8-bit samples.
//
// Notation (one statement per line, '#' starts a comment, '|' may separate bars):
//   title TEXT
//   sample N NAME WAVE VOLUME      WAVE: square, pulse, triangle, kick, snare, hat; VOLUME 0..64
//   drum CHAR NAME                 a drum letter and the sample it strikes
//   decay CHANNEL X                notes on that channel fade by volume slide X per tick
//   pattern NAME ... end           rows of channels lead, bass, arp, drums; each 64 rows
//     lead|bass NOTE:ROWS ...      NOTE as C5, F#4, Bb3; r:ROWS is a rest
//     arp CHORD:ROWS ...           C4 major, A3m minor, G3s suspended fourth
//     drums k.h.s.h...             one letter per row, '.' for nothing
//     TOKEN *N repeats the token before it N times in all; =NAME copies that channel of pattern NAME
//   order NAME NAME ...            the song; it loops back to its start
#include "tracker.h"

#include <cmath>
#include <map>
#include <sstream>

#include "raster.h"
#include "source_words.h"

namespace ag {

namespace {
constexpr int rows_per_pattern = 64;
constexpr int channels = 4;
// The module's order table is a fixed 128 bytes, so a longer song can't be stored; compile_score
// refuses it before writing.
constexpr int max_orders = 128;
// Rows are module octaves 1 to 3, columns are semitones C to B. A smaller period plays higher, and
// each octave halves it: C is 856, 428, then 214.
const int periods[3][12] = {{856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453},
                            {428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226},
                            {214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113}};
const char* const channel_names[channels] = {"lead", "bass", "arp", "drums"};

// One row of one channel. sample counts from 1, with 0 for no new note, and period 0 leaves the
// pitch alone, so a default cell lets the last note go on sounding.
struct cell {
  int sample = 0, period = 0, effect = 0, param = 0;
};
using pattern = std::vector<std::vector<cell>>;  // [row][channel]

struct sample_def {
  std::string name, wave;
  int volume = 64;
  std::vector<int8_t> data;
  int loop_start = 0, loop_len = 0;  // bytes; loop_len 0 = one-shot
};

// Periodic waves hold a whole cycle; square and pulse cycles are 32 bytes (C-2 plays about C4),
// the triangle's 64 (an octave lower) for the bass.
int octave_shift(const std::string& wave) { return wave == "triangle" ? 1 : 2; }

// Fills s.data and the loop from s.wave. Byte counts must stay even, because the module stores
// lengths and loops in 16-bit words.
void make_sample(sample_def& s) {
  // The seed comes from text lengths alone, so it doesn't vary between runs: wave snare with name
  // snare gives 5 * 7919 + 5 = 39600.
  rng r(static_cast<uint64_t>(s.wave.size() * 7919 + s.name.size()));
  // Full level maps to 110, inside the int8_t range. The clamp matters for the drums, whose sums
  // can pass 1.
  auto push = [&](double v) { s.data.push_back(static_cast<int8_t>(std::lround(std::clamp(v, -1.0, 1.0) * 110))); };
  if (s.wave == "square" || s.wave == "pulse") {
    double duty = s.wave == "square" ? 0.5 : 0.25;
    // Two 32-byte cycles fill the same 64-byte loop as the triangle's single cycle. Square holds
    // 16 bytes high per cycle, pulse 8.
    for (int rep = 0; rep < 2; ++rep)
      for (int i = 0; i < 32; ++i) push(i < 32 * duty ? 0.8 : -0.8);
    s.loop_start = 0, s.loop_len = 64;
  } else if (s.wave == "triangle") {
    for (int i = 0; i < 64; ++i) {
      double p = i / 64.0;
      push(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    }
    s.loop_start = 0, s.loop_len = 64;
  } else {
    // Drums, one-shot. Kick and snare play at C-2 (8287 Hz), the hat at C-3 (16574 Hz).
    double rate = s.wave == "hat" ? 16574 : 8287;
    double len = s.wave == "kick" ? 0.25 : (s.wave == "snare" ? 0.18 : 0.06);
    // Clearing the low bit keeps whole words: a kick is 0.25 * 8287 = 2071 bytes, cut to 2070.
    int n = static_cast<int>(len * rate) & ~1;
    double phase = 0, prev = 0;
    for (int i = 0; i < n; ++i) {
      double t = i / rate, v;
      if (s.wave == "kick") {
        // The pitch drops from 155 Hz towards 45 Hz. Adding up the phase step by step keeps the
        // wave continuous while the frequency moves.
        phase += 2 * 3.14159265358979 * (45 + 110 * std::exp(-t / 0.03)) / rate;
        v = std::sin(phase) * std::exp(-t / 0.12);
      } else if (s.wave == "snare") {
        phase += 2 * 3.14159265358979 * 190 / rate;
        v = (r.uni() * 2 - 1) * 0.7 * std::exp(-t / 0.05) + std::sin(phase) * 0.5 * std::exp(-t / 0.03);
      } else {
        double x = r.uni() * 2 - 1;
        // The difference of neighbouring noise values removes the low end, leaving a hiss.
        v = (x - prev) * 0.6 * std::exp(-t / 0.012);
        prev = x;
      }
      // The last 16 steps ramp down to exactly zero, so the hit ends without a click.
      double edge = std::min(1.0, (n - 1 - i) / 16.0);
      // The first word stays silent because a one-shot's header gives a one-word loop at the
      // start; a player that keeps repeating that word then adds no tone.
      push(i < 2 ? 0 : v * edge);
    }
    s.loop_start = 0, s.loop_len = 0;
  }
}

// Reads a note at t[i] and leaves i just past it, so the caller can check for a chord suffix or
// stray text. On failure i may already have moved.
bool parse_note(const std::string& t, size_t& i, int& semitone, int& octave) {
  static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};
  if (i >= t.size() || t[i] < 'A' || t[i] > 'G') return false;
  semitone = semis[t[i] - 'A'];
  ++i;
  if (i < t.size() && t[i] == '#') ++semitone, ++i;
  else if (i < t.size() && t[i] == 'b') --semitone, ++i;
  if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  // The octave is one digit. An accidental may step outside it, so the loops below carry over: Cb4
  // becomes B3 and B#3 becomes C4.
  octave = t[i++] - '0';
  while (semitone < 0) semitone += 12, --octave;
  while (semitone > 11) semitone -= 12, ++octave;
  return true;
}
}  // namespace

// Works in one pass, so names must be defined above their use: samples before drums and notes,
// patterns before order or =NAME. cur decides whether a line is a channel or a top-level
// statement. mod is untouched until the whole score has passed its checks.
bool compile_score(const std::string& text, std::vector<uint8_t>& mod, std::string& error) {
  std::istringstream in(text);
  std::string line, title = "velmora";
  int number = 0;
  std::vector<sample_def> samples(31);
  // Indices here and in drums count from 0; cells store them plus 1.
  std::map<std::string, int> sample_by_name;
  std::map<char, int> drums;
  int decay[channels] = {0, 0, 0, 0};
  std::map<std::string, int> pattern_index;
  std::vector<pattern> patterns;
  std::vector<int> order;
  // Points into patterns, which must not grow meanwhile. That holds because a pattern line inside
  // an open pattern is read as a channel name and fails.
  pattern* cur = nullptr;
  // Channels already given in the open pattern. One left out keeps its default cells.
  bool filled[channels] = {};
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  auto channel_of = [](const std::string& n) {
    for (int c = 0; c < channels; ++c)
      if (n == channel_names[c]) return c;
    return -1;
  };
  while (std::getline(in, line)) {
    ++number;
    // Bars only guide the eye.
    std::vector<std::string> w = source_words(line);
    std::erase(w, std::string("|"));
    if (w.empty()) continue;
    const std::string& k = w[0];
    if (cur) {
      if (k == "end") {
        cur = nullptr;
        continue;
      }
      int ch = channel_of(k);
      if (ch < 0) return fail("unknown channel " + k);
      if (filled[ch]) return fail("channel " + k + " given twice");
      filled[ch] = true;
      std::vector<cell> rows;
      std::vector<std::string> tokens;
      for (size_t i = 1; i < w.size(); ++i) {
        // N counts the token itself, so only N - 1 copies are added: C5:4 *3 makes three notes and
        // 12 rows. Text that isn't a number reads as 0 and is refused.
        if (w[i][0] == '*') {
          if (tokens.empty()) return fail("repeat without a token");
          int n = std::atoi(w[i].c_str() + 1);
          if (n < 1) return fail("bad repeat " + w[i]);
          for (int r = 1; r < n; ++r) tokens.push_back(tokens.back());
        } else tokens.push_back(w[i]);
      }
      // A copy must be the channel's only token. It takes the finished cells, effects included, so
      // the decay in force when the source was read comes along.
      if (tokens.size() == 1 && tokens[0][0] == '=') {
        auto it = pattern_index.find(tokens[0].substr(1));
        if (it == pattern_index.end()) return fail("no pattern " + tokens[0].substr(1));
        for (int r = 0; r < rows_per_pattern; ++r) (*cur)[r][ch] = patterns[it->second][r][ch];
        continue;
      }
      for (const std::string& t : tokens) {
        // Each character is a row, and words simply join up, so spaces may group the beats.
        if (ch == 3) {
          for (char c : t) {
            cell x;
            if (c != '.') {
              auto it = drums.find(c);
              if (it == drums.end()) return fail(std::string("no drum ") + c);
              x.sample = it->second + 1;
              // These periods must match the rates make_sample assumes: 428 plays at 8287 Hz, 214
              // at 16574 Hz.
              x.period = samples[it->second].wave == "hat" ? periods[2][0] : periods[1][0];
            }
            rows.push_back(x);
          }
          continue;
        }
        size_t colon = t.find(':');
        if (colon == std::string::npos) return fail("token without length: " + t);
        int len = std::atoi(t.c_str() + colon + 1);
        if (len < 1) return fail("bad length in " + t);
        std::string head = t.substr(0, colon);
        cell first;
        int arp = 0;
        if (head == "r") {
          // Effect C sets the volume, here to 0. Without it the previous note would ring through
          // the rest.
          first.effect = 0xC, first.param = 0;
        } else {
          size_t i = 0;
          int semi, oct;
          if (!parse_note(head, i, semi, oct)) return fail("bad note " + head);
          if (ch == 2) {
            // The two hex digits are semitones above the root, which effect 0 cycles through
            // quickly: 0x47 is a major third and a fifth.
            std::string q = head.substr(i);
            if (q.empty()) arp = 0x47;
            else if (q == "m") arp = 0x37;
            else if (q == "s") arp = 0x57;
            else return fail("bad chord " + head);
          } else if (i != head.size()) return fail("bad note " + head);
          // The pitched channels have no sample column; each plays the sample that bears the
          // channel's own name.
          auto it = sample_by_name.find(channel_names[ch]);
          if (it == sample_by_name.end()) return fail(std::string("no sample named ") + channel_names[ch]);
          // Turns the written octave into a row of periods. A square C5 gives 5 - 2 = 3, the top
          // row. Square and pulse thus reach octaves 3 to 5, the triangle 2 to 4.
          int pt = oct - octave_shift(samples[it->second].wave);
          if (pt < 1 || pt > 3) return fail("note out of range: " + head);
          first.sample = it->second + 1;
          first.period = periods[pt - 1][semi];
        }
        // Effects last only for their own row, so the chord is repeated on each one. Decay starts
        // on the second row, leaving the strike at full volume.
        for (int r = 0; r < len; ++r) {
          cell x = r == 0 ? first : cell{};
          if (arp) x.effect = 0, x.param = arp;
          else if (r > 0 && head != "r" && decay[ch]) x.effect = 0xA, x.param = decay[ch];
          rows.push_back(x);
        }
      }
      if (static_cast<int>(rows.size()) != rows_per_pattern)
        return fail("channel " + k + " has " + std::to_string(rows.size()) + " rows, not 64");
      for (int r = 0; r < rows_per_pattern; ++r) (*cur)[r][ch] = rows[r];
      continue;
    }
    if (k == "title" && w.size() >= 2) {
      // Cut from the raw line, not from the words, so the spacing inside the title survives.
      title = line.substr(line.find("title") + 6);
    } else if (k == "sample" && w.size() == 5) {
      int n = std::atoi(w[1].c_str());
      if (n < 1 || n > 31) return fail("sample number must be 1..31");
      sample_def& s = samples[n - 1];
      s.name = w[2], s.wave = w[3], s.volume = std::atoi(w[4].c_str());
      static const char* waves[] = {"square", "pulse", "triangle", "kick", "snare", "hat"};
      // make_sample would send an unknown name down its drum branch, so it has to be stopped here.
      if (std::find(std::begin(waves), std::end(waves), s.wave) == std::end(waves)) return fail("unknown wave " + s.wave);
      if (s.volume < 0 || s.volume > 64) return fail("volume must be 0..64");
      make_sample(s);
      sample_by_name[s.name] = n - 1;
    } else if (k == "drum" && w.size() == 3 && w[1].size() == 1) {
      auto it = sample_by_name.find(w[2]);
      if (it == sample_by_name.end()) return fail("no sample named " + w[2]);
      drums[w[1][0]] = it->second;
    } else if (k == "decay" && w.size() == 3) {
      int ch = channel_of(w[1]);
      int x = std::atoi(w[2].c_str());
      // The arp channel is refused because its chords already occupy the effect column. 15 is the
      // most that the slide's low digit holds.
      if (ch < 0 || ch == 2 || x < 0 || x > 15) return fail("decay needs lead, bass or drums and 0..15");
      decay[ch] = x;
    } else if (k == "pattern" && w.size() == 2) {
      if (pattern_index.count(w[1])) return fail("pattern " + w[1] + " defined twice");
      // The cap keeps each pattern index within the single byte of an order slot.
      if (patterns.size() >= 254) return fail("too many patterns");
      pattern_index[w[1]] = static_cast<int>(patterns.size());
      patterns.emplace_back(rows_per_pattern, std::vector<cell>(channels));
      cur = &patterns.back();
      for (bool& f : filled) f = false;
    } else if (k == "order") {
      // Several order lines add up to one song.
      for (size_t i = 1; i < w.size(); ++i) {
        auto it = pattern_index.find(w[i]);
        if (it == pattern_index.end()) return fail("no pattern " + w[i]);
        order.push_back(it->second);
      }
    } else return fail("cannot read: " + k);
  }
  if (cur) return fail("missing end");
  if (order.empty()) return fail("no order");
  if (order.size() > max_orders) return fail("order longer than 128");

  mod.clear();
  auto put_text = [&](const std::string& s, size_t n) {
    for (size_t i = 0; i < n; ++i) mod.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
  };
  auto put16 = [&](int v) {
    mod.push_back(static_cast<uint8_t>((v >> 8) & 255));
    mod.push_back(static_cast<uint8_t>(v & 255));
  };
  put_text(title, 20);
  for (const sample_def& s : samples) {
    put_text(s.name, 22);
    put16(static_cast<int>(s.data.size() / 2));
    mod.push_back(0);  // finetune
    mod.push_back(static_cast<uint8_t>(s.volume));
    put16(s.loop_start / 2);
    put16(s.loop_len > 0 ? s.loop_len / 2 : 1);
  }
  mod.push_back(static_cast<uint8_t>(order.size()));
  mod.push_back(0);  // the song restarts from its first position
  // Players work out how many patterns follow from the largest number in the order table. Patterns
  // up to it must be written even if unused; later ones are left out.
  int highest = 0;
  for (int i = 0; i < max_orders; ++i) {
    int p = i < static_cast<int>(order.size()) ? order[i] : 0;
    mod.push_back(static_cast<uint8_t>(p));
    highest = std::max(highest, p);
  }
  put_text("M.K.", 4);
  for (int p = 0; p <= highest; ++p)
    for (int r = 0; r < rows_per_pattern; ++r)
      for (int c = 0; c < channels; ++c) {
        const cell& x = patterns[p][r][c];
        // The sample number is split across bytes 0 and 2. Sample 17, period 428 (0x1AC), effect A
        // with 2 gives 11 AC 1A 02 in hex.
        mod.push_back(static_cast<uint8_t>((x.sample & 0xF0) | ((x.period >> 8) & 0x0F)));
        mod.push_back(static_cast<uint8_t>(x.period & 0xFF));
        mod.push_back(static_cast<uint8_t>(((x.sample & 0x0F) << 4) | (x.effect & 0x0F)));
        mod.push_back(static_cast<uint8_t>(x.param));
      }
  // Sample data carries no offsets, so it must follow in the same slot order as the headers.
  for (const sample_def& s : samples)
    for (int8_t b : s.data) mod.push_back(static_cast<uint8_t>(b));
  return true;
}

}  // namespace ag
