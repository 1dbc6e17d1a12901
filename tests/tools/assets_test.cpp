// The generated game data: every image, sound and the tune exist in the run directory and are usable.
#include <gtest/gtest.h>
#include <libmodplug/modplug.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string game = VELMORA_GAME_DIR;

struct image {
  int w = 0, h = 0;
  bool has_alpha = false;
  std::vector<uint8_t> rgba;
  uint8_t alpha_at(size_t i) const { return rgba[4 * i + 3]; }
};

bool load_png(const std::string& name, image& out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, (game + "/" + name).c_str())) return false;
  out.w = static_cast<int>(img.width);
  out.h = static_cast<int>(img.height);
  out.has_alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  img.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  bool ok = png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

std::vector<std::string> series(const std::string& stem, int first, int last) {
  std::vector<std::string> v;
  for (int k = first; k <= last; ++k) v.push_back("img/kvz/" + stem + std::to_string(k) + ".png");
  return v;
}

std::vector<std::string> game_over_frames() {
  std::vector<std::string> v = series("wobrin", 1, 10);
  v.push_back("img/kvz/wobrin10_5.png");
  for (const std::string& s : series("wobrin", 11, 20)) v.push_back(s);
  return v;
}

// Every 25 x 25 cell image of the image table.
std::vector<std::string> cell_images() {
  std::vector<std::string> v = {"img/00b.png", "img/01b.png", "img/02b.png", "img/04b.png", "img/05b.png",
                                "img/cris.png", "img/fire1.png", "img/fire2.png", "img/fire3.png"};
  for (auto s : {series("z", 1, 6), series("x", 1, 4), series("m", 1, 4), series("r", 1, 4), series("ex", 1, 2),
                 series("b", 0, 10), series("a", 1, 6)})
    v.insert(v.end(), s.begin(), s.end());
  return v;
}

TEST(GeneratedImages, EveryImageExistsWithItsSizeAndAlpha) {
  struct expect {
    std::vector<std::string> files;
    int w, h;
    bool at_most;  // the size is an upper bound
  };
  const expect table[] = {
      {cell_images(), 25, 25, false},
      {{"img/_0.png", "img/_1.png", "img/_2.png"}, 25, 25, false},
      {{"img/clock.png"}, 24, 30, false},
      {game_over_frames(), 300, 300, false},
      {{"img/kvz/troll.png"}, 100, 100, false},
      {{"img/qx3.png"}, 724, 600, true},
      {{"img/tessil.png"}, 370, 75, false},
  };
  int count = 0;
  for (const expect& e : table)
    for (const std::string& f : e.files) {
      image img;
      ASSERT_TRUE(load_png(f, img)) << f;
      EXPECT_TRUE(img.has_alpha) << f;
      if (e.at_most) {
        EXPECT_GT(img.w, 300) << f;
        EXPECT_LE(img.w, e.w) << f;
        EXPECT_GT(img.h, 300) << f;
        EXPECT_LE(img.h, e.h) << f;
      } else {
        EXPECT_EQ(img.w, e.w) << f;
        EXPECT_EQ(img.h, e.h) << f;
      }
      ++count;
    }
  EXPECT_EQ(count, 46 + 3 + 1 + 21 + 3);  // the 73 sprites of the image table plus the launcher banner
}

TEST(GeneratedImages, ShadeOverlaysHaveTheirAlphaRanges) {
  struct expect {
    const char* file;
    int lo, hi;
  };
  for (const expect& e : {expect{"img/_0.png", 0, 16}, expect{"img/_1.png", 130, 170}, expect{"img/_2.png", 190, 230}}) {
    image img;
    ASSERT_TRUE(load_png(e.file, img)) << e.file;
    for (size_t i = 0; i < static_cast<size_t>(img.w * img.h); ++i) {
      ASSERT_GE(img.alpha_at(i), e.lo) << e.file;
      ASSERT_LE(img.alpha_at(i), e.hi) << e.file;
    }
  }
}

