// The progress file: reading numbers into the table, short and missing
// files, and rewriting it without ever losing the old progress.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/seam.h"
#include "shell/control.h"
#include "shell/program_main.h"
#include "shell/progress.h"
#include "tests/support/temp_dir.h"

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
  struct {
    const char* file;
    int32_t levels[4];
  } cases[] = {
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
  EXPECT_EQ(seam_log_matching("message_box"), std::vector<std::string>{"message_box Error|files not found"});
  EXPECT_EQ(g_game_state, game_state::ended);

  // A folder in the file's place cannot be read either.
  program_tables_start_values();
  seam_log_clear();
  std::filesystem::create_directories("data/progress.px");
  progress_load();
  EXPECT_EQ(seam_log_matching("message_box"), std::vector<std::string>{"message_box Error|files not found"});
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

// Nothing planted beside the file can steer the write: it is refused, the
// old progress stays whole, and what the link pointed at is untouched.
TEST_F(Progress, APlantedLinkOrAnUnwritableFolderRefusesTheWrite) {
  namespace fs = std::filesystem;
  const std::string old_progress = "7\n3\n10\n2\n";
  for (int32_t k = 1; k <= level_sets; ++k) highest_level(k) = 9;
  dir_.write("data/progress.px", old_progress);

  struct {
    const char* name;
    const char* link_to;
  } planted[] = {
      {"to a file elsewhere", "victim.txt"},
      {"to a file not there yet", "new_victim.txt"},
      {"to the progress file itself", "data/progress.px"},
  };
  for (const auto& p : planted) {
    SCOPED_TRACE(p.name);
    if (std::string(p.link_to) == "victim.txt") dir_.write("victim.txt", "keep me\n");
    fs::create_symlink(fs::absolute(p.link_to), "data/progress.px.tmp");
    EXPECT_FALSE(progress_save());
    EXPECT_EQ(dir_.read("data/progress.px"), old_progress);
    EXPECT_FALSE(fs::is_symlink("data/progress.px"));
  }
  EXPECT_EQ(dir_.read("victim.txt"), "keep me\n");
  EXPECT_FALSE(fs::exists("new_victim.txt"));
  // The link is gone, so the next write goes through.
  ASSERT_TRUE(progress_save());
  EXPECT_EQ(dir_.read("data/progress.px"), "9\n9\n9\n9\n");

  // A folder the game may not write in, even when it runs as the superuser.
  dir_.write("data/progress.px", old_progress);
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir_.path() / "data",
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  const uid_t nobody = 65534;
  const bool dropped = geteuid() == 0 && seteuid(nobody) == 0;
  EXPECT_FALSE(progress_save());
  if (dropped) { ASSERT_EQ(seteuid(0), 0); }
  EXPECT_EQ(dir_.read("data/progress.px"), old_progress);
  EXPECT_FALSE(fs::exists(fs::symlink_status("data/progress.px.tmp")));
  fs::permissions(dir_.path() / "data", fs::perms::owner_all);
}
