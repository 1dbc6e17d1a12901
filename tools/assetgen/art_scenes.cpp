// The larger pictures: pocket watch, game-over loop, troll face, title image and partner banner.
#include <cmath>

#include "art.h"

namespace art {

using ag::alpha, ag::box, ag::box_blur, ag::canvas, ag::clamp01, ag::color, ag::fbm, ag::frame, ag::hashf, ag::mix,
    ag::paint, ag::paint_solid, ag::rng, ag::rotate, ag::scale, ag::sd_box, ag::sd_circle, ag::sd_ellipse,
    ag::sd_polygon, ag::sd_segment, ag::sdf_fn, ag::smooth, ag::text_mask, ag::text_width;

namespace {
constexpr float pi = 3.14159265f;
float deg(float d) { return d * pi / 180; }

const char* const font = "DejaVu Sans";

// Paints a coverage mask in one colour.
void mask_fill(canvas& c, const std::vector<float>& m, color col) {
  // The mask must hold c.w * c.h values in row order, because it is indexed with the canvas width.
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      // Coverage and the colour's own alpha are multiplied together, and blend receives colour
      // channels already multiplied by that alpha.
      float a = m[static_cast<size_t>(y) * c.w + x] * col.a;
      if (a > 0) c.blend(x, y, {col.r * a, col.g * a, col.b * a, a});
    }
}

// Keeps only what lies inside the shape, with an anti-aliased edge.
void clip_to(canvas& c, const sdf_fn& d) {
  // Callers run this last, because whatever is painted afterwards would not be cut to the shape.
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      // Counts how many points of a 4 x 4 grid inside the pixel lie in the shape. With 8 of 16
      // inside, k is 0.5 and all four channels are halved, which keeps colour and alpha in step.
      int in = 0;
      for (int s = 0; s < 16; ++s)
        if (d(x + (s % 4 + 0.5f) / 4, y + (s / 4 + 0.5f) / 4) < 0) ++in;
      float k = in / 16.0f;
      color& p = c.at(x, y);
      p = {p.r * k, p.g * k, p.b * k, p.a * k};
    }
}

// Using floor keeps the result in the range from 0 up to 1 for negative input too: -0.25 gives
// 0.75.
float frac(float x) { return x - std::floor(x); }

void pebble(canvas& c, float x, float y, float r, float light, unsigned seed) {
  frame f;
  auto d = [=](float u, float v) {
    float a = std::atan2(v - y, u - x);
    // The radius swings by 12 percent in three lobes around the centre, and the seed turns them by
    // shifting the sine's phase. The paint box below reaches 1.3 r, which leaves room for the
    // largest radius of 1.12 r.
    return std::hypot(u - x, v - y) - r * (1 + 0.12f * std::sin(3 * a + seed));
  };
  color dark = scale(pal("stone_dark"), light), mid = scale(pal("stone_mid"), light);
  auto body = [=](float u, float v) {
    // The blend is 0.6 at the centre and rises towards the upper left, so pebbles are lighter on
    // that side.
    float t = clamp01(0.6f - ((u - x) + (v - y)) / (3 * r));
    return mix(dark, mid, t);
  };
  paint(c, f, {x - r * 1.3f, y - r * 1.3f, x + r * 1.3f, y + r * 1.3f}, d,
        lit(d, body, scale(pal("stone_edge"), light), scale(pal("stone_hi"), light), 1.2f));
}
}  // namespace

