// The level planner: finds a replay that finishes a level (diamond after
// diamond, then the exit) by searching over player steps on the real cave
// rules, or checks the replay a level source already holds.
//   levelplan [--write] [--nodes N] LEVEL.lvl...   find a replay (and store it)
//   levelplan --prefix ...                          keep the stored replay as its start
//   levelplan --check LEVEL.lvl...                  run the stored replay and check the clock
//   levelplan --idle LEVEL.lvl...                   leave the cave alone for 10 s: must hold still
// LEVELPLAN_DEBUG=1 traces the search (and shows where it got stuck);
// LEVELPLAN_DUMP=1 shows the cave where the replay ends.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <algorithm>
#include <cstdlib>
#include <queue>
#include <tuple>
#include <unordered_set>

#include "tools/levelc/level_clock.h"
#include "tools/levelc/level_source.h"
#include "tools/levelplan/level_sim.h"

namespace {

using levelsim::outcome;
using levelsim::snapshot;

void dump_cave() {
  for (int32_t y = 1; y <= levelc::height; ++y) {
    for (int32_t x = 1; x <= levelc::width; ++x) {
      const int32_t c = g_cave[x][y];
      std::fputc(c <= cell_magic_wall ? " .o*#WPZXSM"[c]
                 : c == cell_crystal  ? 'C'
                 : c == cell_exit     ? 'E'
                                      : '?',
                 stderr);
    }
    std::fputc('\n', stderr);
  }
  std::fprintf(stderr, "exit_state %d, collected %d, time left %d\n", exit_state, diamonds_collected, time_left);
}

struct node {
  snapshot s;
  int32_t parent;
  char action;
};

std::uint64_t state_hash() {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (int32_t x = 1; x <= levelc::width; ++x)
    for (int32_t y = 1; y <= levelc::height; ++y) {
      // Dug or not rarely matters and would make every path a state of its own.
      const int32_t c = g_cave[x][y];
      mix(static_cast<std::uint64_t>(c == cell_dirt ? cell_empty : c));
    }
  mix(static_cast<std::uint64_t>(push_countdown));
  mix(static_cast<std::uint64_t>(tick_countdown));
  if (levelsim::g_creature_count > 0 && creature_fast == 0) mix(static_cast<std::uint64_t>(g_creature_timer));
  mix(static_cast<std::uint64_t>(g_crush_x * 64 + g_crush_y));
  mix(static_cast<std::uint64_t>(exit_state));
  for (int32_t i = 1; i <= levelsim::g_creature_count; ++i)
    mix(static_cast<std::uint64_t>(creature_dir(i) * 2 + creature_active(i)));
  return h;
}

// The steps worth trying from the present state.
std::string actions() {
  std::string a = ".";
  const int32_t x = player_x, y = player_y;
  auto walkable = [](int32_t c) { return c == cell_empty || c == cell_dirt || c == cell_diamond || c == cell_exit; };
  const int32_t up = cave_get(x, y - 1), down = cave_get(x, y + 1), left = cave_get(x - 1, y),
                right = cave_get(x + 1, y);
  if (walkable(up)) a += 'U';
  if (walkable(down)) a += 'D';
  if (walkable(left) || (left == cell_stone && cave_get(x - 2, y) == cell_empty)) a += 'L';
  if (walkable(right) || (right == cell_stone && cave_get(x + 2, y) == cell_empty)) a += 'R';
  auto snappable = [](int32_t c) { return c == cell_diamond || c == cell_dirt; };
  if (snappable(up)) a += 'u';
  if (snappable(down)) a += 'd';
  if (snappable(left)) a += 'l';
  if (snappable(right)) a += 'r';
  return a;
}

struct planner {
  std::size_t node_limit = 150000;
  std::size_t goals_per_phase = 3;
  std::size_t budget = 3000000;  // nodes over the whole search
  std::size_t spent = 0;
  int32_t weight = 2;  // above 1: greedier, fewer nodes, longer replays

