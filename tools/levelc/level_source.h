// The readable level source (.lvl): parsing, checking, and writing the two
// level files the game reads (map.px and map0.px). Header-only so that the
// compiler, the planner and the tests share exactly one reading of it.
//
// A source file, lines in any order before "map:":
//   ; a comment line (anywhere outside the map)
//   title: First dig
//   time: 150            level time in units of 31 frames
//   diamonds: 8          diamonds needed to open the exit
//   value: 5             points per diamond
//   speed: slow          creatures move every second game tick ("fast": every tick)
//   slime: off           or the growth period: slime grows every period + 1 frames
//   cycle: 120           frames of one full cycle of what the replay waits for
//                        (a creature's lap, a slime period); 0 when it never waits
//   creature: z 20 10 up cw   type (z/x), column, row, direction, turn (cw/ccw),
//                             one line per creature, in the order they move
//   map:                 then exactly 22 lines of exactly 40 characters
//   solution:            then the replay to the end of the file
//
// Map legend: '#' steel wall, '.' dirt, ' ' empty, 'o' stone, '*' diamond,
// 'W' brick wall, 'P' player, 'E' exit, 'Z' creature z (blasts into diamonds),
// 'X' creature x (blasts into empty space), 'S' slime, 'M' magic wall,
// 'C' crystal. The exit's cell holds steel wall until the exit opens, so an
// exit in the border ring keeps the ring closed.
// Pictures of a cave in play add the cells a source never holds (open exit,
// blast fire, flash): cave_alphabet.h.
//
// Solution: one symbol per player step (6 frames): U D L R walk or push,
// u d l r snap (Space and the direction), '.' wait with no key held. A symbol
// may be followed by a count ("R12" is twelve steps right). Blanks and line
// ends are ignored.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace levelc {

using std::int32_t;

constexpr int32_t width = 40;
constexpr int32_t height = 22;
constexpr int32_t max_creatures = 100;

// Cell codes of the game's cave files.
constexpr int32_t code_empty = 0;
constexpr int32_t code_dirt = 1;
constexpr int32_t code_stone = 2;
constexpr int32_t code_diamond = 3;
constexpr int32_t code_steel = 4;
constexpr int32_t code_wall = 5;
constexpr int32_t code_player = 6;
constexpr int32_t code_creature_z = 7;
constexpr int32_t code_creature_x = 8;
constexpr int32_t code_slime = 9;
constexpr int32_t code_magic_wall = 10;
constexpr int32_t code_crystal = 20;

struct creature {
  int32_t type = 0;  // code_creature_z or code_creature_x
  int32_t x = 0, y = 0;
  int32_t dir = 0;   // 1 up, 2 right, 3 down, 4 left
  int32_t turn = 0;  // 0 clockwise first, 1 counter-clockwise first
  int32_t line = 0;  // source line, for messages
};

struct level {
  std::string name;  // how messages name the level, e.g. "a/07"
  std::string title;
  int32_t time = 0, diamonds = 0, value = 0;
  int32_t fast = 0;
  int32_t slime_active = 0, slime_period = 0;
  int32_t cycle = 0;  // frames of what the replay waits for (the clock's slack)
  std::vector<creature> creatures;
  std::vector<std::string> map;               // 22 rows of 40 characters
  int32_t cells[width + 1][height + 1] = {};  // [x][y], 1-based
  int32_t player_x = 0, player_y = 0, exit_x = 0, exit_y = 0;
  std::string solution;  // expanded: one symbol per player step
};

inline int32_t cell_of_char(char c) {
  switch (c) {
    case '#': return code_steel;
    case '.': return code_dirt;
    case ' ': return code_empty;
    case 'o': return code_stone;
    case '*': return code_diamond;
    case 'W': return code_wall;
    case 'P': return code_player;
    case 'E': return code_steel;  // closed exit
    case 'Z': return code_creature_z;
    case 'X': return code_creature_x;
    case 'S': return code_slime;
    case 'M': return code_magic_wall;
    case 'C': return code_crystal;
    default: return -1;
  }
}

inline std::string cell_name(char c) {
  switch (c) {
    case '.': return "dirt";
    case ' ': return "empty space";
    case 'o': return "a stone";
    case '*': return "a diamond";
    case 'W': return "brick wall";
    case 'P': return "the player";
    case 'Z':
    case 'X': return "a creature";
    case 'S': return "slime";
    case 'M': return "magic wall";
    case 'C': return "crystal";
    default: return std::string("'") + c + "'";
  }
}

inline std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

