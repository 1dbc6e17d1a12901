// The sound generator's recipe reader and voice: errors by line, loops that wrap round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/synth.h"

namespace {

TEST(SoundRecipes, ReadErrorsNameTheirLine) {
  const struct {
    const char* text;
    const char* error;  // empty: reads
  } cases[] = {
      {"sound a 0.1\n sine freq A4\nend\n", ""},
      {"sine freq 440\n", "line 1: layer outside a sound"},
      {"sound a 0.1\nend\n", "line 2: sound without layers"},
      {"sound a 0.1\n  # a comment\n buzz\nend\n", "line 3: unknown layer buzz"},
      {"sound a 0.1\n sine at 0.05 len 0.1\nend\n", "line 2: layer lies outside the sound"},
      {"sound a 0.1 loop\n sine at 0.05 len 0.1\nend\n", ""},  // runs on into the start
      {"sound a 0.1 loop\n sine at 0.05 len 0.2\nend\n", "line 2: layer lies outside the sound"},
      {"sound a 0.1 loop\n sine at 0.11 len 0.01\nend\n", "line 2: layer lies outside the sound"},
      {"sound a 0.1\n sine freq\nend\n", "line 2: freq needs a frequency or note"},
      {"sound a 0.1\n sine amp loud\nend\n", "line 2: bad number"},
      {"sound a 0.1\n sine amp\nend\n", "line 2: bad number"},
      {"sound a 0.1 quiet\n", "line 1: unknown sound option quiet"},
      {"sound a 0.1\n sine\nsound b 0.1\n", "line 3: sound inside sound"},
      {"sound a 0.1\n sine wobble 3\nend\n", "line 2: unknown layer option wobble"},
      {"sound a 0.1\n sine\n", "line 2: missing end"},
      {"end\n", "line 1: end without sound"},
  };
  for (const auto& c : cases) {
    std::vector<ag::sound_recipe> recipes;
    std::string error;
    const bool ok = ag::parse_recipes(c.text, recipes, error);
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

std::vector<float> render(const std::string& text) {
  std::vector<ag::sound_recipe> recipes;
  std::string error;
  EXPECT_TRUE(ag::parse_recipes(text, recipes, error)) << error;
  return recipes.empty() ? std::vector<float>{} : ag::render(recipes[0]);
}

float peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0;
  for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

// The longest run of exact silence, read round the loop.
size_t longest_silence(const std::vector<float>& s) {
  size_t best = 0, run = 0;
  for (size_t i = 0; i < 2 * s.size(); ++i) {
    run = s[i % s.size()] == 0.0f ? run + 1 : 0;
    best = std::max(best, std::min(run, s.size()));
  }
  return best;
}

TEST(SoundRecipes, ALoopRingsOnIntoItsStartAndIsCutAtAZeroCrossing) {
  // A 0.1 s loop whose one note starts at 0.08 s and lasts 0.04 s: its last 0.02 s wrap round,
  // so played round the note sounds whole and the silence is the other 0.06 s.
  const std::vector<float> loop = render("sound a 0.1 loop\n sine at 0.08 len 0.04 freq 300\nend\n");
  const size_t n = loop.size(), note = static_cast<size_t>(ag::sample_rate * 4 / 100);
  ASSERT_EQ(n, static_cast<size_t>(ag::sample_rate / 10));
  EXPECT_NEAR(static_cast<double>(longest_silence(loop)), static_cast<double>(n - note), 4.0);
  // Wherever the file starts, it starts on an upward zero crossing: the end steps into it.
  const float whole = peak(loop, 0, n);
  EXPECT_GE(loop[0], 0.0f);
  EXPECT_LE(loop[n - 1], 0.0f);
  EXPECT_LT(loop[0] - loop[n - 1], 0.1f * whole);

  // The same note in a one-shot sound is cut off at the end and fades to zero there.
  const std::vector<float> once = render("sound a 0.1\n sine at 0.08 len 0.02 freq 300\nend\n");
  EXPECT_EQ(once.front(), 0.0f);
  EXPECT_EQ(once.back(), 0.0f);
  EXPECT_NEAR(static_cast<double>(longest_silence(once)), static_cast<double>(n - note / 2), 4.0);
}

TEST(SoundRecipes, ALoopQuietAtItsEdgesKeepsItsStart) {
  const std::vector<float> loop = render("sound a 0.1 loop\n sine at 0.03 len 0.04 freq 300\nend\n");
  const size_t n = loop.size();
  const auto ms = [n](size_t t) { return t * n / 100; };
  // Silent edges: nothing to move, so the note keeps its place.
  EXPECT_EQ(peak(loop, 0, ms(29)), 0.0f);
  EXPECT_GT(peak(loop, ms(30), ms(70)), 0.0f);
  EXPECT_EQ(peak(loop, ms(71), n), 0.0f);
}

}  // namespace