TEST(GeneratedImages, AnimationFramesDifferFromTheirNeighbours) {
  const std::vector<std::string> cycles[] = {series("a", 1, 6), series("z", 1, 6), series("x", 1, 4), series("m", 1, 4),
                                             series("r", 1, 4), series("ex", 1, 2), series("b", 1, 4), series("b", 6, 9),
                                             game_over_frames()};
  for (const auto& cycle : cycles)
    for (size_t i = 0; i < cycle.size(); ++i) {
      // Each frame differs from the next, the last from the first, since the cycle loops.
      image a, b;
      const std::string& next = cycle[(i + 1) % cycle.size()];
      ASSERT_TRUE(load_png(cycle[i], a) && load_png(next, b)) << cycle[i];
      EXPECT_NE(a.rgba, b.rgba) << cycle[i] << " equals " << next;
    }
  // Facing matters: walking and pushing right never look like walking and pushing left.
  for (int k = 1; k <= 5; ++k) {
    image right, left;
    ASSERT_TRUE(load_png("img/kvz/b" + std::to_string(k) + ".png", right));
    ASSERT_TRUE(load_png("img/kvz/b" + std::to_string(k + 5) + ".png", left));
    EXPECT_NE(right.rgba, left.rgba) << k;
  }
}

TEST(GeneratedImages, DiamondAndPlayerLeaveOffTheFloorAroundThem) {
  // They are also the menu cursor and the status icons on black. In the cave they stand on the
  // floor, so a pixel is either the picture, opaque, or clear: no blend that could differ.
  std::vector<std::string> icons = series("a", 1, 6);
  for (const std::string& s : series("b", 0, 10)) icons.push_back(s);
  for (const std::string& f : icons) {
    image img;
    ASSERT_TRUE(load_png(f, img)) << f;
    int clear = 0;
    for (size_t i = 0; i < static_cast<size_t>(img.w * img.h); ++i) {
      ASSERT_TRUE(img.alpha_at(i) == 0 || img.alpha_at(i) == 255) << f << " pixel " << i;
      clear += img.alpha_at(i) == 0;
    }
    EXPECT_EQ(img.alpha_at(0), 0) << f << " keeps its corner";
    EXPECT_GT(clear, 25 * 4) << f;
    EXPECT_GT(25 * 25 - clear, 25 * 4) << f;
  }
}

TEST(GeneratedImages, GameOverFramesLeaveTheTextBandsClear) {
  // Drawn at (370, 100): "GAME OVER" crosses rows up to 7, the prompt's box rows 150..167.
  const int bands[][2] = {{0, 7}, {150, 167}};
  for (const std::string& f : game_over_frames()) {
    image img;
    ASSERT_TRUE(load_png(f, img)) << f;
    for (const auto& band : bands)
      for (int y = band[0]; y <= band[1]; ++y)
        for (int x = 0; x < img.w; ++x)
          ASSERT_EQ(img.alpha_at(static_cast<size_t>(y * img.w + x)), 0) << f << " at " << x << ", " << y;
    // Outside the bands the picture is there.
    EXPECT_EQ(img.alpha_at(static_cast<size_t>(100 * img.w + 150)), 255) << f;
    EXPECT_EQ(img.alpha_at(static_cast<size_t>(200 * img.w + 150)), 255) << f;
  }
}

TEST(GeneratedImages, CellsHoldNoPureBlackAndDistinctThingsDiffer) {
  // Opaque pure black would turn transparent under a colour-key loader; objects never use it.
  for (const std::string& f : cell_images()) {
    image img;
    ASSERT_TRUE(load_png(f, img)) << f;
    for (size_t i = 0; i < static_cast<size_t>(img.w * img.h); ++i) {
      if (img.alpha_at(i) == 255) {
        ASSERT_GT(img.rgba[4 * i] + img.rgba[4 * i + 1] + img.rgba[4 * i + 2], 0) << f << " pixel " << i;
      }
    }
  }
  // Stone, diamond, creatures and player must not share a picture.
  const char* distinct[] = {"img/02b.png", "img/kvz/a1.png", "img/kvz/z1.png", "img/kvz/x1.png", "img/kvz/m1.png",
                            "img/kvz/b0.png", "img/cris.png", "img/04b.png", "img/05b.png"};
  std::vector<image> imgs(std::size(distinct));
  for (size_t i = 0; i < imgs.size(); ++i) ASSERT_TRUE(load_png(distinct[i], imgs[i]));
  for (size_t i = 0; i < imgs.size(); ++i)
    for (size_t j = i + 1; j < imgs.size(); ++j) {
      long diff = 0;
      for (size_t p = 0; p < imgs[i].rgba.size(); ++p) diff += std::abs(imgs[i].rgba[p] - imgs[j].rgba[p]);
      EXPECT_GT(diff / (25 * 25), 20) << distinct[i] << " looks like " << distinct[j];
    }
}

