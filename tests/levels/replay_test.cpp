// Every level of the four sets is finished by the replay its source holds,
// played through the real control loop from the main menu's ENTER to the
// level-finished screen: no death, and time to spare. Each clock fits its
// set's band, and each cave left alone holds still.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/game_harness.h"
#include "tools/levelc/level_clock.h"
#include "tools/levelc/level_source.h"
#include "tools/levelc/replay_keys.h"

namespace {

struct level_id {
  int32_t set;  // 1..4, the menu line
  int32_t number;
};

std::string set_letter(int32_t set) { return std::string(1, static_cast<char>('a' + set - 1)); }

std::string source_path(const level_id& id) {
  char name[8];
  std::snprintf(name, sizeof name, "%02d", id.number);
  return std::string(VELMORA_SOURCE_DIR) + "/assets/levels/" + set_letter(id.set) + "/" + name + ".lvl";
}

::testing::AssertionResult read_source(const level_id& id, levelc::level& lv) {
  std::ifstream in(source_path(id), std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "missing level source " << source_path(id);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  char name[8];
  std::snprintf(name, sizeof name, "%02d", id.number);
  if (!levelc::parse(text.str(), set_letter(id.set) + "/" + name, lv, error))
    return ::testing::AssertionFailure() << error;
  return ::testing::AssertionSuccess();
}

int32_t cells_holding(int32_t code) {
  int32_t n = 0;
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) n += cave_get(x, y) == code;
  return n;
}

class LevelReplay : public ::testing::TestWithParam<level_id> {};

TEST_P(LevelReplay, FinishesAliveInTime) {
  const level_id id = GetParam();
  levelc::level lv;
  ASSERT_TRUE(read_source(id, lv));
  ASSERT_FALSE(lv.solution.empty()) << lv.name << " has no replay";

  game_harness game;
  game.write_level(set_letter(id.set), id.number, lv);
  game.start(id.set, id.number);
  ASSERT_EQ(move_countdown, 0) << "a new game's first frame is a player step";

  std::size_t used = 0;
  for (char symbol : lv.solution) {
    if (g_game_state != game_state::game_frame) break;
    ++used;
    levelc::replay_keys_hold(symbol);
    // The step's frame and the five after it, up to the next step's frame.
    do { game.step(); } while (g_game_state == game_state::game_frame && move_countdown != 0);
    ASSERT_EQ(player_alive, 1) << lv.name << ": the player died at replay step " << used;
  }
  seam_keys_release_all();
  EXPECT_EQ(g_game_state, game_state::level_finished)
      << lv.name << " \"" << lv.title << "\": not finished after its " << lv.solution.size() << " replay steps";
  EXPECT_EQ(used, lv.solution.size()) << lv.name << ": finished before the replay's end";
  EXPECT_GT(time_left, 0) << lv.name;
  EXPECT_GE(diamonds_collected, diamonds_needed) << lv.name;
  EXPECT_EQ(levelc::clock_problem(lv, set_letter(id.set)[0]), "") << lv.name << " \"" << lv.title << "\"";
}

// Ten seconds with no key pressed: nothing explodes, no diamond appears or
// vanishes, the player lives. Stones may settle and creatures move.
TEST_P(LevelReplay, HoldsStillWhenLeftAlone) {
  const level_id id = GetParam();
  levelc::level lv;
  ASSERT_TRUE(read_source(id, lv));
  game_harness game;
  game.write_level(set_letter(id.set), id.number, lv);
  game.start(id.set, id.number);
  seam_keys_release_all();
  const int32_t diamonds = cells_holding(cell_diamond);
  for (int32_t frame = 1; frame <= 500; ++frame) {
    game.step();
    ASSERT_EQ(g_game_state, game_state::game_frame) << lv.name << " at frame " << frame;
    ASSERT_EQ(player_alive, 1) << lv.name << ": the player died at frame " << frame;
    ASSERT_EQ(cells_holding(cell_blast_diamond) + cells_holding(cell_blast_empty), 0)
        << lv.name << ": an explosion at frame " << frame;
    ASSERT_EQ(cells_holding(cell_diamond), diamonds) << lv.name << ": diamonds changed at frame " << frame;
  }
}

std::vector<level_id> all_levels() {
  std::vector<level_id> ids;
  for (int32_t set = 1; set <= 4; ++set)
    for (int32_t n = 1; n <= 16; ++n) ids.push_back({set, n});
  return ids;
}

INSTANTIATE_TEST_SUITE_P(AllSets, LevelReplay, ::testing::ValuesIn(all_levels()),
                         [](const ::testing::TestParamInfo<level_id>& info) {
                           char name[8];
                           std::snprintf(name, sizeof name, "%c%02d", 'a' + info.param.set - 1, info.param.number);
                           return std::string(name);
                         });

}  // namespace