void stone_text(canvas& c, const std::string& text, float size, float x, float baseline, float light, unsigned seed) {
  // Lays down three layers from one glyph mask: a soft shadow, a dark rim, then the textured face.
  // Blur and offset sizes follow the text size, with minimums for small text: size 132 gives a
  // bevel radius of 4, a rim radius of 2 and a shadow offset of 6, while size 40 gives 1, 1 and 2.
  int w = c.w, h = c.h;
  std::vector<float> m = text_mask(w, h, text, font, true, size, x, baseline);
  std::vector<float> bev = m, rim = m, shadow(m.size(), 0.0f);
  int br = std::max(1, static_cast<int>(size / 28));
  box_blur(bev, w, h, br);
  box_blur(rim, w, h, std::max(1, static_cast<int>(size / 45)));
  int off = std::max(2, static_cast<int>(size / 22));
  // Copies the mask down and right by off pixels. Starting at off keeps the source index from
  // going negative; the skipped rows and columns stay zero.
  for (int y = off; y < h; ++y)
    for (int xx = off; xx < w; ++xx)
      shadow[static_cast<size_t>(y) * w + xx] = m[static_cast<size_t>(y - off) * w + xx - off];
  box_blur(shadow, w, h, off);
  color dark = pal("stone_dark"), mid = pal("stone_mid"), hi = pal("stone_hi"), edge = pal("stone_edge");
  // The bevel samples reach br pixels past the current one, so coordinates are clamped to stay
  // inside the mask at the canvas border.
  auto at = [&](const std::vector<float>& v, int xx, int yy) {
    xx = std::clamp(xx, 0, w - 1), yy = std::clamp(yy, 0, h - 1);
    return v[static_cast<size_t>(yy) * w + xx];
  };
  for (int y = 0; y < h; ++y)
    for (int xx = 0; xx < w; ++xx) {
      size_t i = static_cast<size_t>(y) * w + xx;
      float sh = shadow[i] * 0.75f;
      if (sh > 0.003f) c.blend(xx, y, {0, 0, 0, sh});
      // Blurring spreads coverage beyond the glyph, and the factor 3 makes a third of full
      // coverage opaque already, which turns the faint spread into a firm outline.
      float r = clamp01(rim[i] * 3);
      if (r > 0.003f) {
        color e = scale(edge, light);
        c.blend(xx, y, {e.r * r, e.g * r, e.b * r, r});
      }
      float a = m[i];
      // Shadow and rim are already down at this point; only the face is skipped outside the
      // letters.
      if (a <= 0.003f) continue;
      // The slope of the blurred mask along the diagonal: about zero inside broad strokes,
      // positive at lower-right edges and negative at upper-left ones. Past 0.25 either way the
      // colour moves towards hi or edge.
      float g = (at(bev, xx - br, y - br) - at(bev, xx + br, y + br)) * 1.6f;
      float tex = fbm(xx / 9.0f, y / 9.0f, seed, 4);
      color col = mix(dark, mid, 0.45f + (tex - 0.5f) * 0.9f + g * 0.6f);
      if (g > 0.25f) col = mix(col, hi, clamp01((g - 0.25f) * 1.5f));
      if (g < -0.25f) col = mix(col, edge, clamp01((-g - 0.25f) * 1.5f));
      // Values close to 0.5 form thin winding lines where the noise crosses its middle, and these
      // are darkened as cracks.
      float crack = std::fabs(fbm(xx / 22.0f, y / 22.0f, seed + 7, 3) - 0.5f);
      if (crack < 0.012f) col = mix(col, edge, 0.8f);
      // Integer division gives each block of 2 x 2 pixels one hash value, so the dark pits are two
      // pixels wide.
      if (hashf(xx / 2, y / 2, seed + 3) > 0.985f) col = mix(col, edge, 0.5f);
      col = scale(col, light);
      c.blend(xx, y, {col.r * a, col.g * a, col.b * a, a});
    }
}

