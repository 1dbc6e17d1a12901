// Software rasteriser: supersampled signed-distance fills, value noise, Cairo text masks, PNG writing.
#include "raster.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ag {

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Eases with zero slope at both edges. The edges must differ, since their gap is the divisor, but
// they may run downwards: smooth(1, 0, 0.25) has t = 0.75 and gives about 0.84.
float smooth(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Expects six digits, with or without '#': "#ff8000" gives 1, 128/255, 0. Text that does not parse
// leaves v at 0, which is opaque black.
color hex(const std::string& text) {
  unsigned v = 0;
  std::sscanf(text.c_str() + (text[0] == '#' ? 1 : 0), "%x", &v);
  return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
}

color mix(color a, color b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

color scale(color c, float f) { return {clamp01(c.r * f), clamp01(c.g * f), clamp01(c.b * f), c.a}; }
color alpha(color c, float a) { return {c.r, c.g, c.b, clamp01(a)}; }

canvas::canvas(int width, int height)
    : w(width), h(height), px(static_cast<size_t>(width) * height, color{0, 0, 0, 0}) {}

// Source-over for premultiplied colours: s must already carry its alpha. Positions off the canvas
// are ignored, so callers may let shapes overhang.
void canvas::blend(int x, int y, color s) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  color& d = at(x, y);
  float k = 1 - s.a;
  d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
}

void paint(canvas& c, const frame& f, box b, const sdf_fn& sdf, const shader_fn& shader, int ss) {
  float us[2] = {b.u0, b.u1};
  // Mirroring swaps the ends so that the range still ascends: with mirror_w 25, a box from 3 to 10
  // becomes 15 to 22.
  if (f.mirror) us[0] = f.mirror_w - b.u1, us[1] = f.mirror_w - b.u0;
  // The box limits which pixels are tested, so a shape reaching past it is cut off. One spare
  // pixel per side absorbs rounding.
  int x0 = std::max(0, static_cast<int>(std::floor(f.ox + us[0] * f.s)) - 1);
  int x1 = std::min(c.w - 1, static_cast<int>(std::ceil(f.ox + us[1] * f.s)) + 1);
  int y0 = std::max(0, static_cast<int>(std::floor(f.oy + b.v0 * f.s)) - 1);
  int y1 = std::min(c.h - 1, static_cast<int>(std::ceil(f.oy + b.v1 * f.s)) + 1);
  float inv = 1.0f / (ss * ss);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      color acc{0, 0, 0, 0};
      for (int sy = 0; sy < ss; ++sy) {
        for (int sx = 0; sx < ss; ++sx) {
          // Samples sit at the centres of the sub-cells: for ss = 4 at 0.125, 0.375, 0.625 and
          // 0.875 of the pixel.
          float px = x + (sx + 0.5f) / ss, py = y + (sy + 0.5f) / ss;
          float u = (px - f.ox) / f.s, v = (py - f.oy) / f.s;
          // Undoes the flip, so that sdf and shader both work in the drawing's unmirrored units.
          if (f.mirror) u = f.mirror_w - u;
          if (sdf(u, v) >= 0) continue;
          color k = shader(u, v);
          // The shader returns straight colour, so it is premultiplied while summing. Missed
          // samples add nothing yet still count in inv: 4 opaque hits out of 16 give alpha 0.25.
          acc.r += k.r * k.a;
          acc.g += k.g * k.a;
          acc.b += k.b * k.a;
          acc.a += k.a;
        }
      }
      if (acc.a <= 0) continue;
      c.blend(x, y, {acc.r * inv, acc.g * inv, acc.b * inv, acc.a * inv});
    }
  }
}

void paint_solid(canvas& c, const frame& f, box b, const sdf_fn& sdf, color col, int ss) {
  paint(
      c, f, b, sdf, [col](float, float) { return col; }, ss);
}

float sd_circle(float u, float v, float cx, float cy, float r) { return std::hypot(u - cx, v - cy) - r; }