struct decoded {
  long rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

bool decode_ogg(const std::string& name, decoded& out) {
  OggVorbis_File vf;
  if (ov_fopen((game + "/sound/" + name).c_str(), &vf) != 0) return false;
  vorbis_info* vi = ov_info(&vf, -1);
  out.rate = vi->rate;
  out.channels = vi->channels;
  char buf[8192];
  int section = 0;
  long n;
  while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) {
    const int16_t* s = reinterpret_cast<const int16_t*>(buf);
    out.samples.insert(out.samples.end(), s, s + n / 2);
  }
  ov_clear(&vf);
  return n == 0;
}

// Loudest 50 ms RMS, full scale 1.
double loudness(const std::vector<int16_t>& s, long rate) {
  size_t win = static_cast<size_t>(rate / 20);
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= win) sum -= static_cast<double>(s[i - win]) * s[i - win];
    best = std::max(best, sum);
  }
  return std::sqrt(best / static_cast<double>(std::min(win, s.size()))) / 32768.0;
}

TEST(GeneratedSounds, DecodeCleanlyStartAndEndAtZeroAndNeverClip) {
  struct expect {
    const char* file;
    double min_s, max_s;
    int volume;  // the volume the game plays it at
  };
  const expect table[] = {
      {"stone.ogg", 0.1, 0.3, 100}, {"fire.ogg", 0.4, 1.2, 100},   {"almaz.ogg", 0.2, 0.5, 100},
      {"dirt.ogg", 0.1, 0.3, 100},  {"stone_left.ogg", 0.15, 0.4, 100}, {"almaz2.ogg", 0.4, 0.9, 100},
      {"step1.ogg", 0.03, 0.12, 20}, {"step2.ogg", 0.04, 0.15, 20}, {"magic.ogg", 0.3, 0.6, 100},
      {"door.ogg", 0.35, 0.7, 100}, {"life2.ogg", 0.5, 1.0, 100},  {"wobrin.ogg", 3.0, 6.0, 15},
      {"slime.ogg", 1.5, 3.0, 30},
  };
  std::vector<double> heard;  // loudness at the game's volume, for the one-shot effects
  for (const expect& e : table) {
    decoded d;
    ASSERT_TRUE(decode_ogg(e.file, d)) << e.file;
    EXPECT_EQ(d.rate, 44100) << e.file;
    ASSERT_GE(d.channels, 1);
    ASSERT_FALSE(d.samples.empty()) << e.file;
    double seconds = static_cast<double>(d.samples.size()) / d.channels / d.rate;
    EXPECT_GE(seconds, e.min_s) << e.file;
    EXPECT_LE(seconds, e.max_s) << e.file;
    int peak = 0;
    for (int16_t s : d.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32000) << e.file << " clips";
    EXPECT_GT(peak, 3000) << e.file << " is nearly silent";
    // The edges: a looping sound must meet itself without a click, a one-shot must not start or stop with one.
    const size_t edge = 16;
    for (size_t i = 0; i < edge; ++i) {
      EXPECT_LT(std::abs(d.samples[i]), 1000) << e.file << " start";
      EXPECT_LT(std::abs(d.samples[d.samples.size() - 1 - i]), 1000) << e.file << " end";
    }
    if (e.volume >= 100 || e.volume == 20) heard.push_back(loudness(d.samples, d.rate) * e.volume / 100);
  }
  auto [lo, hi] = std::minmax_element(heard.begin(), heard.end());
  EXPECT_LT(*hi / *lo, 3.0) << "effects differ too much in loudness at the game's volumes";
}