canvas picture_clock() {
  canvas c(24, 30);
  frame f;
  color gold = pal("gold"), gdark = pal("gold_dark"), ghi = pal("gold_hi"), face = pal("watch_face"), ink = pal("ink");
  box all{0, 0, 24, 30};
  // Taking the absolute distance to a circle of radius 2.4 and subtracting 1 leaves a ring from
  // radius 1.4 to 3.4, whose top just touches row 0.
  auto bow = [](float u, float v) { return std::fabs(sd_circle(u, v, 12, 3.4f, 2.4f)) - 1.0f; };
  paint(c, f, all, bow, lit(bow, solid(gold), gdark, ghi, 0.7f));
  auto crown = [](float u, float v) { return sd_box(u, v, 12, 7.2f, 2.0f, 1.6f, 0.5f); };
  paint(c, f, all, crown, lit(crown, solid(gold), gdark, ghi, 0.7f));
  auto kase = [](float u, float v) { return sd_circle(u, v, 12, 18.5f, 10.8f); };
  paint(c, f, all, kase,
        lit(
            kase, [=](float u, float v) { return mix(gdark, ghi, clamp01(0.75f - ((u - 12) + (v - 18.5f)) / 18)); },
            scale(gdark, 0.7f), ghi, 1.0f));
  auto dial = [](float u, float v) { return sd_circle(u, v, 12, 18.5f, 8.3f); };
  paint(c, f, all, dial,
        [=](float u, float v) { return mix(face, scale(face, 0.8f), clamp01(((u - 12) + (v - 18.5f)) / 14 + 0.5f)); });
  // Twelve marks, 30 degrees apart, at radius 6.9; every third is larger. The small paint box of 1
  // pixel each way must hold the largest radius, 0.8.
  for (int i = 0; i < 12; ++i) {
    float a = deg(i * 30.0f), x = 12 + 6.9f * std::cos(a), y = 18.5f + 6.9f * std::sin(a);
    float r = i % 3 == 0 ? 0.8f : 0.45f;
    paint_solid(
        c, f, {x - 1, y - 1, x + 1, y + 1}, [=](float u, float v) { return sd_circle(u, v, x, y, r); }, ink);
  }
  // The longer, thinner hand points straight up and the shorter one about 29 degrees below
  // horizontal to the right, so the watch reads four o'clock.
  paint_solid(
      c, f, all, [](float u, float v) { return sd_segment(u, v, 12, 18.5f, 12, 12.8f, 0.55f); }, ink);
  paint_solid(
      c, f, all, [](float u, float v) { return sd_segment(u, v, 12, 18.5f, 15.8f, 20.6f, 0.65f); }, ink);
  // Painted after both hands so that it covers the point where they meet.
  paint_solid(
      c, f, all, [](float u, float v) { return sd_circle(u, v, 12, 18.5f, 1.1f); }, gdark);
  return c;
}

// One frame of the game-over loop: the lamp's brightness, the time in the loop, where the
// fallen lamp lies and where its beam points.
struct game_over_frame {
  float L, t;
  float lamp_x, lamp_y, beam_a;
  static constexpr float hx = 70, hy = 262;  // the helmet lies here
  static constexpr float tilt_deg = -22;
  float beam(float u, float v) const {
    // Strength is the product of two falloffs. The angular one reaches zero 24 degrees off the
    // axis; the distance one is full up to 64 pixels and zero from 384. At 12 degrees and 224
    // pixels that is 0.5 * 0.5 = 0.25. The remainder call wraps the angle difference, so a beam
    // across the jump at pi still works.
    float a = std::atan2(v - lamp_y, u - lamp_x), dist = std::hypot(u - lamp_x, v - lamp_y);
    float off = std::fabs(std::remainder(a - beam_a, 2 * pi));
    return clamp01(1 - off / deg(24)) * clamp01(1.2f - dist / 320);
  }
};

game_over_frame game_over_at(int k) {
  // Brightness of the dying lamp over the 21 frames; starts and ends bright so the loop closes.
  const float flicker[21] = {1,    0.95f, 1, 0.85f, 0.3f, 0.9f, 1, 0.7f, 0.15f, 0.05f, 0.5f,
                             0.1f, 0,     0, 0.25f, 0.8f, 0.4f, 1, 0.9f, 1,     0.95f};
  // The lamp starts at (30, -14) in the helmet's own coordinates. It has to be rotated about the
  // origin first and moved to the helmet's place second, and beam_a needs the final position.
  game_over_frame g{flicker[k % 21], (k % 21) / 21.0f, 30, -14, 0};
  rotate(g.lamp_x, g.lamp_y, 0, 0, deg(game_over_frame::tilt_deg));
  g.lamp_x += game_over_frame::hx, g.lamp_y += game_over_frame::hy;
  // Aims the beam at the point (170, 110), near the foot of the upper word.
  g.beam_a = std::atan2(110 - g.lamp_y, 170 - g.lamp_x);
  return g;
}

// The game writes "GAME OVER" across rows -10..7 and its prompt's black box across rows
// 150..167: the panel stops short of both bands, so the texts stand on the cave behind.
float game_over_panel(float u, float v) {
  // The smaller of two distances joins the shapes: one rounded box covers rows 12 to 146, the
  // other rows 173 to 299.
  return std::min(sd_box(u, v, 150, 79, 149, 67, 24), sd_box(u, v, 150, 236, 149, 63, 24));
}

