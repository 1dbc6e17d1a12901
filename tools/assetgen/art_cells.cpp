// The 25 x 25 cell drawings: tiles, gems, creatures, slime, walls, fire and the miner.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "art.h"

namespace art {

using ag::alpha, ag::box, ag::canvas, ag::clamp01, ag::color, ag::fbm, ag::frame, ag::hashf, ag::hex, ag::mix,
    ag::paint, ag::paint_solid, ag::rng, ag::rotate, ag::scale, ag::sd_box, ag::sd_circle, ag::sd_ellipse,
    ag::sd_polygon, ag::sd_segment, ag::sdf_fn, ag::shader_fn, ag::smooth;

namespace {
// Filled by palette_load and only read by pal. It is shared between threads without a lock, so
// loading has to be finished before drawing begins.
std::map<std::string, color> g_palette;
constexpr float pi = 3.14159265f;
// The whole cell in local units, used as the paint bounds for shapes that don't need a tighter
// box.
constexpr box cell_box{0, 0, 25, 25};

float deg(float d) { return d * pi / 180; }

// Four-stop ramp used by gems and glows.
color ramp(color a, color b, color c, color d, float t) {
  // The stops sit at 0, 0.4, 0.7 and 1, and anything outside takes the end colour. For example t =
  // 0.55 is halfway between b and c.
  t = clamp01(t);
  if (t < 0.4f) return mix(a, b, t / 0.4f);
  if (t < 0.7f) return mix(b, c, (t - 0.4f) / 0.3f);
  return mix(c, d, (t - 0.7f) / 0.3f);
}

// Lambert term of a sphere centred at (cx, cy) with radius r, light from the upper left.
float sphere_light(float u, float v, float cx, float cy, float r) {
  float nx = (u - cx) / r, ny = (v - cy) / r;
  // Outside the circle the root would go negative; the clamp treats such points as lying on the
  // rim.
  float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
  // The light direction has a length of about 1 and v grows downwards, so negative x and y mean
  // upper left. The centre of the sphere gets 0.62 and the point facing the light nearly 1.
  return clamp01(nx * -0.52f + ny * -0.58f + nz * 0.62f);
}

void glow(canvas& c, const frame& f, float cx, float cy, float r, color col, float strength) {
  paint(
      c, f, {cx - r, cy - r, cx + r, cy + r}, [=](float u, float v) { return sd_circle(u, v, cx, cy, r); },
      [=](float u, float v) {
        // Opacity falls with the square of the distance to the rim: full strength in the centre, a
        // quarter of it at half the radius and none at the edge, so the disc shows no outline.
        float t = 1 - std::hypot(u - cx, v - cy) / r;
        return alpha(col, strength * t * t);
      });
}

// A small four-pointed star for sparkles and glints.
void star(canvas& c, const frame& f, float cx, float cy, float size, color col) {
  // The notches between the points lie at 0.22 of the size on both axes. The outline alternates
  // tip and notch, starting from the top.
  float k = size * 0.22f;
  std::vector<float> p = {cx, cy - size, cx + k, cy - k, cx + size, cy, cx + k, cy + k,
                          cx, cy + size, cx - k, cy + k, cx - size, cy, cx - k, cy - k};
  paint_solid(
      c, f, {cx - size, cy - size, cx + size, cy + size}, [p](float u, float v) { return sd_polygon(u, v, p); }, col);
}
}  // namespace

// Set by cell_player around a figure and read by lit. Being thread_local, it lets one thread draw
// a mirrored figure without turning the light in another.
thread_local float g_mirror_sign = 1;

// Returns false only when the file can't be opened. Entries are added to those already loaded, and
// a repeated name takes the last value.
bool palette_load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // A '#' marks a comment only in the first column.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string name, value;
    // Only the first two words count: anything after the value is ignored, and a line with fewer
    // than two words is skipped silently.
    if (ls >> name >> value) g_palette[name] = hex(value);
  }
  return true;
}

color pal(const std::string& name) {
  // Looks up with find because operator[] would insert a default colour for a misspelt name and
  // hide the mistake.
  auto it = g_palette.find(name);
  if (it == g_palette.end()) {
    std::fprintf(stderr, "palette: no colour named %s\n", name.c_str());
    std::exit(1);
  }
  return it->second;
}

shader_fn solid(color c) {
  return [c](float, float) { return c; };
}

shader_fn lit(const sdf_fn& d, const shader_fn& body, color dark, color light, float w) {
  // Copied now because a lambda can't capture a thread_local. Without the copy the shader would
  // read the sign when it runs, perhaps after cell_player has reset it.
  float m = g_mirror_sign;
  return [=](float u, float v) {
    // Tests the shape again at a point shifted by w. If the point to the lower right is outside,
    // this pixel is on the shaded rim; if the one to the upper left is outside, it is on the lit
    // rim. In a circle of radius 5 round the origin with w = 1, (0, 4.5) is dark and (0, -4.5) is
    // light. The dark test comes first, so parts thinner than the rim turn dark.
    if (d(u + w * m, v + w) > 0) return dark;
    if (d(u - w * m, v - w) > 0) return mix(body(u, v), light, 0.55f);
    return body(u, v);
  };
}