  // Steps from `start` to the next diamond taken or to the finish.
  std::vector<std::pair<std::string, snapshot>> phase(const snapshot& start, bool& finished_found) {
    std::vector<std::pair<std::string, snapshot>> goals;
    std::vector<node> nodes;
    nodes.reserve(node_limit);
    std::unordered_set<std::uint64_t> seen;
    levelsim::restore(start);
    const int32_t collected = diamonds_collected;
    // Once the exit is open only the way out counts.
    const bool way_out = exit_state != exit_closed;
    seen.insert(state_hash());
    nodes.push_back({start, -1, 0});
    std::vector<std::pair<int32_t, int32_t>> goal_cells;
    auto path_to = [&nodes](int32_t i) {
      std::string p;
      for (; nodes[static_cast<std::size_t>(i)].parent >= 0; i = nodes[static_cast<std::size_t>(i)].parent)
        p += nodes[static_cast<std::size_t>(i)].action;
      return std::string(p.rbegin(), p.rend());
    };
    // Best first: steps taken plus the distance to the nearest target.
    auto distance = [way_out]() {
      int32_t best = 1000;
      if (way_out) return std::abs(player_x - exit_x) + std::abs(player_y - exit_y);
      for (int32_t x = 1; x <= levelc::width; ++x)
        for (int32_t y = 1; y <= levelc::height; ++y)
          if (g_cave[x][y] == cell_diamond) best = std::min(best, std::abs(player_x - x) + std::abs(player_y - y));
      if (best < 1000) return best;
      // No diamond left to take: stones are what makes new ones.
      for (int32_t x = 1; x <= levelc::width; ++x)
        for (int32_t y = 1; y <= levelc::height; ++y)
          if (g_cave[x][y] == cell_stone) best = std::min(best, 20 + std::abs(player_x - x) + std::abs(player_y - y));
      return best;
    };
    std::vector<int32_t> depth_of{0};
    using entry = std::tuple<int32_t, int32_t, std::size_t>;  // cost, distance, node
    std::priority_queue<entry, std::vector<entry>, std::greater<entry>> open;
    open.emplace(distance(), distance(), 0);
    while (!open.empty() && nodes.size() < node_limit) {
      if (spent++ > budget) break;
      const std::size_t head = std::get<2>(open.top());
      open.pop();
      levelsim::restore(nodes[head].s);
      const std::string acts = actions();
      for (char act : acts) {
        levelsim::restore(nodes[head].s);
        const outcome o = levelsim::step(act);
        if (o == outcome::dead) continue;
        if (o == outcome::finished) {
          nodes.push_back({nodes[head].s, static_cast<int32_t>(head), act});
          goals.clear();
          goals.emplace_back(path_to(static_cast<int32_t>(nodes.size() - 1)), snapshot{});
          finished_found = true;
          return goals;
        }
        const std::uint64_t h = state_hash();
        if (!seen.insert(h).second) continue;
        snapshot s;
        levelsim::save(s);
        nodes.push_back({s, static_cast<int32_t>(head), act});
        const int32_t g = depth_of[head] + 1;
        depth_of.push_back(g);
        if (!way_out && diamonds_collected > collected) {
          bool fresh = true;
          for (auto& c : goal_cells) fresh = fresh && !(c.first == player_x && c.second == player_y);
          if (fresh) {
            goal_cells.emplace_back(player_x, player_y);
            goals.emplace_back(path_to(static_cast<int32_t>(nodes.size() - 1)), s);
            if (goals.size() >= goals_per_phase) return goals;
          }
          // A node that took a diamond is not searched on: the next phase does that.
          continue;
        }
        const int32_t d = distance();
        open.emplace(g + weight * d, d, nodes.size() - 1);
      }
    }
    return goals;
  }