// Rock, a dirt floor and stalactites, lit by the lamp.
void game_over_cave(canvas& c, const game_over_frame& g) {
  color empty = pal("empty"), rock = pal("stone_dark"), dirt = pal("dirt_dark"), dmid = pal("dirt_mid");
  paint(
      c, frame{}, {0, 0, 300, 300}, game_over_panel,
      [=](float u, float v) {
        // With the lamp out the rock keeps a quarter of its brightness. At full lamp it has about
        // 0.51 outside the beam and 1 in its centre.
        float light = 0.25f + 0.75f * g.L * (0.35f + 0.65f * g.beam(u, v));
        float n = fbm(u / 30, v / 30, 61, 4);
        color col = mix(empty, scale(rock, 0.55f), smooth(0.35f, 0.75f, n));
        // Two sines of different length keep the floor line uneven, between rows 262 and 278.
        float floor_y = 270 + 5 * std::sin(u / 37) + 3 * std::sin(u / 13);
        if (v > floor_y) col = mix(dirt, dmid, fbm(u / 8, v / 8, 62, 3));
        // The product of two absolute sines gives hanging points of varied length that end between
        // rows 24 and 42.
        float drip = 24 + 18 * std::fabs(std::sin(u / 23)) * std::fabs(std::sin(u / 9 + 1));
        if (v < drip) col = mix(scale(rock, 0.8f), rock, fbm(u / 6, v / 6, 63, 2));
        return scale(col, light);
      },
      1);
}

void game_over_words(canvas& c, const game_over_frame& g) {
  float text_light = 0.3f + 0.7f * g.L;
  // Widths are measured with the same font, weight and size that stone_text uses, otherwise the
  // words would not be centred on column 150.
  float gw = text_width("GAME", font, true, 66), ow = text_width("OVER", font, true, 66);
  stone_text(c, "GAME", 66, 150 - gw / 2, 104, text_light, 71);
  stone_text(c, "OVER", 66, 150 - ow / 2, 226, text_light, 72);
}

// Pebbles keep tumbling from the roof; each falls a whole number of times per loop.
void game_over_pebbles(canvas& c, const game_over_frame& g) {
  // Each row holds the column, the starting phase, the falls per loop and the radius. The falls
  // must be whole numbers, so that the phase after 21 frames equals the one at the start.
  const float peb[6][4] = {{60, 0.1f, 1, 6},  {205, 0.55f, 1, 8}, {250, 0.3f, 2, 5},
                           {130, 0.8f, 1, 4}, {30, 0.65f, 2, 4},  {180, 0.05f, 2, 5}};
  for (auto& p : peb) {
    // The phase maps to a height from -10, above the picture, to just under 260: phase 0.55 at t =
    // 0 gives y = 138.5. The seed below comes from the column, so a pebble keeps its shape from
    // frame to frame.
    float y = -10 + frac(g.t * p[2] + p[1]) * 270;
    if (y < 266) pebble(c, p[0], y, p[3], 0.45f + 0.55f * g.L, static_cast<unsigned>(p[0]));
  }
}