double rms(const std::vector<int16_t>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(count));
}

TEST(GeneratedSounds, GameOverTuneRunsOnAcrossItsLoopPoint) {
  decoded d;
  ASSERT_TRUE(decode_ogg("wobrin.ogg", d));
  ASSERT_EQ(d.channels, 1);
  const std::vector<int16_t>& s = d.samples;
  const size_t n = s.size(), tenth = static_cast<size_t>(d.rate / 10);
  ASSERT_GT(n, 4 * tenth);
  // Played round, the last tenth of a second and the first are heard, not a fade into silence.
  const double whole = rms(s, 0, n);
  EXPECT_GT(rms(s, n - tenth, tenth), 0.1 * whole) << "the phrase fades out before its loop point";
  EXPECT_GT(rms(s, 0, tenth), 0.1 * whole);
  // No jump where the end meets the start: no bigger than the steps just before it.
  int largest_step = 0;
  for (size_t i = n - tenth; i + 1 < n; ++i) largest_step = std::max(largest_step, std::abs(s[i + 1] - s[i]));
  EXPECT_LE(std::abs(s[0] - s[n - 1]), std::max(largest_step, 200)) << "a click at the loop point";
}

TEST(GeneratedTune, IsAFourChannelModuleOfAtLeastAMinuteThatLoops) {
  std::ifstream in(game + "/music/zuml1.mod", std::ios::binary);
  ASSERT_TRUE(in);
  std::vector<uint8_t> mod((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(mod.size(), 1084u);
  EXPECT_EQ(std::string(mod.begin() + 1080, mod.begin() + 1084), "M.K.");
  int song_length = mod[950];
  EXPECT_GE(song_length, 1);
  EXPECT_LE(song_length, 128);
  int patterns = 0;
  for (int i = 0; i < 128; ++i) {
    EXPECT_NE(mod[952 + i], 255) << "order " << i;
    patterns = std::max(patterns, mod[952 + i] + 1);
  }
  EXPECT_LT(patterns, 255);
  size_t sample_bytes = 0;
  for (int s = 0; s < 31; ++s) {
    const uint8_t* h = &mod[20 + 30 * s];
    sample_bytes += 2u * (h[22] << 8 | h[23]);
    EXPECT_LE(h[25], 64) << "sample " << s + 1 << " volume";
  }
  EXPECT_EQ(mod.size(), 1084u + 1024u * patterns + sample_bytes);

  ModPlug_Settings saved;
  ModPlug_GetSettings(&saved);
  ModPlug_Settings s = saved;
  s.mFrequency = 44100, s.mBits = 16, s.mChannels = 2, s.mLoopCount = 0;
  ModPlug_SetSettings(&s);
  ModPlugFile* f = ModPlug_Load(mod.data(), static_cast<int>(mod.size()));
  ASSERT_NE(f, nullptr);
  EXPECT_GE(ModPlug_GetLength(f), 60000);
  std::vector<int16_t> buf(44100 * 2);
  double frames = 0, energy = 0;
  int silent_seconds = 0, n;
  while ((n = ModPlug_Read(f, buf.data(), static_cast<int>(buf.size() * 2))) > 0 && frames < 44100.0 * 600) {
    size_t count = static_cast<size_t>(n) / 2;
    double e = 0;
    for (size_t i = 0; i < count; ++i) e += static_cast<double>(buf[i]) * buf[i];
    if (std::sqrt(e / count) < 100) ++silent_seconds;
    energy += e;
    frames += count / 2.0;
  }
  ModPlug_Unload(f);
  ModPlug_SetSettings(&saved);
  double seconds = frames / 44100;
  EXPECT_GE(seconds, 60.0) << "the tune repeats too soon";
  EXPECT_LT(seconds, 600.0) << "the song never reaches its end";
  EXPECT_GT(std::sqrt(energy / (frames * 2)), 500.0) << "the tune is nearly silent";
  EXPECT_LE(silent_seconds, 2);
}

}  // namespace