inline bool parse_int(const std::string& s, int32_t& out) {
  const std::string t = trim(s);
  if (t.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, 10);
  if (*end != '\0' || v < -1000000 || v > 1000000) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Expands a replay text into one symbol per player step.
inline bool solution_expand(const std::string& text, std::string& steps, std::string& error) {
  steps.clear();
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    if (std::string("UDLRudlr.").find(c) == std::string::npos) {
      error = std::string("solution: unknown step symbol '") + c + "'";
      return false;
    }
    ++i;
    int32_t count = 1;
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      count = 0;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        count = count * 10 + (text[i] - '0');
        if (count > 100000) {
          error = "solution: step count too large";
          return false;
        }
        ++i;
      }
    }
    steps.append(static_cast<std::size_t>(count), c);
  }
  return true;
}

// Writes steps back in the short form ("RRRR" becomes "R4"), wrapped.
inline std::string solution_compress(const std::string& steps, std::size_t wrap = 72) {
  std::string out, line;
  for (std::size_t i = 0; i < steps.size();) {
    std::size_t j = i;
    while (j < steps.size() && steps[j] == steps[i]) ++j;
    std::string token(1, steps[i]);
    if (j - i > 1) token += std::to_string(j - i);
    if (line.size() + token.size() > wrap) {
      out += line + "\n";
      line.clear();
    }
    line += token;
    i = j;
  }
  if (!line.empty()) out += line + "\n";
  return out;
}