// The fallen helmet, lamp towards the words.
void game_over_helmet(canvas& c, const game_over_frame& g) {
  constexpr float hx = game_over_frame::hx, hy = game_over_frame::hy;
  const float tilt = deg(game_over_frame::tilt_deg);
  frame f;
  // Takes a canvas point into the helmet's upright coordinates by undoing the move and then the
  // tilt, the reverse of the steps in game_over_at. Both must use the same position and angle, or
  // the light would leave the lamp.
  auto xf = [=](float u, float v, float& x, float& y) {
    x = u - hx, y = v - hy;
    rotate(x, y, 0, 0, -tilt);
  };
  float hl = 0.35f + 0.65f * g.L;
  color helmet = scale(pal("helmet"), hl), hdark = scale(pal("helmet_dark"), hl), white = scale(pal("gold_hi"), hl);
  // Wraps a shape written in upright coordinates so that it can be painted tilted.
  auto local = [=](auto shape) {
    return [=](float u, float v) {
      float x, y;
      xf(u, v, x, y);
      return shape(x, y);
    };
  };
  // The larger of the two distances keeps what is in both shapes, so the ellipse is cut off flat
  // just below its middle.
  auto dome = local([](float x, float y) { return std::max(sd_ellipse(x, y, 0, 0, 34, 30), y - 4); });
  auto brim = local([](float x, float y) { return sd_box(x, y, 6, 7, 42, 6, 4); });
  auto housing = local([](float x, float y) { return sd_circle(x, y, 28, -14, 12); });
  auto glass = local([](float x, float y) { return sd_circle(x, y, 31, -14, 8); });
  // Must enclose every part painted with it; the ground shadow, drawn first and without tilt,
  // reaches 52 to each side and 31 down.
  box hb{hx - 60, hy - 60, hx + 60, hy + 40};
  paint(
      c, f, hb, [=](float u, float v) { return sd_ellipse(u, v, hx, hy + 24, 52, 7); }, solid(color{0, 0, 0, 0.45f}));
  paint(c, f, hb, brim, lit(brim, solid(helmet), hdark, white, 2));
  paint(c, f, hb, dome,
        lit(
            dome,
            [=](float u, float v) {
              float x, y;
              xf(u, v, x, y);
              return mix(hdark, helmet, clamp01(0.9f - (x + y) / 60));
            },
            hdark, white, 2));
  paint(c, f, hb, housing, lit(housing, solid(hdark), scale(hdark, 0.6f), helmet, 2));
  color lamp_on = pal("lamp"), lamp_off{0.29f, 0.25f, 0.19f, 1};
  // The glass fades between its unlit colour and the lamp colour with L, in step with the beam.
  paint(c, f, hb, glass, solid(mix(lamp_off, lamp_on, g.L)));
}

// The beam and its glow, then dust drifting in it.
void game_over_light(canvas& c, const game_over_frame& g) {
  frame f;
  color warm = pal("lamp");
  // A constant negative distance counts every pixel as inside, so the beam's outline comes from
  // the colour function alone, whose strength is zero where beam is zero.
  paint(
      c, f, {0, 0, 300, 300}, [](float, float) { return -1.0f; },
      [=](float u, float v) { return alpha(warm, 0.34f * g.L * g.beam(u, v)); }, 1);
  const float gr = 26, lx = g.lamp_x, ly = g.lamp_y;
  paint(
      c, f, {lx - gr, ly - gr, lx + gr, ly + gr}, [=](float u, float v) { return sd_circle(u, v, lx, ly, gr); },
      [=](float u, float v) {
        // Falls from 1 at the lamp to 0 at the edge of the glow; squared, it leaves a quarter at
        // half the radius.
        float q = 1 - std::hypot(u - lx, v - ly) / gr;
        return alpha(warm, 0.7f * g.L * q * q);
      });
  // The fixed seed gives every frame the same 14 specks, as long as the number and order of the
  // draws stay the same.
  rng r(81);
  for (int i = 0; i < 14; ++i) {
    float dist = r.range(40, 220), spread = r.range(-0.6f, 0.6f), ph = r.range(0, 1);
    float a = g.beam_a + spread * deg(20);
    // Each speck circles its place once per loop, so the last frame leads back to the first. Its
    // angle stays within 12 degrees of the axis, well inside the beam.
    float x = lx + dist * std::cos(a) + 5 * std::sin(2 * pi * (g.t + ph));
    float y = ly + dist * std::sin(a) + 4 * std::cos(2 * pi * (g.t + ph));
    paint_solid(
        c, f, {x - 2, y - 2, x + 2, y + 2}, [=](float u, float v) { return sd_circle(u, v, x, y, 1.1f); },
        alpha(warm, 0.8f * g.L));
  }
}

canvas picture_game_over(int k) {
  const game_over_frame g = game_over_at(k);
  canvas c(300, 300);
  // The order is back to front: the light goes over rock, words and helmet to tint them, and the
  // clip comes last because the beam covers the whole square.
  game_over_cave(c, g);
  game_over_words(c, g);
  game_over_pebbles(c, g);
  game_over_helmet(c, g);
  game_over_light(c, g);
  clip_to(c, game_over_panel);
  return c;
}