void cell_empty(canvas& c, const frame& f) {
  paint_solid(
      c, f, cell_box, [](float u, float v) { return sd_box(u, v, 12.5f, 12.5f, 12.5f, 12.5f); }, pal("empty"));
  // The fixed seed puts the specks in the same places on every call, so the background holds still
  // under animated cells. Changing the order of the r.range calls moves them.
  rng r(7);
  for (int i = 0; i < 5; ++i) {
    // With a radius of 0.55 and centres from 2 to 23, no speck touches the edge of the cell.
    float x = r.range(2, 23), y = r.range(2, 23);
    paint_solid(
        c, f, {x - 1, y - 1, x + 1, y + 1}, [=](float u, float v) { return sd_circle(u, v, x, y, 0.55f); },
        alpha(pal("empty_speck"), 0.8f));
  }
}

void cell_dirt(canvas& c, const frame& f) {
  color dark = pal("dirt_dark"), mid = pal("dirt_mid"), speck = pal("dirt_speck"), deep = pal("dirt_deep");
  paint(
      c, f, cell_box, [](float u, float v) { return sd_box(u, v, 12.5f, 12.5f, 12.5f, 12.5f); },
      [=](float u, float v) {
        float n = fbm(u / 5, v / 5, 11, 3, 5);
        color col = mix(dark, mid, smooth(0.3f, 0.72f, n));
        // Wraps to 0..24 even just outside the cell: u = -0.2 floors to -1, and the second modulo
        // turns that into 24. A plain % would leave it negative.
        int gu = (static_cast<int>(std::floor(u)) % 25 + 25) % 25,
            gv = (static_cast<int>(std::floor(v)) % 25 + 25) % 25;
        // One hash for each unit square gives square grains that keep their place when the frame
        // scales the cell up.
        float g = hashf(gu, gv, 12);
        if (g > 0.92f) col = mix(col, speck, 0.85f);
        else if (g < 0.07f) col = mix(col, deep, 0.75f);
        return col;
      });
  // A few pebbles, kept off the edges so the tile repeats cleanly.
  rng r(13);
  for (int i = 0; i < 4; ++i) {
    float x = r.range(4, 21), y = r.range(4, 21), rad = r.range(0.9f, 1.4f);
    auto d = [=](float u, float v) { return sd_circle(u, v, x, y, rad); };
    paint(c, f, {x - 2, y - 2, x + 2, y + 2}, d, lit(d, solid(mix(mid, speck, 0.5f)), deep, speck, 0.6f));
  }
}

void cell_stone(canvas& c, const frame& f, bool background) {
  // Without the background only the shadow and the stone are painted, so the stone can lie on
  // whatever the canvas already holds.
  if (background) cell_empty(c, f);
  // The shadow goes down first, so the stone covers all but the part that shows beneath it.
  paint(
      c, f, {2, 19, 24, 25}, [](float u, float v) { return sd_ellipse(u, v, 13.5f, 23.2f, 9.5f, 1.4f); },
      solid(color{0, 0, 0, 0.35f}));
  auto d = [](float u, float v) {
    float a = std::atan2(v - 13, u - 12.5f);
    // The radius wavers between 9.6 and 11.4. The angle is multiplied by whole numbers, so the
    // outline meets itself where atan2 jumps from pi to -pi.
    float r = 10.5f + 0.55f * std::sin(3 * a + 1) + 0.35f * std::sin(5 * a + 2);
    return std::hypot(u - 12.5f, (v - 13) * 1.04f) - r;
  };
  color dark = pal("stone_dark"), mid = pal("stone_mid"), hi = pal("stone_hi"), edge = pal("stone_edge");
  auto body = [=](float u, float v) {
    // The lighting radius is slightly larger than the widest outline, so the shading still varies
    // right up to the rim.
    float l = sphere_light(u, v, 12.5f, 13, 11.5f);
    float tex = fbm(u / 3, v / 3, 21, 3);
    color col = mix(dark, mid, l * 1.15f - 0.1f + (tex - 0.5f) * 0.4f);
    // The tenth power keeps the highlight small: light of 0.9 gives about 0.35 and 0.5 gives
    // almost nothing.
    col = mix(col, hi, std::pow(l, 10.0f) * 0.9f);
    // Two cracks, each of two segments that share an end point; taking the minimum joins them into
    // one shape.
    float crack =
        std::min({sd_segment(u, v, 12, 4.5f, 10.5f, 8.5f, 0.4f), sd_segment(u, v, 10.5f, 8.5f, 12.5f, 11.5f, 0.35f),
                  sd_segment(u, v, 18.5f, 15, 16, 18.5f, 0.4f), sd_segment(u, v, 16, 18.5f, 16.5f, 20.5f, 0.3f)});
    // Negative means inside a crack, which gets the edge colour. The next 0.6 units around it are
    // only darkened, which softens the line.
    if (crack < 0) col = mix(col, edge, 0.85f);
    else if (crack < 0.6f) col = mix(col, dark, 0.4f);
    return col;
  };
  paint(c, f, cell_box, d, lit(d, body, edge, hi));
}