// Zero on the outline and right in sign, but only an estimate of the distance: with radii 4 and 2,
// a point 8 along u from the centre gives 2, though the outline is 4 away.
float sd_ellipse(float u, float v, float cx, float cy, float rx, float ry) {
  float k = std::hypot((u - cx) / rx, (v - cy) / ry);
  return (k - 1) * std::min(rx, ry);
}

// hw and hh are outer half sizes that include the rounding: the box is shrunk by round and the
// distance then reduced by it. With hw = hh = 5 and round = 1, the point 5 along u gives 1 - 1 =
// 0.
float sd_box(float u, float v, float cx, float cy, float hw, float hh, float round) {
  float dx = std::fabs(u - cx) - (hw - round), dy = std::fabs(v - cy) - (hh - round);
  float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
  return std::hypot(ox, oy) + std::min(std::max(dx, dy), 0.0f) - round;
}

float sd_segment(float u, float v, float ax, float ay, float bx, float by, float r) {
  float px = u - ax, py = v - ay, dx = bx - ax, dy = by - ay;
  float len2 = dx * dx + dy * dy;
  // Clamping keeps the nearest point between the ends, which makes round caps. A segment of zero
  // length becomes a circle.
  float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0;
  return std::hypot(px - dx * t, py - dy * t) - r;
}

// Takes the smallest distance to an edge and gets the sign by even-odd crossing. The last point
// joins the first, and an empty list counts as far outside.
float sd_polygon(float u, float v, const std::vector<float>& p) {
  size_t n = p.size() / 2;
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
    float ex = xj - xi, ey = yj - yi, wx = u - xi, wy = v - yi;
    float len2 = ex * ex + ey * ey;
    float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0;
    d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
    // Counts edges crossed by a ray towards larger u. The strict comparison on both ends counts a
    // shared vertex once and skips level edges, so the division never sees zero.
    if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside ? -d : d;
}

// Offsets are taken before u is overwritten, as v needs the old value. Turning the sample point by
// a makes the shape appear turned by -a.
void rotate(float& u, float& v, float cx, float cy, float a) {
  float s = std::sin(a), c = std::cos(a), x = u - cx, y = v - cy;
  u = cx + x * c - y * s;
  v = cy + x * s + y * c;
}

uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Keeps 24 bits, which a float holds exactly, so the result stays below 1.
float hashf(int32_t x, int32_t y, uint32_t seed) { return (hash3(x, y, seed) >> 8) / 16777216.0f; }

float vnoise(float x, float y, uint32_t seed, int period) {
  // Floor rather than truncation keeps the fraction in 0..1 left of zero: -0.25 lies in cell -1
  // with fraction 0.75.
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  // The remainder of a negative number is negative in C++, hence the second step: with period 4,
  // cell -1 becomes 3.
  auto wrap = [period](int k) { return period > 0 ? ((k % period) + period) % period : k; };
  auto at = [&](int a, int b) { return hashf(wrap(a), wrap(b), seed); };
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
  float bot = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
  return top + (bot - top) * sy;
}

// Each octave has double the frequency, half the weight and its own seed. Dividing by the summed
// weights (0.875 for three octaves) keeps the range of vnoise; at least one octave is needed.
float fbm(float x, float y, uint32_t seed, int octaves, int period) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * vnoise(x, y, seed + i * 101, period);
    norm += amp;
    x *= 2, y *= 2, amp *= 0.5f;
    // The coordinates have doubled, so the period must follow for the tile to keep its size.
    if (period > 0) period *= 2;
  }
  return sum / norm;
}