canvas picture_troll() {
  canvas c(100, 100);
  frame f;
  box all{0, 0, 100, 100};
  color skin = pal("troll"), dark = pal("troll_dark"), hi = pal("troll_hi"), ink = pal("ink"), tooth = pal("tooth"),
        mouth = pal("mouth"), tongue = pal("tongue");
  // Makes a colour function for a round part: lighter towards the upper left, with r setting how
  // gradual the change is.
  auto shaded = [=](float cx, float cy, float r) {
    return [=](float u, float v) { return mix(dark, hi, clamp01(0.75f - ((u - cx) + (v - cy)) / (2.6f * r))); };
  };
  // The sign mirrors one ear about column 50. Ears and hair are painted before the head, which
  // then covers their inner ends.
  for (float s : {-1.0f, 1.0f}) {
    std::vector<float> ear = {50 + s * 31, 46, 50 + s * 49, 24, 50 + s * 27, 33};
    auto d = [ear](float u, float v) { return sd_polygon(u, v, ear) - 1.5f; };
    paint(c, f, all, d, lit(d, shaded(50 + s * 38, 34, 12), scale(dark, 0.7f), hi, 1.5f));
  }
  std::vector<float> hair = {34, 22, 38, 3, 46, 17, 53, 1, 58, 17, 67, 5, 66, 24};
  // Subtracting 1 grows the polygon by a pixel and rounds its points.
  auto hd = [hair](float u, float v) { return sd_polygon(u, v, hair) - 1; };
  paint(c, f, all, hd, lit(hd, solid(dark), scale(dark, 0.6f), skin, 1.5f));
  auto head = [](float u, float v) {
    // Joins a narrower ellipse for the skull with a wider, lower one for the jaw.
    return std::min(sd_ellipse(u, v, 50, 46, 33, 30), sd_ellipse(u, v, 50, 66, 40, 26));
  };
  paint(c, f, all, head, lit(head, shaded(50, 55, 38), scale(dark, 0.7f), hi, 1.5f));
  for (float s : {-1.0f, 1.0f})
    paint(
        c, f, all, [s](float u, float v) { return sd_ellipse(u, v, 50 + s * 27, 62, 8, 5); },
        solid(alpha(tongue, 0.35f)));
  // Eyes: one wide, one squinting, both glancing sideways.
  auto eye_l = [](float u, float v) { return sd_ellipse(u, v, 37, 41, 8.5f, 8); };
  // The second term cuts away everything above row 38.5, which gives the squint its flat top. The
  // pupil has the same cut, and the lid line painted later runs along it.
  auto eye_r = [](float u, float v) { return std::max(sd_ellipse(u, v, 63, 42, 8.5f, 7), 38.5f - v); };
  paint(c, f, all, eye_l, lit(eye_l, solid(tooth), dark, color{1, 1, 1, 1}, 1.2f));
  paint(c, f, all, eye_r, lit(eye_r, solid(tooth), dark, color{1, 1, 1, 1}, 1.2f));
  paint_solid(
      c, f, all, [](float u, float v) { return sd_circle(u, v, 40.5f, 42.5f, 4); }, ink);
  paint_solid(
      c, f, all, [](float u, float v) { return std::max(sd_circle(u, v, 66.5f, 43, 3.6f), 38.5f - v); }, ink);
  paint_solid(
      c, f, all, [](float u, float v) { return sd_circle(u, v, 39, 41, 1.3f); }, color{1, 1, 1, 1});
  paint_solid(
      c, f, all, [](float u, float v) { return sd_segment(u, v, 54, 38.5f, 72, 38.5f, 1.6f); }, dark);
  paint_solid(
      c, f, all, [](float u, float v) { return sd_segment(u, v, 27, 31, 44, 26, 2.6f); }, ink);
  paint_solid(
      c, f, all, [](float u, float v) { return sd_segment(u, v, 55, 31, 73, 34, 2.6f); }, ink);
  // The grin: a wide crescent with a row of teeth, one of them missing.
  auto grin = [](float u, float v) {
    // Taking the larger of one distance and the negated other subtracts the upper ellipse from the
    // lower. In the middle column the mouth is left open from row 69 to 86.
    return std::max(sd_ellipse(u, v, 50, 64, 31, 22), -sd_ellipse(u, v, 50, 52, 38, 17));
  };
  paint(c, f, all, grin, lit(grin, solid(mouth), scale(mouth, 0.6f), mouth, 1));
  paint(
      c, f, all, [grin](float u, float v) { return std::max(grin(u, v), sd_ellipse(u, v, 57, 84, 10, 6)); },
      solid(tongue));
  auto teeth = [grin](float u, float v) {
    // Limits the teeth to the lower part of the grin, from about row 75 in the middle.
    float band = std::max(grin(u, v), -sd_ellipse(u, v, 50, 57, 36, 18.5f));
    // Counts from column 19, the left end of the mouth, in steps of 7. The 0.6 cut from both sides
    // of a step leaves teeth 5.8 wide with slits of 1.2 between them.
    float col = std::fmod(u - 19, 7.0f);
    // Columns 54 to 61 are exactly one tooth. The tongue was painted earlier and shows through
    // there.
    bool gap = u > 54 && u < 61;
    return gap ? 1.0f : std::max(band, std::min(col, 7 - col) < 0.6f ? 1.0f : -1.0f);
  };
  paint(c, f, all, teeth, solid(tooth));
  auto nose = [](float u, float v) { return sd_circle(u, v, 52, 54, 8.5f); };
  paint(c, f, all, nose, lit(nose, shaded(52, 54, 8.5f), scale(dark, 0.7f), hi, 1.2f));
  for (float x : {48.5f, 55.5f})
    paint_solid(
        c, f, all, [x](float u, float v) { return sd_ellipse(u, v, x, 58, 1.6f, 1.1f); }, scale(dark, 0.6f));
  return c;
}