void cell_steel(canvas& c, const frame& f) {
  color dark = pal("steel_dark"), mid = pal("steel_mid"), edge = pal("steel_edge"), rivet = pal("steel_rivet");
  auto plate = [](float u, float v) { return sd_box(u, v, 12.5f, 12.5f, 12.5f, 12.5f); };
  paint(c, f, cell_box, plate, [=](float u, float v) {
    // Tested before the light rim below, so the lower left and upper right corners belong to the
    // dark edge.
    if (u > 23.6f || v > 23.6f) return edge;
    // The hash depends on v alone, in steps of half a unit, which makes streaks that run across
    // the whole plate and change its tone by at most a few hundredths.
    float brushed = (hashf(0, static_cast<int>(std::floor(v * 2)), 5) - 0.5f) * 0.1f;
    color col = mix(mid, dark, (u + v) / 50 + brushed + (fbm(u / 4, v / 4, 33, 2) - 0.5f) * 0.2f);
    // A diagonal band of light where u + v lies within 2.2 of 17.
    float sheen = std::fabs(u + v - 17) < 2.2f ? 0.12f : 0;
    col = mix(col, rivet, sheen);
    if (u < 1.4f || v < 1.4f) col = mix(col, rivet, 0.45f);
    // A shallow groove inset from the rim.
    float g = std::fabs(sd_box(u, v, 12.5f, 12.5f, 9.5f, 9.5f, 1.5f));
    if (g < 0.45f) col = mix(col, edge, 0.5f);
    return col;
  });
  float pos[4][2] = {{5, 5}, {20, 5}, {5, 20}, {20, 20}};
  for (auto& p : pos) {
    float x = p[0], y = p[1];
    auto d = [=](float u, float v) { return sd_circle(u, v, x, y, 1.9f); };
    // Lit as a sphere of radius 2.2 although the rivet's disc has 1.9, so the shading doesn't
    // flatten out at its rim.
    auto body = [=](float u, float v) { return mix(dark, rivet, sphere_light(u, v, x, y, 2.2f) * 1.3f); };
    paint(c, f, {x - 3, y - 3, x + 3, y + 3}, d, lit(d, body, edge, color{1, 1, 1, 1}, 0.7f));
  }
}

namespace {
// Brick pattern shared by the brick wall and the magic wall: colour at (u, v) and whether it is mortar.
color brick_at(float u, float v, bool& is_mortar) {
  color brick = pal("brick"), hi = pal("brick_hi"), edge = pal("brick_edge"), mortar = pal("mortar");
  // Courses: a half course on top, then two full ones.
  const float tops[3] = {0, 5.5f, 15.5f}, bottoms[3] = {4.5f, 14.5f, 24.5f};
  // Stays -1 in the gaps between the courses: v = 5 is mortar, v = 10 lies in course 1.
  int course = -1;
  for (int i = 0; i < 3; ++i)
    if (v >= tops[i] && v < bottoms[i]) course = i;
  is_mortar = course < 0;
  if (!is_mortar) {
    // Joints: courses 0 and 2 at 6..7 and 18.5..19.5, course 1 at 12..13 and the cell seam.
    float j0 = course == 1 ? 0.5f : 7, j1 = course == 1 ? 12 : 18.5f, j2 = course == 1 ? 13 : 19.5f,
          j3 = course == 1 ? 24.5f : 31;
    float bu0, bu1;
    int id;
    if (course == 1) {
      // Half a unit of mortar at each side of the cell makes one full joint when two cells stand
      // side by side.
      if (u < j0 || (u >= j1 && u < j2) || u >= j3) is_mortar = true;
      bu0 = u < j1 ? j0 : j2;
      bu1 = u < j1 ? j1 : j3;
      id = u < j1 ? 0 : 1;
    } else {
      if ((u >= 6 && u < 7) || (u >= j1 && u < j2)) is_mortar = true;
      // In courses 0 and 2 a brick runs across the cell seam. Its ends are placed outside the
      // cell, so the bevel tests below find no brick end there and draw no line at the border.
      bu0 = u < 6 ? -5.5f : (u < j1 ? j0 : j2);
      bu1 = u < 6 ? 6 : (u < j1 ? j1 : 30.5f);
      // The pieces at the left and right sides share id 2, and so the same tone, because they are
      // two halves of one brick in neighbouring cells.
      id = u < 6 ? 2 : (u < j1 ? 0 : 2);
    }
    if (!is_mortar) {
      float var = hashf(course, id, 41) * 0.25f - 0.12f;
      color col = scale(brick, 1 + var + (fbm(u / 2.5f, v / 2.5f, 43, 2, 10) - 0.5f) * 0.35f);
      float dl = u - bu0, dr = bu1 - u, dt = v - tops[course], db = bottoms[course] - v;
      // The shaded right and bottom sides are tested first and win at the corners they share with
      // the lit sides.
      if (dr < 1 || db < 1) return edge;
      if (dl < 1 || dt < 1) return mix(col, hi, 0.7f);
      return col;
    }
  }
  // Reached from the gaps between the courses as well as from the upright joints inside a course.
  return scale(mortar, 1 + (hashf(static_cast<int>(u * 2) % 50, static_cast<int>(v * 2) % 50, 44) - 0.5f) * 0.3f);
}
}  // namespace

void cell_brick(canvas& c, const frame& f) {
  paint(
      c, f, cell_box, [](float u, float v) { return sd_box(u, v, 12.5f, 12.5f, 12.5f, 12.5f); },
      [](float u, float v) {
        bool m;
        return brick_at(u, v, m);
      });
}

void cell_magic(canvas& c, const frame& f, int k) {
  color violet = pal("crystal_dark"), gl = pal("glint");
  paint(
      c, f, cell_box, [](float u, float v) { return sd_box(u, v, 12.5f, 12.5f, 12.5f, 12.5f); },
      [=](float u, float v) {
        bool m;
        color col = brick_at(u, v, m);
        // Only the mortar is tinted, so the bricks themselves match those of the plain wall.
        return m ? mix(col, violet, 0.45f) : col;
      });
  // Two glints run along the mortar lines, a quarter cell per frame, wrapping at the cell edge.
  float lines[2][2] = {{15, 2}, {5, 14.5f}};
  for (auto& l : lines) {
    // Each line holds its height first and its starting offset second. Four frames of 6.25 make
    // 25, so frame 4 would stand where frame 0 does. The heights 15 and 5 fall in the mortar gaps
    // between the courses.
    float x = std::fmod(k * 6.25f + l[1], 25.0f), y = l[0];
    // The copies one cell to either side supply the part of a glint that spills over an edge. At x
    // = 2 the copy at 27 lights the right side as well, and neighbouring cells match.
    for (float dx : {-25.0f, 0.0f, 25.0f}) {
      float gx = x + dx;
      // A copy more than 5 units outside is skipped, since even the 4.5 glow can't reach the cell.
      if (gx < -5 || gx > 30) continue;
      glow(c, f, gx, y, 4.5f, violet, 0.9f);
      glow(c, f, gx, y, 2.5f, gl, 1.0f);
      star(c, f, gx, y, 3.2f, alpha(gl, 0.95f));
    }
  }
}