// Parses and checks a source; on failure `error` names the level and the problem.
inline bool parse(const std::string& text, const std::string& name, level& lv, std::string& error) {
  lv = level{};
  lv.name = name;
  auto fail = [&](int32_t line, const std::string& what) {
    error = name + (line > 0 ? ": line " + std::to_string(line) : std::string()) + ": " + what;
    return false;
  };
  std::istringstream in(text);
  std::string raw;
  int32_t line_no = 0;
  bool have_title = false, have_time = false, have_diamonds = false, have_value = false;
  bool have_map = false;
  std::string solution_text;
  bool in_solution = false;
  while (std::getline(in, raw)) {
    ++line_no;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (in_solution) {
      solution_text += raw + "\n";
      continue;
    }
    const std::string t = trim(raw);
    if (t.empty() || t[0] == ';') continue;
    const auto colon = t.find(':');
    if (colon == std::string::npos) return fail(line_no, "expected \"key: value\", got \"" + t + "\"");
    const std::string key = t.substr(0, colon);
    const std::string value = trim(t.substr(colon + 1));
    int32_t n = 0;
    if (key == "title") {
      lv.title = value;
      have_title = true;
    } else if (key == "time" || key == "diamonds" || key == "value" || key == "cycle") {
      if (!parse_int(value, n) || n < 0) return fail(line_no, key + ": expected a number of 0 or more");
      if (key == "cycle") lv.cycle = n;
      if (key == "time") {
        lv.time = n;
        have_time = true;
      }
      if (key == "diamonds") {
        lv.diamonds = n;
        have_diamonds = true;
      }
      if (key == "value") {
        lv.value = n;
        have_value = true;
      }
    } else if (key == "speed") {
      if (value == "slow") lv.fast = 0;
      else if (value == "fast") lv.fast = 1;
      else return fail(line_no, "speed: expected slow or fast");
    } else if (key == "slime") {
      if (value == "off") {
        lv.slime_active = 0;
      } else if (parse_int(value, n) && n >= 0) {
        lv.slime_active = 1;
        lv.slime_period = n;
      } else {
        return fail(line_no, "slime: expected off or a period of 0 or more frames");
      }
    } else if (key == "creature") {
      std::istringstream f(value);
      std::string type, xs, ys, dir, turn, extra;
      f >> type >> xs >> ys >> dir >> turn;
      if (turn.empty() || (f >> extra))
        return fail(line_no, "creature: expected \"z|x column row up|right|down|left cw|ccw\"");
      creature c;
      c.line = line_no;
      if (type == "z") c.type = code_creature_z;
      else if (type == "x") c.type = code_creature_x;
      else return fail(line_no, "creature: type must be z or x");
      if (!parse_int(xs, c.x) || !parse_int(ys, c.y)) return fail(line_no, "creature: bad column or row");
      if (dir == "up") c.dir = 1;
      else if (dir == "right") c.dir = 2;
      else if (dir == "down") c.dir = 3;
      else if (dir == "left") c.dir = 4;
      else return fail(line_no, "creature: direction must be up, right, down or left");
      if (turn == "cw") c.turn = 0;
      else if (turn == "ccw") c.turn = 1;
      else return fail(line_no, "creature: turn must be cw or ccw");
      lv.creatures.push_back(c);
    } else if (key == "map") {
      if (have_map) return fail(line_no, "a second map");
      have_map = true;
      for (int32_t row = 1; row <= height; ++row) {
        if (!std::getline(in, raw))
          return fail(line_no, "map: " + std::to_string(height) + " rows expected, found " + std::to_string(row - 1));
        ++line_no;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (static_cast<int32_t>(raw.size()) != width)
          return fail(line_no, "map row " + std::to_string(row) + " has " + std::to_string(raw.size()) +
                                   " characters, not " + std::to_string(width));
        lv.map.push_back(raw);
      }
    } else if (key == "solution") {
      in_solution = true;
      solution_text = value + "\n";
    } else {
      return fail(line_no, "unknown key \"" + key + "\"");
    }
  }
  if (!have_title) return fail(0, "title: missing");
  if (!have_time) return fail(0, "time: missing");
  if (!have_diamonds) return fail(0, "diamonds: missing");
  if (!have_value) return fail(0, "value: missing");
  if (!have_map) return fail(0, "map: missing");

  int32_t players = 0, exits = 0;
  std::vector<std::pair<int32_t, int32_t>> creature_cells;
  for (int32_t y = 1; y <= height; ++y) {
    for (int32_t x = 1; x <= width; ++x) {
      const char c = lv.map[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
      const int32_t code = cell_of_char(c);
      const std::string at = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      if (code < 0) return fail(0, "map: unknown character '" + std::string(1, c) + "' at " + at);
      lv.cells[x][y] = code;
      const bool ring = x == 1 || x == width || y == 1 || y == height;
      if (ring && c != '#' && c != 'E')
        return fail(0, "border ring: cell " + at + " holds " + cell_name(c) + ", not steel wall");
      if (c == 'P') {
        ++players;
        lv.player_x = x;
        lv.player_y = y;
      }
      if (c == 'E') {
        ++exits;
        lv.exit_x = x;
        lv.exit_y = y;
      }
      if (c == 'Z' || c == 'X') creature_cells.emplace_back(x, y);
    }
  }
  if (players == 0) return fail(0, "map: no player 'P'");
  if (players > 1) return fail(0, "map: " + std::to_string(players) + " players 'P', one expected");
  if (exits == 0) return fail(0, "map: no exit 'E'");
  if (exits > 1) return fail(0, "map: " + std::to_string(exits) + " exits 'E', one expected");
  if (static_cast<int32_t>(creature_cells.size()) > max_creatures)
    return fail(
        0, "map: " + std::to_string(creature_cells.size()) + " creatures, at most " + std::to_string(max_creatures));

  std::vector<bool> used(lv.creatures.size(), false);
  for (std::size_t i = 0; i < lv.creatures.size(); ++i) {
    const creature& c = lv.creatures[i];
    const std::string at = "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    if (c.x < 1 || c.x > width || c.y < 1 || c.y > height)
      return fail(c.line, "creature: " + at + " lies outside the cave");
    const int32_t code = lv.cells[c.x][c.y];
    if (code != code_creature_z && code != code_creature_x)
      return fail(c.line, "creature: the map holds no creature at " + at);
    if (code != c.type)
      return fail(c.line, std::string("creature: the map holds a creature ") + (code == code_creature_z ? "z" : "x") +
                              " at " + at);
    for (std::size_t j = 0; j < i; ++j)
      if (lv.creatures[j].x == c.x && lv.creatures[j].y == c.y)
        return fail(c.line, "creature: a second record for " + at);
  }
  for (const auto& [x, y] : creature_cells) {
    bool found = false;
    for (const creature& c : lv.creatures) found = found || (c.x == x && c.y == y);
    if (!found)
      return fail(0,
                  "map: the creature at (" + std::to_string(x) + ", " + std::to_string(y) + ") has no creature record");
  }
  std::string why;
  if (!solution_expand(solution_text, lv.solution, why)) return fail(0, why);
  return true;
}

// map.px: one cell code per line, column by column, each top to bottom.
inline std::string cave_file(const level& lv) {
  std::string out;
  for (int32_t x = 1; x <= width; ++x)
    for (int32_t y = 1; y <= height; ++y) out += std::to_string(lv.cells[x][y]) + "\n";
  return out;
}

// map0.px: positions, time, goal, value, creature records, separator, slime.
inline std::string info_file(const level& lv) {
  std::string out;
  auto put = [&out](int32_t v) { out += std::to_string(v) + "\n"; };
  put(lv.player_x);
  put(lv.player_y);
  put(lv.exit_x);
  put(lv.exit_y);
  put(lv.time);
  put(lv.diamonds);
  put(lv.value);
  put(static_cast<int32_t>(lv.creatures.size()));
  if (lv.creatures.empty()) put(0);  // the line read and ignored without creatures
  for (const creature& c : lv.creatures) {
    put(lv.fast);
    put(c.x);
    put(c.y);
    put(c.dir);
    put(c.type);
    put(c.turn);
  }
  put(0);  // separator
  put(lv.slime_active);
  put(lv.slime_period);
  return out;
}

}  // namespace levelc
