// Float texts: the table of rising messages and the request a caller fills
// before float_spawn.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

using std::int32_t;

constexpr int32_t float_rows = 50;
constexpr int32_t float_fields = 5;        // active, x and y in pixels, speed, colour
constexpr int32_t float_cell_factor = 24;  // not the tiles' 25: the texts sit offset on purpose

extern int32_t g_float[float_rows + 1][float_fields];
extern std::string g_float_string[float_rows + 1];

// The request, filled by the caller immediately before float_spawn.
extern int32_t g_float_x;
extern int32_t g_float_y;
extern int32_t g_float_speed;
extern int32_t g_float_color;
extern std::string g_float_text;

inline int32_t& float_active(int32_t i) { return g_float[i][0]; }
inline int32_t& float_x_px(int32_t i) { return g_float[i][1]; }
inline int32_t& float_y_px(int32_t i) { return g_float[i][2]; }
inline int32_t& float_speed(int32_t i) { return g_float[i][3]; }
inline int32_t& float_color(int32_t i) { return g_float[i][4]; }

void float_spawn();
// Fills the request (at cell x, y) and spawns it.
void float_show(int32_t x, int32_t y, std::string_view text, int32_t color, int32_t speed);
void float_rise();
// Frees rows 1..50; positions, colours and texts stay until overwritten.
void float_clear_all();