void cell_crystal(canvas& c, const frame& f) {
  cell_empty(c, f);
  color dark = pal("crystal_dark"), hi = pal("crystal_hi"), edge = pal("crystal_edge"), gl = pal("glint");
  auto rock = [](float u, float v) { return sd_ellipse(u, v, 12.5f, 21.5f, 9.5f, 3); };
  // The rock is painted before the prisms, which grow out of it and hide its middle.
  paint(c, f, cell_box, rock,
        lit(
            rock,
            [=](float u, float v) {
              return mix(pal("stone_dark"), pal("stone_mid"), sphere_light(u, v, 12.5f, 21, 9) * 0.8f);
            },
            pal("stone_edge"), pal("stone_hi")));
  struct prism {
    float x, y, angle, w, h;
  };
  // Each prism has the foot point, tilt in degrees, width and height. They are painted in this
  // order, so the tall third one covers the two leaning ones and the short last one stands in
  // front.
  const prism ps[4] = {
      {8, 21, -26, 4.6f, 12}, {17, 21, 24, 4.6f, 13}, {12.5f, 21.5f, -3, 6, 19}, {14.5f, 22, 8, 3.4f, 7}};
  for (const prism& p : ps) {
    auto to_local = [p](float u, float v, float& x, float& y) {
      x = u - p.x, y = v - p.y;
      // Turns the point back by the prism's tilt, so the outline below can be written upright with
      // its foot at y = 0 and its tip at -h.
      rotate(x, y, 0, 0, -deg(p.angle));
    };
    // Five corners, with the shoulders 0.8 widths below the tip: for w = 4.6 and h = 12 they lie
    // at -8.32.
    std::vector<float> poly = {-p.w / 2, 0,       -p.w / 2,          -p.h + p.w * 0.8f, 0,
                               -p.h,     p.w / 2, -p.h + p.w * 0.8f, p.w / 2,           0};
    auto d = [=](float u, float v) {
      float x, y;
      to_local(u, v, x, y);
      return sd_polygon(x, y, poly);
    };
    auto body = [=](float u, float v) {
      float x, y;
      to_local(u, v, x, y);
      bool tip = y < -p.h + p.w * 0.8f;
      // The left half faces the light and is mixed towards the highlight, the right half towards
      // the edge colour, and the tip is a separate facet on both sides.
      color col = x < 0 ? mix(dark, hi, tip ? 0.95f : 0.7f) : mix(dark, edge, tip ? 0.1f : 0.3f);
      if (std::fabs(x) < 0.3f) col = mix(col, hi, 0.5f);
      return col;
    };
    paint(c, f, cell_box, d, lit(d, body, edge, gl, 0.8f));
  }
  star(c, f, 10.5f, 5.5f, 2.2f, alpha(gl, 0.9f));
}

void cell_diamond(canvas& c, const frame& f, int k, bool background) {
  if (background) cell_empty(c, f);
  const float cx = 12.5f, cy = 12.5f, R = 10.9f, T = 5.0f;
  std::vector<float> outer, inner;
  for (int i = 0; i < 8; ++i) {
    // The offset of 22.5 degrees turns the octagon so that it has flat sides at the top, bottom,
    // left and right.
    float a = deg(i * 45 + 22.5f);
    outer.push_back(cx + R * std::cos(a));
    outer.push_back(cy + R * std::sin(a));
    inner.push_back(cx + T * std::cos(a));
    inner.push_back(cy + T * std::sin(a));
  }
  color dk = pal("diamond_dark"), d0 = pal("diamond"), d1 = pal("diamond_mid"), d2 = pal("diamond_hi");
  // The sparkle walks once round the crown over the six frames.
  float sa = deg(-135 + k * 60.0f);
  auto d = [outer](float u, float v) { return sd_polygon(u, v, outer); };
  auto body = [=](float u, float v) {
    float a = std::atan2(v - cy, u - cx), r = std::hypot(u - cx, v - cy);
    // Folds the difference into -pi..pi. Without it, 170 and -170 degrees would count as 340 apart
    // instead of 20.
    float diff = std::remainder(a - sa, 2 * pi);
    float spark = std::max(0.0f, 1 - std::fabs(diff) / deg(40));
    if (sd_polygon(u, v, inner) < 0) {
      // The sparkle is weighted by the distance from the centre, because the angle has no steady
      // value there and would show as a hard wedge.
      float t = 0.62f - (u + v - 25) / 40 + spark * 0.3f * (r / T);
      return ramp(dk, d0, d1, d2, t);
    }
    // Each facet is 45 degrees wide and centred on a multiple of 45. Rounding gives -4 to 4, and
    // -4 and 4 are the same left facet with the same cosine.
    int facet = static_cast<int>(std::lround(a / deg(45)));
    float fa = facet * deg(45);
    // Without the sparkle the facet facing the upper left gets 0.82 and the opposite one -0.02,
    // which ramp clamps to 0.
    float t = 0.4f + 0.42f * std::cos(fa - deg(-135)) + spark * 0.45f;
    color col = ramp(dk, d0, d1, d2, t);
    // Fine lines along the facet seams.
    float seam = std::fabs(std::remainder(a - deg(22.5f), deg(45))) * r;
    // The seam angle was multiplied by the radius, so the line keeps the same width from the inner
    // octagon to the rim.
    if (seam < 0.35f) col = mix(col, dk, 0.35f);
    return col;
  };
  paint(c, f, cell_box, d, lit(d, body, dk, d2));
  // A radius of 7.2 puts the star among the outer facets, between the inner octagon at 5 and the
  // rim at 10.9.
  float sx = cx + 7.2f * std::cos(sa), sy = cy + 7.2f * std::sin(sa);
  glow(c, f, sx, sy, 3.5f, d2, 0.9f);
  star(c, f, sx, sy, 4.2f, color{1, 1, 1, 1});
}