uint32_t rng::next() {
  state += 0x9E3779B97F4A7C15ull;
  uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float rng::uni() { return (next() >> 8) / 16777216.0f; }
float rng::range(float lo, float hi) { return lo + (hi - lo) * uni(); }

static void set_font(cairo_t* cr, const std::string& family, bool bold, float size) {
  cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

std::vector<float> text_mask(int w, int h, const std::string& text, const std::string& family, bool bold, float size,
                             float x, float baseline) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(s);
  set_font(cr, family, bold, size);
  cairo_move_to(cr, x, baseline);
  cairo_text_path(cr, text.c_str());
  cairo_fill(cr);
  // Pending drawing must reach the memory before the bytes are read directly.
  cairo_surface_flush(s);
  std::vector<float> m(static_cast<size_t>(w) * h);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Rows may be padded, so the source steps by stride while the mask is packed at w.
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int xx = 0; xx < w; ++xx) m[static_cast<size_t>(y) * w + xx] = data[y * stride + xx] / 255.0f;
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return m;
}

float text_width(const std::string& text, const std::string& family, bool bold, float size) {
  // The tiny surface only provides a context to measure with. The result is the pen advance, not
  // the inked width, so trailing spaces count.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
  cairo_t* cr = cairo_create(s);
  set_font(cr, family, bold, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return static_cast<float>(e.x_advance);
}

void text_shutdown() {
  // Cairo's caches hold Fontconfig objects, so they go first; no Cairo object may still be alive.
  cairo_debug_reset_static_data();
  FcFini();
}

// Blurs rows, then columns; after the second swap m holds the result. Near an edge only existing
// pixels are averaged: at x = 0 with r = 2 that is three.
void box_blur(std::vector<float>& m, int w, int h, int r) {
  if (r <= 0) return;
  std::vector<float> t(m.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float s = 0;
        int n = 0;
        for (int k = -r; k <= r; ++k) {
          int xx = pass == 0 ? x + k : x, yy = pass == 0 ? y : y + k;
          if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
          s += m[static_cast<size_t>(yy) * w + xx];
          ++n;
        }
        t[static_cast<size_t>(y) * w + x] = s / n;
      }
    m.swap(t);
  }
}

// Divides the alpha back out before rounding: premultiplied red 0.25 at alpha 0.5 is stored as
// 128, 0, 0, 128. Zero alpha gives all zeros.
rgba8 to_rgba8(const color& p) {
  float a = clamp01(p.a);
  float k = a > 0 ? 1 / a : 0;
  return {static_cast<unsigned char>(std::lround(clamp01(p.r * k) * 255)),
          static_cast<unsigned char>(std::lround(clamp01(p.g * k) * 255)),
          static_cast<unsigned char>(std::lround(clamp01(p.b * k) * 255)),
          static_cast<unsigned char>(std::lround(a * 255))};
}

// Pixels are paired by index, so both canvases must have the same size. Comparing stored bytes
// treats differences lost in rounding as equal.
void lift_off(canvas& c, const canvas& under) {
  for (size_t i = 0; i < c.px.size(); ++i)
    if (to_rgba8(c.px[i]) == to_rgba8(under.px[i])) c.px[i] = {0, 0, 0, 0};
}

bool write_png(const canvas& c, const std::string& path) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return false;
  }
  png_init_io(png, fp);
  png_set_IHDR(png, info, c.w, c.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  std::vector<unsigned char> row(static_cast<size_t>(c.w) * 4);
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      const rgba8 p = to_rgba8(c.at(x, y));
      std::copy(p.begin(), p.end(), row.begin() + 4 * x);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing writes out what is still buffered, so a failure here also means an incomplete file.
  return std::fclose(fp) == 0;
}

// Each source pixel becomes a k x k block: with k = 3 and x = 10, source column 2 covers 16 to 18.
// Blending lets dst show through transparent pixels and drops what overhangs.
void blit_scaled(canvas& dst, const canvas& src, int x, int y, int k) {
  for (int sy = 0; sy < src.h; ++sy)
    for (int sx = 0; sx < src.w; ++sx)
      for (int dy = 0; dy < k; ++dy)
        for (int dx = 0; dx < k; ++dx) dst.blend(x + sx * k + dx, y + sy * k + dy, src.at(sx, sy));
}

}  // namespace ag
