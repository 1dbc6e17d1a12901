// Small software rasteriser: canvases, shapes as signed distances, supersampled fills, noise, PNG output.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ag {

// Straight (not premultiplied) colour, channels 0..1.
struct color {
  float r = 0, g = 0, b = 0, a = 1;
};

color hex(const std::string& text);
color mix(color a, color b, float t);
color scale(color c, float f);
color alpha(color c, float a);
float clamp01(float v);
float smooth(float e0, float e1, float x);

// Pixels stored premultiplied so that compositing is a plain sum.
struct canvas {
  int w = 0, h = 0;
  std::vector<color> px;
  canvas(int width, int height);
  color& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
  const color& at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
  void blend(int x, int y, color premult);
};

// Maps local drawing units (a cell is 25 x 25) to canvas pixels: x = ox + u * s.
// A mirrored frame flips u inside [0, mirror_w] so one drawing serves both directions.
struct frame {
  float ox = 0, oy = 0, s = 1;
  bool mirror = false;
  float mirror_w = 25;
};

struct box {
  float u0, v0, u1, v1;
};

using sdf_fn = std::function<float(float, float)>;
using shader_fn = std::function<color(float, float)>;

// Fills where sdf < 0, colour from the shader, anti-aliased by ss x ss supersampling.
void paint(canvas& c, const frame& f, box bounds, const sdf_fn& sdf, const shader_fn& shader, int ss = 4);
void paint_solid(canvas& c, const frame& f, box bounds, const sdf_fn& sdf, color col, int ss = 4);

// Signed distances (negative inside).
float sd_circle(float u, float v, float cx, float cy, float r);
float sd_ellipse(float u, float v, float cx, float cy, float rx, float ry);
float sd_box(float u, float v, float cx, float cy, float hw, float hh, float round = 0);
float sd_segment(float u, float v, float ax, float ay, float bx, float by, float r);
float sd_polygon(float u, float v, const std::vector<float>& xy);  // x0,y0,x1,y1,...
void rotate(float& u, float& v, float cx, float cy, float angle);

// Deterministic randomness.
uint32_t hash3(int32_t x, int32_t y, uint32_t seed);
float hashf(int32_t x, int32_t y, uint32_t seed);  // 0..1
// Value noise in 0..1; period > 0 makes it tile with that many cells.
float vnoise(float x, float y, uint32_t seed, int period = 0);
float fbm(float x, float y, uint32_t seed, int octaves, int period = 0);

struct rng {
  uint64_t state;
  explicit rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t next();
  float uni();  // 0..1
  float range(float lo, float hi);
};

// Text coverage mask (0..1 per pixel) drawn with Cairo in a system font.
std::vector<float> text_mask(int w, int h, const std::string& text, const std::string& family, bool bold, float size,
                             float x, float baseline);
float text_width(const std::string& text, const std::string& family, bool bold, float size);
// Releases the font machinery's caches at program end, so leak checkers see a clean exit.
void text_shutdown();
void box_blur(std::vector<float>& m, int w, int h, int radius);

// A pixel as the PNG file stores it: straight 8-bit red, green, blue, alpha.
using rgba8 = std::array<unsigned char, 4>;
rgba8 to_rgba8(const color& premult);
// Clears every pixel that the file would store exactly as the same pixel of under: drawn over
// under the picture is unchanged, drawn on black it stands without under around it.
void lift_off(canvas& c, const canvas& under);

// Writes an 8-bit RGBA PNG; returns false on failure.
bool write_png(const canvas& c, const std::string& path);
// Copies src scaled by an integer factor (nearest) into dst at (x, y).
void blit_scaled(canvas& dst, const canvas& src, int x, int y, int factor);

}  // namespace ag