void cell_exit(canvas& c, const frame& f, int k) {
  cell_steel(c, f);
  // Frame 0 is the bright one; every other k gives the same dimmed door, without the halo.
  float b = k == 0 ? 1.0f : 0.62f;
  color gold = scale(pal("gold"), b), gdark = scale(pal("gold_dark"), b), ghi = mix(pal("gold_hi"), gold, 1 - b);
  auto opening = [](float u, float v) {
    // The union of a box from 10 to 23 and a circle centred on the box's top edge makes a
    // round-topped doorway.
    return std::min(sd_box(u, v, 12.5f, 16.5f, 5.5f, 6.5f), sd_circle(u, v, 12.5f, 10, 5.5f));
  };
  // Painted before the frame and the opening, which cover its inner part. The glow starts at the
  // outline with an opacity of 0.35 and fades to nothing 3.5 units out.
  if (k == 0)
    paint(
        c, f, cell_box, [opening](float u, float v) { return opening(u, v) - 3.5f; },
        [=](float u, float v) { return alpha(pal("gold"), 0.35f * clamp01(1 - opening(u, v) / 3.5f)); });
  auto ring = [opening](float u, float v) {
    float o = opening(u, v);
    // Negative only where the distance to the opening is between 0 and 2.2, so the band lies
    // around the doorway and not over it.
    return std::max(o - 2.2f, -o);
  };
  paint(c, f, cell_box, ring, lit(ring, solid(gold), gdark, ghi, 0.7f));
  paint(c, f, cell_box, opening, [=](float, float v) {
    return mix(color{0.05f, 0.035f, 0.02f, 1}, scale(pal("gold_dark"), 0.55f * b), smooth(10, 23, v));
  });
}

void cell_fire(canvas& c, const frame& f, int kind) {
  cell_empty(c, f);
  color core, mid, edge;
  if (kind == 0) core = pal("gold_hi"), mid = pal("fire_yellow"), edge = pal("fire_orange");
  else if (kind == 1) core = pal("fire_yellow"), mid = pal("fire_orange"), edge = pal("fire_red");
  else core = color{1, 1, 1, 1}, mid = pal("glint"), edge = pal("flash_violet");
  // Each kind has its own fixed seed, so its flame differs from the others but comes out the same
  // every time.
  rng r(50 + kind);
  glow(c, f, 12.5f, 12.5f, 12.5f, edge, 0.55f);
  // The larger flame goes down first; the smaller one on top is mixed with the core colour to look
  // hotter.
  for (int layer = 0; layer < 2; ++layer) {
    std::vector<float> p;
    int spikes = 11;
    float ro = layer == 0 ? 11.5f : 7.5f, ri = layer == 0 ? 5.5f : 3.5f, rot = r.range(0, 1);
    for (int i = 0; i < 2 * spikes; ++i) {
      // Even points are tips and odd ones notches. The 22 steps of pi / 11 go once round, and the
      // random factor keeps the spikes from looking regular.
      float a = (i + rot) * pi / spikes, rad = (i % 2 == 0 ? ro * r.range(0.8f, 1.0f) : ri * r.range(0.85f, 1.15f));
      p.push_back(12.5f + rad * std::cos(a));
      p.push_back(12.5f + rad * std::sin(a));
    }
    auto d = [p](float u, float v) { return sd_polygon(u, v, p); };
    float lr = ro;
    paint(c, f, cell_box, d, [=](float u, float v) {
      float t = std::hypot(u - 12.5f, v - 12.5f) / lr;
      color col = t < 0.35f ? mix(core, mid, t / 0.35f) : mix(mid, edge, (t - 0.35f) / 0.65f);
      return layer == 0 ? col : mix(col, core, 0.4f);
    });
  }
  for (int i = 0; i < 6; ++i) {
    // Sparks lie at most 11.5 from the centre with a radius of 0.7, which keeps them within the
    // cell's half width of 12.5.
    float a = r.range(0, 2 * pi), rad = r.range(9, 11.5f);
    float x = 12.5f + rad * std::cos(a), y = 12.5f + rad * std::sin(a);
    paint_solid(
        c, f, {x - 1, y - 1, x + 1, y + 1}, [=](float u, float v) { return sd_circle(u, v, x, y, 0.7f); }, mid);
  }
}