canvas picture_title() {
  const int W = 720, H = 570;
  canvas c(W, H);
  frame f;
  auto panel = [](float u, float v) { return sd_box(u, v, 360, 285, 359, 284, 30); };
  color empty = pal("empty"), rock = pal("stone_dark");
  paint(
      c, f, {0, 0, 720, 570}, panel,
      [=](float u, float v) {
        float n = fbm(u / 40, v / 40, 91, 5);
        color col = mix(empty, scale(rock, 0.6f), smooth(0.4f, 0.8f, n));
        // The backdrop is brightest at the top and dims to 0.55 from row 300 down.
        return scale(col, 0.55f + 0.45f * clamp01(1 - v / 300));
      },
      1);
  // A glimpse of the cave: 14 x 6 cells at twice the game's size, lit by the miner's lamp.
  const char* map[6] = {"ddsddddbbbdddd", "dd.dd*ddddsdd.", "d.....d..ds.d.",
                        "ds*.p.....x.*.", "dddd.dddzdd..s", "*w.dddd.ddddwe"};
  // The cell size must match the scale in the frame below, 25 * 2 = 50. Fourteen columns then span
  // 700 pixels and leave 10 free on each side.
  const float gx = 10, gy = 250, cs = 50;
  float px = 0, py = 0;
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 14; ++col) {
      frame cf{gx + col * cs, gy + row * cs, 2};
      char ch = map[row][col];
      switch (ch) {
        case 'd': cell_dirt(c, cf); break;
        case 's': cell_stone(c, cf); break;
        // Row plus column picks one of the six diamond images, so neighbouring gems differ.
        case '*': cell_diamond(c, cf, (row + col) % 6); break;
        case 'b': cell_brick(c, cf); break;
        case 'w': cell_steel(c, cf); break;
        case 'e': cell_exit(c, cf, 0); break;
        case 'z': cell_firefly(c, cf, 2); break;
        case 'x': cell_butterfly(c, cf, 0); break;
        case 'p':
          cell_player(c, cf, 2, false);
          // Remembers the centre of the miner's cell for the darkness below, here (235, 425). The
          // map needs one 'p': without it the light would sit at the canvas corner.
          px = cf.ox + 25, py = cf.oy + 25;
          break;
        default: cell_empty(c, cf); break;
      }
    }
  // Darkness grows away from the lamp; a ragged rock roof closes the cave at the top.
  paint(
      c, f, {gx, gy, gx + 14 * cs, gy + 6 * cs}, [](float, float) { return -1.0f; },
      [=](float u, float v) {
        // Stretching the vertical distance makes the lit area a flat oval: it is clear for 90
        // pixels sideways but about 69 up and down.
        float d = std::hypot(u - px, (v - py) * 1.3f);
        return color{0, 0, 0.02f, 0.82f * smooth(90, 360, d)};
      },
      1);
  // Negative above the ragged line, which stays between 1 and 25 pixels below gy and so within the
  // paint box that ends at gy + 40.
  auto roof = [=](float u, float v) {
    return v - (gy + 8 + 10 * std::fabs(std::sin(u / 31)) + 7 * std::sin(u / 11 + 2));
  };
  paint(c, f, {0, gy - 50, 720, gy + 40}, roof, [=](float u, float v) {
    color col = mix(scale(rock, 0.3f), scale(rock, 0.65f), fbm(u / 7, v / 7, 92, 3));
    if (roof(u, v + 2) > 0) col = scale(rock, 0.25f);  // the roof's underside in shadow
    // Fades in over 35 rows, so the roof has no hard upper edge against the backdrop.
    return alpha(col, smooth(gy - 50, gy - 15, v));
  });
  // The name, flanked by two gems.
  float size = 132, w = text_width("Velmora", font, true, size);
  stone_text(c, "Velmora", size, 360 - w / 2, 185, 1.0f, 93);
  // At scale 2.8 a gem is 70 pixels wide, so the right one ends at 698 and both keep 22 pixels
  // from the border.
  for (float x : {22.0f, 628.0f}) {
    frame df{x, 80, 2.8f};
    cell_diamond(c, df, x < 300 ? 0 : 3, false);
  }
  clip_to(c, panel);
  return c;
}

