// The one picture alphabet of a cave: the level sources' characters, and
// beside them the cells a source never holds, for pictures of a cave in play.
#pragma once
#include <cstdint>

#include "cave/cave_data.h"
#include "tools/levelc/level_source.h"

// The level sources' legend ('#' steel wall, '.' dirt, ' ' empty, 'o' stone,
// '*' diamond, 'W' brick wall, 'P' player, 'E' exit, still steel wall, 'Z'
// and 'X' creatures, 'S' slime, 'M' magic wall, 'C' crystal), and:
//   e  the open exit
//   $  blast fire that leaves a diamond
//   %  blast fire that leaves empty space
//   !  the magic wall's flash
inline constexpr struct {
  char symbol;
  std::int32_t code;
} cave_alphabet_extras[] = {
    {'e', cell_exit}, {'$', cell_blast_diamond}, {'%', cell_blast_empty}, {'!', cell_magic_flash}};

// The cell code of a picture character; -1 for a character outside the alphabet.
inline std::int32_t cave_alphabet_code(char symbol) {
  for (const auto& extra : cave_alphabet_extras)
    if (extra.symbol == symbol) return extra.code;
  return levelc::cell_of_char(symbol);
}

// The picture character of a cell code; '\0' for a code the alphabet has no
// character for. Steel wall prints as '#', never as the closed exit.
inline char cave_alphabet_symbol(std::int32_t code) {
  if (code < 0) return '\0';
  for (char symbol = ' '; symbol <= '~'; ++symbol)
    if (symbol != 'E' && cave_alphabet_code(symbol) == code) return symbol;
  return '\0';
}