void cell_firefly(canvas& c, const frame& f, int k, bool background) {
  if (background) cell_empty(c, f);
  color body = pal("firefly"), dark = pal("firefly_dark"), core = pal("firefly_core");
  glow(c, f, 12.5f, 12.5f, 12.5f, body, 0.45f);
  // A quarter turn over the six frames; the square's symmetry closes the loop.
  float a = deg(k * 15.0f);
  // Takes u and v by value, so the rotation stays inside and one call doesn't disturb the next.
  auto sq = [a](float u, float v, float half) {
    rotate(u, v, 12.5f, 12.5f, -a);
    return sd_box(u, v, 12.5f, 12.5f, half, half, 1.3f);
  };
  // The outer square minus the inner one, which leaves a band from 4.4 to 7.6 along each side.
  auto ring = [sq](float u, float v) { return std::max(sq(u, v, 7.6f), -sq(u, v, 4.4f)); };
  // The dark filling reaches to 5, a little under the band painted next, so no background shows
  // between them.
  paint(
      c, f, cell_box, [sq](float u, float v) { return sq(u, v, 5); }, solid(scale(dark, 0.8f)));
  paint(c, f, cell_box, ring,
        lit(
            ring, [=](float u, float v) { return mix(body, core, clamp01(0.4f - (u + v - 25) / 30)); }, dark, core));
  auto cd = [](float u, float v) { return sd_circle(u, v, 12.5f, 12.5f, 3.1f); };
  paint(c, f, cell_box, cd, [=](float u, float v) {
    float t = std::hypot(u - 12.5f, v - 12.5f) / 3.1f;
    return mix(color{1, 1, 0.9f, 1}, core, t * 1.3f);
  });
}

void cell_butterfly(canvas& c, const frame& f, int k, bool background) {
  if (background) cell_empty(c, f);
  // How far the wings are open. The half-open value appears twice, so the frames run open, half,
  // closed, half and join up again.
  const float open[4] = {1.0f, 0.66f, 0.3f, 0.66f};
  float w = open[k % 4];
  color wing = pal("wing"), dark = pal("wing_dark"), edge = pal("wing_edge"), gl = pal("glint");
  for (int side = -1; side <= 1; side += 2) {
    float s = static_cast<float>(side);
    auto upper = [=](float u, float v) {
      float x = u, y = v;
      // The opposite sign for each side tilts the upper wings as mirror images.
      rotate(x, y, 12.5f + s * 5.6f * w, 9.5f, s * deg(18));
      return sd_ellipse(x, y, 12.5f + s * 5.6f * w, 9.5f, 5.4f * w + 0.7f, 5.0f);
    };
    auto lower = [=](float u, float v) { return sd_ellipse(u, v, 12.5f + s * 4.2f * w, 17, 3.9f * w + 0.6f, 3.6f); };
    // Builds a shader that holds its own copies of the spot's position and size, so one formula
    // serves both wings of a side.
    auto shade_fn = [=](float cxw, float cy, float spot) {
      return [=](float u, float v) {
        // The divisor shrinks with the wing, so a folded wing still runs through the dark to light
        // gradient.
        float t = std::fabs(u - 12.5f) / (9 * w + 1);
        color col = mix(dark, wing, t * 1.4f);
        // The spot narrows as the wing closes; the added 0.2 keeps it from vanishing at the
        // smallest opening.
        if (std::hypot((u - cxw) / (w + 0.2f), v - cy) < spot) col = mix(col, gl, 0.8f);
        return col;
      };
    };
    // The lower wing is painted first and the upper one overlaps it; the body and feelers come
    // last and cover the joint.
    paint(c, f, cell_box, lower, lit(lower, shade_fn(12.5f + s * 5.2f * w, 17.5f, 1.2f), edge, gl, 0.8f));
    paint(c, f, cell_box, upper, lit(upper, shade_fn(12.5f + s * 7.2f * w, 8.5f, 1.6f), edge, gl, 0.8f));
  }
  auto bd = [](float u, float v) {
    return std::min(sd_segment(u, v, 12.5f, 8, 12.5f, 19.5f, 1.3f), sd_circle(u, v, 12.5f, 6.8f, 1.8f));
  };
  paint(c, f, cell_box, bd, lit(bd, solid(edge), scale(edge, 0.6f), dark, 0.6f));
  auto ant = [](float u, float v) {
    return std::min({sd_segment(u, v, 12, 5.5f, 9, 1.8f, 0.35f), sd_segment(u, v, 13, 5.5f, 16, 1.8f, 0.35f),
                     sd_circle(u, v, 9, 1.8f, 0.8f), sd_circle(u, v, 16, 1.8f, 0.8f)});
  };
  paint_solid(c, f, cell_box, ant, edge);
}

void cell_slime(canvas& c, const frame& f, int k) {
  cell_empty(c, f);
  // Each frame is a quarter turn of phase, so the wobble and the wandering highlight are back at
  // the start after four.
  float ph = k * pi / 2;
  auto d = [ph](float u, float v) {
    float a = std::atan2(v - 13, u - 12.5f);
    // The radius stays below 11.6, so even from the centre at (12.5, 13) the bulges remain inside
    // the cell.
    float r = 10.2f + 0.9f * std::sin(3 * a + ph) + 0.5f * std::sin(2 * a - ph + 1);
    return std::hypot(u - 12.5f, v - 13) - r;
  };
  color dark = pal("slime_dark"), mid = pal("slime"), hi = pal("slime_hi"), edge = pal("slime_edge");
  float hx = 9 + 1.6f * std::cos(ph), hy = 9 + 1.1f * std::sin(ph);
  auto body = [=](float u, float v) {
    color col = mix(dark, mid, sphere_light(u, v, 12.5f, 13, 12) * 1.2f);
    // Bubbles rise inside the jelly.
    for (int i = 0; i < 3; ++i) {
      // Each frame lifts a bubble by 2.5 within a path of 10, so four frames close the loop. The
      // first bubble stands at 19, 16.5, 14 and 11.5; the other two start further along.
      float bx = 9.5f + i * 3.5f, by = 19 - std::fmod(k * 2.5f + i * 3.3f, 10.0f);
      if (sd_circle(u, v, bx, by, 0.9f) < 0) col = mix(col, hi, 0.45f);
    }
    float h = std::hypot((u - hx) / 2.6f, (v - hy) / 1.7f);
    if (h < 1) col = mix(col, hi, 0.85f * (1 - h * h));
    return col;
  };
  paint(c, f, cell_box, d, lit(d, body, edge, hi));
}