canvas picture_banner() {
  const int W = 370, H = 75;
  canvas c(W, H);
  frame f;
  box all{0, 0, 370, 75};
  color sdark = pal("steel_dark"), smid = pal("steel_mid"), edge = pal("steel_edge"), rivet = pal("steel_rivet");
  auto outer = [](float u, float v) { return sd_box(u, v, 185, 37.5f, 185, 37.5f, 8); };
  paint(c, f, all, outer,
        lit(
            outer, [=](float u, float v) { return mix(smid, sdark, (u / 370 + v / 75) * 0.6f); }, edge, rivet, 1.5f));
  // Seven pixels smaller than the outer box on every side; what remains visible around it is the
  // steel frame.
  auto inner = [](float u, float v) { return sd_box(u, v, 185, 37.5f, 178, 30.5f, 5); };
  color empty = pal("empty");
  paint(c, f, all, inner, [=](float u, float v) {
    color col = mix(empty, scale(pal("stone_dark"), 0.5f), smooth(0.45f, 0.8f, fbm(u / 18, v / 18, 95, 4)));
    // The inner box starts at 7, so this darkens a strip of 1.5 pixels along its left and top, as
    // if the frame cast a shadow on it.
    if (u < 8.5f || v < 8.5f) col = scale(col, 0.6f);
    return col;
  });
  // With a radius of 2.2, rivets 4.5 from the edge end at 6.7 and fit on the frame.
  for (float x : {4.5f, 365.5f})
    for (float y : {4.5f, 70.5f}) {
      auto d = [=](float u, float v) { return sd_circle(u, v, x, y, 2.2f); };
      paint(c, f, all, d, lit(d, solid(rivet), edge, color{1, 1, 1, 1}, 0.8f));
    }
  // Scale 2.2 makes the gem and the miner 55 pixels high, rows 10 to 65, which fits inside the
  // frame.
  cell_diamond(c, frame{12, 10, 2.2f}, 1, false);
  cell_player(c, frame{64, 10, 2.2f}, 5, false, false);
  stone_text(c, "TESSIL", 40, 128, 47, 1.0f, 97);
  // The mask is made at full canvas size because mask_fill indexes it with the canvas width.
  std::vector<float> sub = text_mask(W, H, "tales from the deep", font, true, 12, 131, 63);
  mask_fill(c, sub, pal("gold"));
  auto play = [](float u, float v) { return sd_circle(u, v, 336, 37.5f, 18); };
  paint(c, f, all, play,
        lit(
            play,
            [=](float u, float v) {
              return mix(pal("gold_dark"), pal("gold_hi"), clamp01(0.8f - ((u - 336) + (v - 37.5f)) / 40));
            },
            scale(pal("gold_dark"), 0.7f), pal("gold_hi"), 1.2f));
  std::vector<float> tri = {329, 27, 347, 37.5f, 329, 48};
  paint_solid(
      c, f, all, [tri](float u, float v) { return sd_polygon(u, v, tri) - 1; }, pal("ink"));
  // Trims the finished banner to the rounded corners of its frame.
  clip_to(c, outer);
  return c;
}

}  // namespace art
