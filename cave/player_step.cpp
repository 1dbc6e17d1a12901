// One move of the player: push, snap, walk, collect, enter the exit.
#include "cave/cave_data.h"
#include "cave/cave_reach.h"
#include "cave/cave_rules.h"
#include "cave/float_text.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

constexpr int32_t diamond_text_speed = 3;
constexpr int32_t diamond_text_red = 63;
constexpr int32_t diamond_text_green = 231;
constexpr int32_t diamond_text_blue = 2;

bool held(int32_t key, int32_t other_key) { return key_pushed(key) == 1 || key_pushed(other_key) == 1; }
bool left_held() { return held(key_left, key_a); }
bool right_held() { return held(key_right, key_d); }
bool up_held() { return held(key_up, key_w); }
bool down_held() { return held(key_down, key_s); }

// The float text starts at the cell the player stands on when he takes it.
void take_diamond() {
  diamonds_collected += 1;
  // A damaged level's diamond value wraps the score instead of overflowing.
  score = wrap_add(score, diamond_value);
  // Short enough for the string's own room: no allocation.
  float_show(player_x, player_y, "+ " + number_to_text(diamond_value),
             color_rgb(diamond_text_red, diamond_text_green, diamond_text_blue), diamond_text_speed);
  g_sound_request[snd_diamond] = 1;
}

enum class push_result { none, waiting, pushed };

push_result push(int32_t dx) {
  int32_t x = player_x;
  int32_t y = player_y;
  int32_t next = cave_offset(x, dx);
  int32_t beyond = cave_offset(next, dx);
  if (cave_get(next, y) != cell_stone || cave_get(beyond, y) != cell_empty) return push_result::none;
  if (push_countdown != 0) {
    push_countdown -= 1;
    return push_result::waiting;
  }
  cave_set(x, y, cell_empty);
  cave_set(next, y, cell_player);
  cave_set(beyond, y, cell_stone);
  player_x = next;
  g_sound_request[snd_push] = 1;
  return push_result::pushed;
}

// Space with a direction clears the neighbour without moving.
void snap() {
  struct direction {
    bool held;
    int32_t dx, dy;
  };
  const direction order[4] = {{left_held(), -1, 0}, {right_held(), 1, 0}, {up_held(), 0, -1}, {down_held(), 0, 1}};
  for (const direction& d : order) {
    if (!d.held) continue;
    int32_t nx = cave_offset(player_x, d.dx);
    int32_t ny = cave_offset(player_y, d.dy);
    int32_t code = cave_get(nx, ny);
    if (code == cell_diamond) {
      cave_set(nx, ny, cell_empty);
      take_diamond();
      return;
    }
    if (code == cell_dirt) {
      cave_set(nx, ny, cell_empty);
      return;
    }
  }
}

void walk() {
  int32_t dx = 0;
  int32_t dy = 0;
  if (up_held()) {
    dy = -1;
    facing_y = facing_up;
  } else if (down_held()) {
    dy = 1;
    facing_y = facing_down;
  } else if (left_held()) {
    dx = -1;
    facing_x = facing_left;
  } else if (right_held()) {
    dx = 1;
    facing_x = facing_right;
  } else {
    return;
  }
  int32_t tx = cave_offset(player_x, dx);
  int32_t ty = cave_offset(player_y, dy);
  int32_t target = cave_get(tx, ty);
  if (target == cell_diamond) take_diamond();
  else if (target == cell_empty) g_sound_request[snd_step_empty] = 1;
  else if (target == cell_dirt) g_sound_request[snd_step_dirt] = 1;
  else if (target == cell_exit) exit_state = exit_entered;
  else return;
  cave_set(player_x, player_y, cell_empty);
  cave_set(tx, ty, cell_player);
  player_x = tx;
  player_y = ty;
}

}  // namespace

void player_step() {
  if (player_alive != 1) {
    push_countdown = push_idle;
    return;
  }
  // A waiting push ends the step: the player does nothing else meanwhile.
  if (left_held() && push(-1) == push_result::waiting) return;
  if (right_held() && push(1) == push_result::waiting) return;
  if (key_pushed(key_space) == 1) {
    snap();  // keeps push_countdown, so a held push with Space repeats
    return;
  }
  walk();
  push_countdown = push_idle;
}