namespace {
struct miner_colors {
  color helmet, hdark, lamp, suit, sdark, skin, kdark, boot, ink, edge;
};

miner_colors miner_palette() {
  // The values are matched by position, so their order must follow the members of miner_colors;
  // the last one is filled in on the next line.
  miner_colors m{pal("helmet"), pal("helmet_dark"), pal("lamp"), pal("suit"), pal("suit_dark"),
                 pal("skin"),   pal("skin_dark"),   pal("boot"), pal("ink"),  {}};
  m.edge = scale(m.sdark, 0.6f);
  return m;
}

// Paints one lit part of the miner: the shape in its base colour with outline and highlight.
struct miner_part {
  // Only references are held, so a miner_part must not outlive the canvas and frame it was made
  // from.
  canvas& c;
  const frame& f;
  void operator()(const sdf_fn& d, color base, color dark) const {
    // lit runs at the moment of painting and so picks up the mirror sign that cell_player has set.
    paint(c, f, cell_box, d, lit(d, solid(base), dark, color{1, 1, 1, 1}, 0.7f));
  }
};

// Facing the player: symmetric, lamp in the middle of the helmet.
void miner_facing(canvas& c, const frame& f, const miner_colors& m) {
  const miner_part part{c, f};
  // The legs go first so that the torso covers their upper ends.
  for (float x : {10.6f, 14.4f}) {
    part([x](float u, float v) { return sd_segment(u, v, x, 17.5f, x, 21.8f, 1.75f); }, m.sdark, m.edge);
    part([x](float u, float v) { return sd_ellipse(u, v, x + (x < 12.5f ? -0.4f : 0.4f), 22.6f, 2.0f, 1.2f); }, m.boot,
         scale(m.boot, 0.6f));
  }
  part([](float u, float v) { return sd_box(u, v, 12.5f, 14.8f, 4.1f, 3.8f, 1.6f); }, m.suit, m.edge);
  part([](float u, float v) { return sd_box(u, v, 12.5f, 17.6f, 4.0f, 0.55f); }, m.boot, scale(m.boot, 0.6f));
  for (float s : {-1.0f, 1.0f}) {
    part([s](float u, float v) { return sd_segment(u, v, 12.5f + s * 4.1f, 12.6f, 12.5f + s * 5.1f, 16.8f, 1.35f); },
         m.suit, m.edge);
    part([s](float u, float v) { return sd_circle(u, v, 12.5f + s * 5.2f, 17.5f, 1.35f); }, m.skin, m.kdark);
  }
  part([](float u, float v) { return sd_circle(u, v, 12.5f, 9.4f, 4.0f); }, m.skin, m.kdark);
  for (float x : {11.1f, 13.9f})
    paint_solid(
        c, f, cell_box, [x](float u, float v) { return sd_circle(u, v, x, 9.3f, 0.6f); }, m.ink);
  // The mouth is a thin ring of radius 2, cut off above v = 10.6 so that only its lower arc is
  // left as a smile.
  paint_solid(
      c, f, cell_box,
      [](float u, float v) { return std::max(std::fabs(sd_circle(u, v, 12.5f, 9.6f, 2.0f)) - 0.35f, 10.6f - v); },
      scale(m.kdark, 0.8f));
  // An ellipse cut flat at v = 7. It is painted after the face to hide the top of the head, and
  // the brim then covers the cut.
  auto dome = [](float u, float v) { return std::max(sd_ellipse(u, v, 12.5f, 6.8f, 5.1f, 4.6f), v - 7.0f); };
  part(dome, m.helmet, m.hdark);
  part([](float u, float v) { return sd_box(u, v, 12.5f, 7.2f, 5.9f, 0.85f, 0.6f); }, m.helmet, m.hdark);
  glow(c, f, 12.5f, 4.6f, 4.0f, m.lamp, 0.5f);
  part([](float u, float v) { return sd_circle(u, v, 12.5f, 4.6f, 1.5f); }, m.lamp, m.hdark);
}

// Side view facing right. Walking frames swing legs and arms in opposition; pushing leans in.
struct stance {
  // The limb values are angles in degrees from straight down, positive to the front. bob moves the
  // body vertically, and a negative value raises it.
  float bob, leg_front, leg_back, arm_front, arm_back, lean;
};
// Indexed by pose. Entry 0 only keeps the numbering, as cell_player draws that pose from the
// front. Poses 1 and 3 are full strides with the limbs exchanged, 2 and 4 the raised steps between
// them, and 5 is pushing.
const stance stances[6] = {{0, 0, 0, 0, 0, 0},       {0, 30, -30, -28, 28, 0}, {-0.8f, 8, -8, -8, 8, 0},
                           {0, -30, 30, 28, -28, 0}, {-0.8f, -8, 8, 8, -8, 0}, {0, 14, -38, 80, 70, 14}};

// A shape of the side view, carried by the stance's lean about the feet.
std::function<float(float, float)> leaning(float lean, std::function<float(float, float)> d) {
  return [lean, d](float u, float v) {
    // Turning the sample point back by the lean has the same effect as turning the shape forward.
    // The pivot is at the feet, so they stay on the ground while the head moves furthest.
    if (lean != 0) rotate(u, v, 12.5f, 23.5f, -lean);
    return d(u, v);
  };
}

void miner_side_head(canvas& c, const frame& f, const miner_colors& m, float lean, float b) {
  const miner_part part{c, f};
  auto xf = [lean](std::function<float(float, float)> d) { return leaning(lean, d); };
  part(xf([=](float u, float v) {
         // The small second circle joined to the head is the nose, which shows that the figure
         // faces right.
         return std::min(sd_circle(u, v, 13, 9.3f + b, 3.9f), sd_circle(u, v, 16.8f, 10.0f + b, 1.0f));
       }),
       m.skin, m.kdark);
  paint_solid(c, f, cell_box, xf([=](float u, float v) { return sd_circle(u, v, 15.1f, 8.9f + b, 0.65f); }), m.ink);
  part(xf([=](float u, float v) { return std::max(sd_ellipse(u, v, 12.7f, 6.8f + b, 5.0f, 4.6f), v - (7.1f + b)); }),
       m.helmet, m.hdark);
  part(xf([=](float u, float v) { return sd_box(u, v, 13.6f, 7.3f + b, 5.9f, 0.8f, 0.6f); }), m.helmet, m.hdark);
  // The lamp's glow sits ahead of the lamp, wherever the lean has carried it.
  float lx = 20.0f, ly = 5.3f + b;
  // glow takes a centre and not a shape, so this point is turned forward by +lean where the shapes
  // turn their samples by -lean.
  if (lean != 0) rotate(lx, ly, 12.5f, 23.5f, lean);
  glow(c, f, lx, ly, 4.5f, m.lamp, 0.45f);
  part(xf([=](float u, float v) { return sd_circle(u, v, 17.5f, 5.3f + b, 2.0f); }), m.hdark, scale(m.hdark, 0.6f));
  part(xf([=](float u, float v) { return sd_circle(u, v, 17.9f, 5.3f + b, 1.4f); }), m.lamp, m.hdark);
}

void miner_side(canvas& c, const frame& f, const miner_colors& m, int pose) {
  const miner_part part{c, f};
  const stance& s = stances[pose];
  const float lean = deg(s.lean), b = s.bob;
  auto xf = [lean](std::function<float(float, float)> d) { return leaning(lean, d); };
  // The hip and the shoulder both carry the bob, so the whole figure rises with its limbs at their
  // full length.
  const float hip_x = 12.0f, hip_y = 17.3f + b, sh_x = 12.5f, sh_y = 12.6f + b;
  auto leg = [&](float angle, color col) {
    // An angle of 0 hangs straight down and a positive one swings to the right, the way the figure
    // faces.
    float a = deg(angle), ex = hip_x + 5.0f * std::sin(a), ey = hip_y + 5.0f * std::cos(a);
    part(xf([=](float u, float v) { return sd_segment(u, v, hip_x, hip_y, ex, ey, 1.75f); }), col, m.edge);
    part(xf([=](float u, float v) { return sd_segment(u, v, ex - 0.2f, ey + 0.4f, ex + 1.6f, ey + 0.4f, 1.1f); }),
         m.boot, scale(m.boot, 0.6f));
  };
  auto arm = [&](float angle, color col) {
    // For the pushing arm at 80 degrees this puts the hand at about (17.2, 13.4) before the lean,
    // almost level with the shoulder.
    float a = deg(angle), ex = sh_x + 4.8f * std::sin(a), ey = sh_y + 4.8f * std::cos(a);
    part(xf([=](float u, float v) { return sd_segment(u, v, sh_x, sh_y, ex, ey, 1.35f); }), col, m.edge);
    part(xf([=](float u, float v) { return sd_circle(u, v, ex, ey, 1.35f); }), m.skin, m.kdark);
  };
  // Painted from back to front: the far leg and arm, the torso and belt, the near leg, the head,
  // and last the near arm, which must lie over the body.
  leg(s.leg_back, m.sdark);
  arm(s.arm_back, m.sdark);
  part(xf([=](float u, float v) { return sd_box(u, v, 12.3f, 14.9f + b, 3.8f, 3.7f, 1.6f); }), m.suit, m.edge);
  part(xf([=](float u, float v) { return sd_box(u, v, 12.3f, 17.6f + b, 3.7f, 0.55f); }), m.boot, scale(m.boot, 0.6f));
  leg(s.leg_front, m.suit);
  miner_side_head(c, f, m, lean, b);
  arm(s.arm_front, m.suit);
}
}  // namespace

void cell_player(canvas& c, const frame& fr, int pose, bool mirror, bool background) {
  // Drawn with the caller's frame, before the mirrored copy is made, so the specks lie in the same
  // places for both directions.
  if (background) cell_empty(c, fr);
  frame f = fr;
  f.mirror = mirror;
  // Has to be set before anything is painted, since lit reads it as each part is made. The pose
  // must be within 0 to 5 because it indexes the stances.
  g_mirror_sign = mirror ? -1.0f : 1.0f;
  const miner_colors m = miner_palette();
  if (pose == 0) miner_facing(c, f, m);
  else miner_side(c, f, m, pose);
  // Put back so that the next cell drawn on this thread is lit from the correct side.
  g_mirror_sign = 1;
}

}  // namespace art
