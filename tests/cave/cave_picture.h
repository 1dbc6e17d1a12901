// Small caves as ASCII pictures, one character per cell code: load one into
// g_cave and print the grid back for comparison.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cave/cave_data.h"
#include "tools/levelc/cave_alphabet.h"

// The picture alphabet of tools/levelc/cave_alphabet.h, and three codes
// only these tests probe: '?' code 11 (no rule of its own), '~' code 99 and
// '-' code -7 (outside the animation rows).
inline constexpr struct {
  char symbol;
  int32_t code;
} cave_probes[] = {{'?', 11}, {'~', 99}, {'-', -7}};

inline int32_t cave_symbol_code(char symbol) {
  for (const auto& s : cave_probes)
    if (s.symbol == symbol) return s.code;
  const int32_t code = cave_alphabet_code(symbol);
  return code >= 0 ? code : -1000;  // shows up as '@' when printed back
}

inline char cave_code_symbol(int32_t code) {
  for (const auto& s : cave_probes)
    if (s.code == code) return s.symbol;
  const char symbol = cave_alphabet_symbol(code);
  return symbol != '\0' ? symbol : '@';
}

struct cave_symbol {
  char symbol;
  int32_t code;
};

// Every code a picture can hold, once each with its character.
inline const std::vector<cave_symbol> cave_symbols = [] {
  std::vector<cave_symbol> all;
  for (char symbol = ' '; symbol <= '~'; ++symbol) {
    const int32_t code = cave_symbol_code(symbol);
    if (code != -1000 && cave_code_symbol(code) == symbol) all.push_back({symbol, code});
  }
  return all;
}();

// Rows of a picture, split at line ends; an empty line (say, after a last
// line end) holds no row. A blank is a cell, empty space.
inline std::vector<std::string> cave_picture_rows(const std::string& picture) {
  std::vector<std::string> rows;
  std::string row;
  for (char c : picture + "\n") {
    if (c != '\n') {
      row += c;
      continue;
    }
    if (!row.empty()) rows.push_back(row);
    row.clear();
  }
  return rows;
}

// Fills the level area (columns 1..40, rows 1..22) with steel wall, then puts
// the picture with its top-left character at (left, top). A 'P' sets
// player_x, player_y.
inline void cave_load_picture(const std::string& picture, int32_t left = 1, int32_t top = 1) {
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) cave_set(x, y, cell_steel_wall);
  std::vector<std::string> rows = cave_picture_rows(picture);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      int32_t x = left + static_cast<int32_t>(c);
      int32_t y = top + static_cast<int32_t>(r);
      cave_set(x, y, cave_symbol_code(rows[r][c]));
      if (rows[r][c] == 'P') {
        player_x = x;
        player_y = y;
      }
    }
  }
}

// The grid's cells in the rectangle, rows joined by '\n'.
inline std::string cave_print(int32_t left, int32_t top, int32_t width, int32_t height) {
  std::string out;
  for (int32_t y = top; y < top + height; ++y) {
    if (y != top) out += '\n';
    for (int32_t x = left; x < left + width; ++x) out += cave_code_symbol(cave_get(x, y));
  }
  return out;
}

// The grid under a picture of the same size, in the picture's own layout, so
// an expected picture compares directly.
inline std::string cave_print_like(const std::string& picture, int32_t left = 1, int32_t top = 1) {
  std::vector<std::string> rows = cave_picture_rows(picture);
  int32_t width = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
  return cave_print(left, top, width, static_cast<int32_t>(rows.size()));
}

// The picture normalised the same way, for the expected side of a comparison.
inline std::string cave_picture_text(const std::string& picture) {
  std::string out;
  for (const std::string& row : cave_picture_rows(picture)) {
    if (!out.empty()) out += '\n';
    out += row;
  }
  return out;
}
