// Reading the tune's score notation into patterns of module cells.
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
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "source_words.h"
#include "tracker.h"
#include "tune_score.h"

namespace ag {

namespace {
// Amiga periods of octaves 1..3 of the module's notes.
const int periods[3][12] = {{856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453},
                            {428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226},
                            {214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113}};
const char* const channel_names[tune_channels] = {"lead", "bass", "arp", "drums"};
constexpr int max_patterns = 254;
constexpr int effect_volume = 0xC, effect_slide = 0xA;

// Periodic waves hold a whole cycle; square and pulse cycles are 32 bytes (C-2 plays about C4),
// the triangle's 64 (an octave lower) for the bass.
int octave_shift(const std::string& wave) { return wave == "triangle" ? 1 : 2; }

int channel_of(const std::string& n) {
  for (int c = 0; c < tune_channels; ++c)
    if (n == channel_names[c]) return c;
  return -1;
}

bool parse_note(const std::string& t, size_t& i, int& semitone, int& octave) {
  static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};
  if (i >= t.size() || t[i] < 'A' || t[i] > 'G') return false;
  semitone = semis[t[i] - 'A'];
  ++i;
  if (i < t.size() && t[i] == '#') ++semitone, ++i;
  else if (i < t.size() && t[i] == 'b') --semitone, ++i;
  if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  octave = t[i++] - '0';
  while (semitone < 0) semitone += 12, --octave;
  while (semitone > 11) semitone -= 12, ++octave;
  return true;
}

// The reader's state between lines.
struct score_reader {
  score_reader(tune_score& s, std::string& e) : score(s), error(e) {}
  tune_score& score;
  std::string& error;
  int line = 0;
  std::map<std::string, int> sample_by_name, pattern_index;
  std::map<char, int> drums;
  int decay[tune_channels] = {0, 0, 0, 0};
  tune_pattern* cur = nullptr;  // the pattern being read
  bool filled[tune_channels] = {};

  bool fail(const std::string& why) {
    error = "line " + std::to_string(line) + ": " + why;
    return false;
  }