  bool solve(const snapshot& start, std::string& path, int32_t depth) {
    bool finished = false;
    auto goals = phase(start, finished);
    if (std::getenv("LEVELPLAN_DEBUG"))
      std::fprintf(stderr, "depth %d: %zu goals%s, %zu nodes spent\n", depth, goals.size(), finished ? " (finish)" : "",
                   spent);
    if (finished) {
      path = goals.front().first;
      return true;
    }
    if (goals.empty() && std::getenv("LEVELPLAN_DEBUG")) {
      levelsim::restore(start);
      dump_cave();
    }
    for (auto& [steps, s] : goals) {
      std::string rest;
      if (spent > budget) return false;
      if (solve(s, rest, depth + 1)) {
        path = steps + rest;
        return true;
      }
    }
    return false;
  }
};

// Runs a replay; reports how it ends, its steps and the time left.
outcome run(const levelc::level& lv, const std::string& steps, std::size_t& used) {
  levelsim::load(lv);
  used = 0;
  for (char c : steps) {
    ++used;
    const outcome o = levelsim::step(c);
    if (o != outcome::running) return o;
  }
  return outcome::running;
}

int32_t diamonds_in(const levelc::level& lv) {
  int32_t n = 0;
  for (int32_t x = 1; x <= levelc::width; ++x)
    for (int32_t y = 1; y <= levelc::height; ++y) n += lv.cells[x][y] == levelc::code_diamond;
  return n;
}

int32_t diamonds_on_grid() {
  int32_t n = 0;
  for (int32_t x = 1; x <= levelc::width; ++x)
    for (int32_t y = 1; y <= levelc::height; ++y) n += g_cave[x][y] == cell_diamond;
  return n;
}

bool blast_on_grid() {
  for (int32_t x = 1; x <= levelc::width; ++x)
    for (int32_t y = 1; y <= levelc::height; ++y)
      if (g_cave[x][y] == cell_blast_diamond || g_cave[x][y] == cell_blast_empty) return true;
  return false;
}

// Left alone for 10 s, nothing explodes, no diamond appears or vanishes and
// the player lives. Empty when the cave holds still, else what happened.
std::string idle_problem(const levelc::level& lv) {
  constexpr int32_t idle_frames = 500;
  levelsim::load(lv);
  levelc::replay_keys_hold('.');
  const int32_t diamonds = diamonds_on_grid();
  for (int32_t f = 1; f <= idle_frames; ++f) {
    levelsim::frame();
    const std::string when = " at frame " + std::to_string(f);
    if (player_alive != 1) return "the player dies" + when;
    if (blast_on_grid()) return "an explosion" + when;
    if (diamonds_on_grid() != diamonds)
      return "diamonds on the grid go from " + std::to_string(diamonds) + " to " + std::to_string(diamonds_on_grid()) +
             when;
  }
  return "";
}

bool store_solution(const std::filesystem::path& file, const std::string& steps) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string t = text.str();
  const auto at = t.find("\nsolution:");
  if (at != std::string::npos) t.resize(at + 1);
  if (!t.empty() && t.back() != '\n') t += '\n';
  t += "solution:\n" + levelc::solution_compress(steps);
  std::ofstream out(file, std::ios::trunc);
  out << t;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  bool write = false, check = false, prefix = false, idle = false;
  std::size_t nodes = 150000;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--write") write = true;
    else if (a == "--check") check = true;
    else if (a == "--idle") idle = true;
    else if (a == "--prefix") prefix = true;
    else if (a == "--nodes" && i + 1 < argc) nodes = std::stoul(argv[++i]);
    else files.push_back(a);
  }
  int failures = 0;
  for (const std::string& file : files) {
    const std::filesystem::path p = file;
    const std::string name = p.parent_path().filename().string() + "/" + p.stem().string();
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    levelc::level lv;
    std::string error;
    if (!levelc::parse(text.str(), name, lv, error)) {
      std::cout << "levelplan: " << error << "\n";
      ++failures;
      continue;
    }
    if (idle) {
      const std::string problem = idle_problem(lv);
      std::cout << name << ": " << (problem.empty() ? "holds still for 10 s" : "NOT STILL: " + problem) << "\n";
      if (!problem.empty()) ++failures;
      continue;
    }
    std::string steps = lv.solution;
    if (!check) {
      const auto t0 = std::chrono::steady_clock::now();
      planner pl;
      pl.node_limit = nodes;
      levelsim::load(lv);
      // With --prefix the stored replay is kept as the start of the new one.
      std::string head = prefix ? lv.solution : std::string();
      for (char c : head) levelsim::step(c);
      snapshot start;
      levelsim::save(start);
      std::string found;
      const bool ok = player_alive == 1 && pl.solve(start, found, 0);
      found = head + found;
      const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (!ok) {
        std::cout << name << ": no replay found (" << pl.spent << " nodes, " << secs << " s)\n";
        ++failures;
        continue;
      }
      steps = found;
      std::cout << name << ": found in " << secs << " s\n";
    }
    std::size_t used = 0;
    const outcome o = run(lv, steps, used);
    const int32_t left = time_left;
    if (std::getenv("LEVELPLAN_DUMP")) dump_cave();
    const char* how = o == outcome::finished ? "finished" : o == outcome::dead ? "DIED" : "NOT FINISHED";
    std::printf("%s: %s after %zu steps; time %d, left %d (%.0f%%); diamonds %d needed of %d in the cave; \"%s\"\n",
                name.c_str(), how, used, lv.time, left, lv.time > 0 ? 100.0 * left / lv.time : 0.0, lv.diamonds,
                diamonds_in(lv), lv.title.c_str());
    if (o != outcome::finished) ++failures;
    if (check) {
      const levelc::clock_figures f = levelc::clock_of(lv);
      const std::string problem = levelc::clock_problem(lv, name.empty() ? 'a' : name[0]);
      std::printf("%s: clock %.2f x the replay, slack %d frames (longest wait and cycle %d)%s%s\n", name.c_str(),
                  f.ratio, f.slack, f.slack_needed, problem.empty() ? "" : "; CLOCK: ", problem.c_str());
      if (!problem.empty()) ++failures;
    }
    if (!check && write && o == outcome::finished) store_solution(p, steps);
    if (!check && !write) std::cout << levelc::solution_compress(steps);
  }
  return failures == 0 ? 0 : 1;
}
