// Creatures: crushed under stones and diamonds, moving along the walls, and
// exploding next to the player or slime.
#include "cave/cave_data.h"
#include "cave/cave_reach.h"
#include "cave/cave_rules.h"

namespace {

// Works on the creature table and the cave grid together: a row holds position, heading and
// turning side, while the grid cell at that position shows the creature's type. A move therefore
// writes both. The three public passes walk rows 1 to creature_rows and skip those not active.
// Crushing and contacts end a row, then hand its position to a blast through g_blast_x and
// g_blast_y.
constexpr int32_t turn_clockwise_first = 0;
constexpr int32_t turn_counter_clockwise_first = 1;

int32_t step_x(int32_t x, int32_t dir) {
  if (dir == dir_right) return cave_offset(x, 1);
  if (dir == dir_left) return cave_offset(x, -1);
  return x;
}
int32_t step_y(int32_t y, int32_t dir) {
  if (dir == dir_down) return cave_offset(y, 1);
  if (dir == dir_up) return cave_offset(y, -1);
  return y;
}

// Directions in clockwise order wrap 4 -> 1.
int32_t clockwise(int32_t dir) { return dir % 4 + 1; }
// Three steps clockwise equal one step back: 1 gives 4, and 2 gives 1.
int32_t counter_clockwise(int32_t dir) { return (dir + 2) % 4 + 1; }
int32_t reverse(int32_t dir) { return (dir + 1) % 4 + 1; }

bool next_to(int32_t x, int32_t y, int32_t code) {
  return cave_get(cave_offset(x, 1), y) == code || cave_get(cave_offset(x, -1), y) == code ||
         cave_get(x, cave_offset(y, 1)) == code || cave_get(x, cave_offset(y, -1)) == code;
}

// A creature of type 7 leaves diamonds; every other type leaves empty space.
void creature_blast(int32_t i) {
  g_blast_x = creature_x(i);
  g_blast_y = creature_y(i);
  if (creature_type(i) == cell_creature_z) cave_blast_diamonds();
  else cave_blast_empty();
}

void creature_move(int32_t i) {
  int32_t x = creature_x(i);
  int32_t y = creature_y(i);
  int32_t dir = creature_dir(i);
  int32_t turn = creature_turn(i);
  // A heading outside the four directions leaves the creature standing; its row stays active, so
  // it can still be crushed or explode.
  if (dir < dir_up || dir > dir_left) return;
  if (turn != turn_clockwise_first && turn != turn_counter_clockwise_first) return;

  int32_t first = turn == turn_clockwise_first ? clockwise(dir) : counter_clockwise(dir);
  int32_t third = turn == turn_clockwise_first ? counter_clockwise(dir) : clockwise(dir);
  // The preferred side comes first, then straight on, the other side, and back as the last resort:
  // heading 1 turning clockwise tries 2, 1, 4, 3.
  const int32_t candidates[4] = {first, dir, third, reverse(dir)};
  for (int32_t candidate : candidates) {
    int32_t tx = step_x(x, candidate);
    int32_t ty = step_y(y, candidate);
    if (cave_get(tx, ty) != cell_empty) continue;
    cave_set(tx, ty, creature_type(i));
    cave_set(x, y, cell_empty);
    creature_x(i) = tx;
    creature_y(i) = ty;
    creature_dir(i) = candidate;
    return;
  }
}

}  // namespace

void creature_check_crushed() {
  for (int32_t i = 1; i <= creature_rows; ++i) {
    if (creature_active(i) != 1) continue;
    int32_t x = creature_x(i);
    int32_t y = creature_y(i);
    int32_t above = cave_get(x, cave_offset(y, -1));
    if (above != cell_stone && above != cell_diamond) continue;
    // Both cells are emptied before the blast, so the falling object is used up along with the
    // creature.
    cave_set(x, cave_offset(y, -1), cell_empty);
    cave_set(x, y, cell_empty);
    creature_active(i) = 0;
    creature_blast(i);
  }
}

void creature_move_all() {
  for (int32_t i = 1; i <= creature_rows; ++i) {
    if (creature_active(i) == 1) creature_move(i);
  }
}

void creature_check_contacts() {
  for (int32_t i = 1; i <= creature_rows; ++i) {
    if (creature_active(i) != 1 || !next_to(creature_x(i), creature_y(i), cell_player)) continue;
    creature_active(i) = 0;
    player_alive = 0;
    cave_set(player_x, player_y, cell_empty);
    // The creature's blast already reaches the player at his position; his
    // own square follows so that it decides the shared cells.
    creature_blast(i);
    g_blast_x = player_x;
    g_blast_y = player_y;
    cave_blast_diamonds();
  }
  // A separate pass, so contact with the player is settled for every row before slime counts; rows
  // ended above are skipped.
  for (int32_t i = 1; i <= creature_rows; ++i) {
    if (creature_active(i) != 1 || !next_to(creature_x(i), creature_y(i), cell_slime)) continue;
    creature_active(i) = 0;
    creature_blast(i);
  }
}