  // The channel's tokens with each "*N" spelled out.
  bool expand_repeats(const std::vector<std::string>& w, std::vector<std::string>& tokens) {
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i][0] != '*') {
        tokens.push_back(w[i]);
        continue;
      }
      if (tokens.empty()) return fail("repeat without a token");
      int n = std::atoi(w[i].c_str() + 1);
      if (n < 1) return fail("bad repeat " + w[i]);
      for (int r = 1; r < n; ++r) tokens.push_back(tokens.back());
    }
    return true;
  }

  bool drum_rows(const std::string& t, std::vector<tune_cell>& rows) {
    for (char c : t) {
      tune_cell x;
      if (c != '.') {
        auto it = drums.find(c);
        if (it == drums.end()) return fail(std::string("no drum ") + c);
        x.sample = it->second + 1;
        x.period = score.samples[it->second].wave == "hat" ? periods[2][0] : periods[1][0];
      }
      rows.push_back(x);
    }
    return true;
  }

  // The first cell of a note or chord; arp gets the chord's arpeggio parameter.
  bool note_cell(int ch, const std::string& head, tune_cell& first, int& arp) {
    size_t i = 0;
    int semi, oct;
    if (!parse_note(head, i, semi, oct)) return fail("bad note " + head);
    if (ch == tune_arp_channel) {
      std::string q = head.substr(i);
      if (q.empty()) arp = 0x47;
      else if (q == "m") arp = 0x37;
      else if (q == "s") arp = 0x57;
      else return fail("bad chord " + head);
    } else if (i != head.size()) return fail("bad note " + head);
    auto it = sample_by_name.find(channel_names[ch]);
    if (it == sample_by_name.end()) return fail(std::string("no sample named ") + channel_names[ch]);
    int pt = oct - octave_shift(score.samples[it->second].wave);
    if (pt < 1 || pt > 3) return fail("note out of range: " + head);
    first.sample = it->second + 1;
    first.period = periods[pt - 1][semi];
    return true;
  }

  // NOTE:ROWS or r:ROWS: the note's cell, then its held rows fading or arpeggiating.
  bool note_rows(int ch, const std::string& t, std::vector<tune_cell>& rows) {
    size_t colon = t.find(':');
    if (colon == std::string::npos) return fail("token without length: " + t);
    int len = std::atoi(t.c_str() + colon + 1);
    if (len < 1) return fail("bad length in " + t);
    std::string head = t.substr(0, colon);
    tune_cell first;
    int arp = 0;
    if (head == "r") first.effect = effect_volume, first.param = 0;
    else if (!note_cell(ch, head, first, arp)) return false;
    for (int r = 0; r < len; ++r) {
      tune_cell x = r == 0 ? first : tune_cell{};
      if (arp) x.effect = 0, x.param = arp;
      else if (r > 0 && head != "r" && decay[ch]) x.effect = effect_slide, x.param = decay[ch];
      rows.push_back(x);
    }
    return true;
  }

  bool copy_channel(int ch, const std::string& name) {
    auto it = pattern_index.find(name);
    if (it == pattern_index.end()) return fail("no pattern " + name);
    for (int r = 0; r < tune_rows; ++r) (*cur)[r][ch] = score.patterns[it->second][r][ch];
    return true;
  }

  // One channel's line inside a pattern.
  bool channel_line(const std::vector<std::string>& w) {
    const std::string& k = w[0];
    int ch = channel_of(k);
    if (ch < 0) return fail("unknown channel " + k);
    if (filled[ch]) return fail("channel " + k + " given twice");
    filled[ch] = true;
    std::vector<std::string> tokens;
    if (!expand_repeats(w, tokens)) return false;
    if (tokens.size() == 1 && tokens[0][0] == '=') return copy_channel(ch, tokens[0].substr(1));
    std::vector<tune_cell> rows;
    for (const std::string& t : tokens)
      if (!(ch == tune_drum_channel ? drum_rows(t, rows) : note_rows(ch, t, rows))) return false;
    if (static_cast<int>(rows.size()) != tune_rows)
      return fail("channel " + k + " has " + std::to_string(rows.size()) + " rows, not 64");
    for (int r = 0; r < tune_rows; ++r) (*cur)[r][ch] = rows[r];
    return true;
  }

  bool sample_statement(const std::vector<std::string>& w) {
    int n = std::atoi(w[1].c_str());
    if (n < 1 || n > tune_samples) return fail("sample number must be 1..31");
    tune_sample& s = score.samples[n - 1];
    s.name = w[2], s.wave = w[3], s.volume = std::atoi(w[4].c_str());
    static const char* waves[] = {"square", "pulse", "triangle", "kick", "snare", "hat"};
    if (std::find(std::begin(waves), std::end(waves), s.wave) == std::end(waves)) return fail("unknown wave " + s.wave);
    if (s.volume < 0 || s.volume > 64) return fail("volume must be 0..64");
    sample_by_name[s.name] = n - 1;
    return true;
  }

  bool drum_statement(const std::vector<std::string>& w) {
    auto it = sample_by_name.find(w[2]);
    if (it == sample_by_name.end()) return fail("no sample named " + w[2]);
    drums[w[1][0]] = it->second;
    return true;
  }

  bool decay_statement(const std::vector<std::string>& w) {
    int ch = channel_of(w[1]);
    int x = std::atoi(w[2].c_str());
    if (ch < 0 || ch == tune_arp_channel || x < 0 || x > 15) return fail("decay needs lead, bass or drums and 0..15");
    decay[ch] = x;
    return true;
  }

  bool pattern_statement(const std::string& name) {
    if (pattern_index.count(name)) return fail("pattern " + name + " defined twice");
    if (score.patterns.size() >= max_patterns) return fail("too many patterns");
    pattern_index[name] = static_cast<int>(score.patterns.size());
    score.patterns.emplace_back(tune_rows, std::vector<tune_cell>(tune_channels));
    cur = &score.patterns.back();
    for (bool& f : filled) f = false;
    return true;
  }

  bool order_statement(const std::vector<std::string>& w) {
    for (size_t i = 1; i < w.size(); ++i) {
      auto it = pattern_index.find(w[i]);
      if (it == pattern_index.end()) return fail("no pattern " + w[i]);
      score.order.push_back(it->second);
    }
    return true;
  }

  // One statement outside a pattern; text is the whole line, for the title.
  bool statement(const std::vector<std::string>& w, const std::string& text) {
    const std::string& k = w[0];
    if (k == "title" && w.size() >= 2) {
      score.title = text.substr(text.find("title") + 6);
      return true;
    }
    if (k == "sample" && w.size() == 5) return sample_statement(w);
    if (k == "drum" && w.size() == 3 && w[1].size() == 1) return drum_statement(w);
    if (k == "decay" && w.size() == 3) return decay_statement(w);
    if (k == "pattern" && w.size() == 2) return pattern_statement(w[1]);
    if (k == "order") return order_statement(w);
    return fail("cannot read: " + k);
  }

  bool finish() {
    if (cur) return fail("missing end");
    if (score.order.empty()) return fail("no order");
    if (score.order.size() > tune_max_orders) return fail("order longer than 128");
    return true;
  }
};
}  // namespace

bool tune_read(const std::string& text, tune_score& score, std::string& error) {
  score_reader reader(score, error);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    ++reader.line;
    // Bars only guide the eye.
    std::vector<std::string> w = source_words(line);
    std::erase(w, std::string("|"));
    if (w.empty()) continue;
    bool ok;
    if (reader.cur && w[0] == "end") reader.cur = nullptr, ok = true;
    else ok = reader.cur ? reader.channel_line(w) : reader.statement(w, line);
    if (!ok) return false;
  }
  return reader.finish();
}

bool compile_score(const std::string& text, std::vector<uint8_t>& mod, std::string& error) {
  tune_score score;
  if (!tune_read(text, score, error)) return false;
  mod = tune_module(score);
  return true;
}

}  // namespace ag
