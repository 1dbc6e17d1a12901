// The progress file: reading numbers into the table, short and missing
// files, and rewriting it without ever losing the old progress.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/seam.h"
#include "shell/control.h"
#include "shell/program.h"
#include "shell/progress.h"
#include "support/temp_dir.h"

namespace {
class Progress : public ::testing::Test {
 protected:
  void SetUp() override {
    program_tables_start_values();
    seam_log_clear();
  }
  temp_dir dir_;
};
}  // namespace

TEST_F(Progress, ReadsTheFirstFourLinesAsNumbers) {
  struct { const char* file; int32_t levels[4]; } cases[] = {
      {" 7\n+3\n$A\nabc\n", {7, 3, 10, 0}},
      {"16\r\n2\r\n\r\n-4\r\n9\n", {16, 2, 0, -4}},
      {"5\n6", {5, 6, 0, 0}},  // a short file: missing lines are 0
      {"", {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    program_tables_start_values();
    current_set = 3;
    level_key_latch = 1;
    dir_.write("data/progress.px", c.file);
    progress_load();
    for (int32_t k = 1; k <= level_sets; ++k) {
      EXPECT_EQ(highest_level(k), c.levels[k - 1]) << c.file << " set " << k;
      EXPECT_EQ(selected_level(k), 1);
    }
    EXPECT_EQ(current_set, 3);  // row 0 is not touched
    EXPECT_EQ(level_key_latch, 1);
    EXPECT_NE(g_game_state, game_state::ended);
  }
}

TEST_F(Progress, AMissingFileShowsTheErrorAndEnds) {
  progress_load();
  EXPECT_EQ(seam_log_matching("message_box"),
            std::vector<std::string>{"message_box Error|files not found"});
  EXPECT_EQ(g_game_state, game_state::ended);

  // A folder in the file's place cannot be read either.
  program_tables_start_values();
  seam_log_clear();
  std::filesystem::create_directories("data/progress.px");
  progress_load();
  EXPECT_EQ(seam_log_matching("message_box"),
            std::vector<std::string>{"message_box Error|files not found"});
  EXPECT_EQ(g_game_state, game_state::ended);
}

TEST_F(Progress, SavingWritesFourDecimalLinesInPlaceOfTheOld) {
  dir_.write("data/progress.px", "1\n1\n1\n1\nold tail\n");
  highest_level(1) = 16;
  highest_level(2) = 2;
  highest_level(3) = -3;
  highest_level(4) = 0;
  ASSERT_TRUE(progress_save());
  EXPECT_EQ(dir_.read("data/progress.px"), "16\n2\n-3\n0\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "data/progress.px.tmp"));
  // A stale temporary file from an earlier crash is simply replaced.
  dir_.write("data/progress.px.tmp", "garbage");
  const int32_t ones[level_sets] = {1, 1, 1, 1};
  ASSERT_TRUE(progress_write(ones));
  EXPECT_EQ(dir_.read("data/progress.px"), "1\n1\n1\n1\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "data/progress.px.tmp"));
}

TEST_F(Progress, AFailedWriteLeavesTheOldFileIntact) {
  const std::string old_progress = "7\n3\n10\n2\n";
  for (int32_t k = 1; k <= level_sets; ++k) highest_level(k) = 9;

  // The temporary file cannot be created.
  dir_.write("data/progress.px", old_progress);
  std::filesystem::create_directories(dir_.path() / "data/progress.px.tmp");
  EXPECT_FALSE(progress_save());
  EXPECT_EQ(dir_.read("data/progress.px"), old_progress);
  std::filesystem::remove(dir_.path() / "data/progress.px.tmp");

  // The disk is full: the writes fail, the half-written file goes.
  std::filesystem::create_symlink("/dev/full", dir_.path() / "data/progress.px.tmp");
  EXPECT_FALSE(progress_save());
  EXPECT_EQ(dir_.read("data/progress.px"), old_progress);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir_.path() / "data/progress.px.tmp")));

  // No data folder at all.
  std::filesystem::remove_all(dir_.path() / "data");
  EXPECT_FALSE(progress_save());
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "data"));
}
