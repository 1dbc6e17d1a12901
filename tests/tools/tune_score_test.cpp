// The tune compiler: score errors by line, and the module cells a small score becomes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/tracker.h"

namespace {

const std::string lead = "sample 1 lead square 40\n";

TEST(TuneScore, ErrorsNameTheirLine) {
  const struct {
    std::string text, error;
  } cases[] = {
      {"order p\n", "line 1: no pattern p"},
      {"# only a comment\n", "line 1: no order"},
      {"pattern p\n lead C5:64\nend\n", "line 2: no sample named lead"},
      {lead + "pattern p\n lead C5:63\nend\norder p\n", "line 3: channel lead has 63 rows, not 64"},
      {lead + "pattern p\n lead C5:32 *3\nend\norder p\n", "line 3: channel lead has 96 rows, not 64"},
      {lead + "pattern p\n lead C5:64\n lead C5:64\nend\n", "line 4: channel lead given twice"},
      {lead + "pattern p\n lead C9:64\nend\n", "line 3: note out of range: C9"},
      {lead + "pattern p\n lead H5:64\nend\n", "line 3: bad note H5"},
      {lead + "pattern p\n lead C5\nend\n", "line 3: token without length: C5"},
      {lead + "pattern p\n lead *2\nend\n", "line 3: repeat without a token"},
      {lead + "pattern p\n lead =q\nend\n", "line 3: no pattern q"},
      {lead + "pattern p\n flute C5:64\nend\n", "line 3: unknown channel flute"},
      {"pattern p\n drums k\nend\n", "line 2: no drum k"},
      {"sample 40 lead square 40\n", "line 1: sample number must be 1..31"},
      {"sample 1 lead sine 40\n", "line 1: unknown wave sine"},
      {"decay arp 3\n", "line 1: decay needs lead, bass or drums and 0..15"},
      {"pattern p\nend\npattern p\n", "line 3: pattern p defined twice"},
      {"pattern p\npattern q\n", "line 2: unknown channel pattern"},
      {lead + "pattern p\n lead r:64\n", "line 3: missing end"},
      {"tempo 125\n", "line 1: cannot read: tempo"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> mod;
    std::string error;
    EXPECT_FALSE(ag::compile_score(c.text, mod, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// The four bytes of one row of one channel in the module's first pattern.
std::vector<std::uint8_t> cell(const std::vector<std::uint8_t>& mod, int row, int channel) {
  const size_t at = 1084 + static_cast<size_t>(row * 4 + channel) * 4;
  return {mod.begin() + static_cast<long>(at), mod.begin() + static_cast<long>(at) + 4};
}

TEST(TuneScore, NotesHoldTheirRowsWithTheirDecayAndTheSongLoops) {
  const std::string score = lead +
                            "sample 2 kick kick 64\n"
                            "drum k kick\n"
                            "decay lead 2\n"
                            "pattern p\n"
                            " lead C5:2 | r:62\n"
                            " drums k... *16\n"
                            "end\n"
                            "pattern q\n"
                            " lead =p\n"
                            "end\n"
                            "order p q p\n";
  std::vector<std::uint8_t> mod;
  std::string error;
  ASSERT_TRUE(ag::compile_score(score, mod, error)) << error;
  EXPECT_EQ(std::string(mod.begin() + 1080, mod.begin() + 1084), "M.K.");
  EXPECT_EQ(mod[950], 3);  // song length
  EXPECT_EQ((std::vector<std::uint8_t>{mod[952], mod[953], mod[954], mod[955]}),
            (std::vector<std::uint8_t>{0, 1, 0, 0}));
  // C5 on the square lead: sample 1, period 214; the held row slides the volume down by 2;
  // the rest sets volume 0 and holds nothing.
  EXPECT_EQ(cell(mod, 0, 0), (std::vector<std::uint8_t>{0, 214, 0x10, 0}));
  EXPECT_EQ(cell(mod, 1, 0), (std::vector<std::uint8_t>{0, 0, 0x0A, 2}));
  EXPECT_EQ(cell(mod, 2, 0), (std::vector<std::uint8_t>{0, 0, 0x0C, 0}));
  EXPECT_EQ(cell(mod, 3, 0), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  // The kick every fourth row at C-2 (period 428), sample 2.
  EXPECT_EQ(cell(mod, 4, 3), (std::vector<std::uint8_t>{0x01, 0xAC, 0x20, 0}));
  EXPECT_EQ(cell(mod, 5, 3), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  // Two patterns, then the two samples' bytes: 64 of the square, the kick's one-shot.
  const size_t kick_words = static_cast<size_t>(mod[20 + 30 + 22] << 8 | mod[20 + 30 + 23]);
  EXPECT_EQ(mod.size(), 1084u + 2 * 1024 + 64 + 2 * kick_words);
}

}  // namespace
