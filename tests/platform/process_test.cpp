// Starting programs: what counts as an executable, where it is looked for,
// and that a started one runs alone, without arguments, and is reaped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/process.h"
#include "platform/process_seam.h"
#include "platform/seam.h"
#include "tests/support/temp_dir.h"

namespace {
class Process : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    old_path_ = path ? path : "";
    seam_log_clear();
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    seam_process_spawn(false);
  }
  static void write_program(const temp_dir& dir, const std::string& name, const std::string& body, bool executable) {
    dir.write(name, "#!/bin/sh\n" + body);
    chmod((dir.path() / name).c_str(), executable ? 0755 : 0644);
  }
  std::string old_path_;
};

// Polls until the condition holds, for a few seconds at most.
template <typename F>
bool eventually(F condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}
}  // namespace

TEST_F(Process, FindsExecutablesByPathOrOnTheSearchPathOnly) {
  temp_dir dir;
  write_program(dir, "bin/tool", "exit 0\n", true);
  write_program(dir, "bin/plain", "exit 0\n", false);
  write_program(dir, "here", "exit 0\n", true);
  std::filesystem::create_directories(dir.path() / "bin/folder");
  setenv("PATH", (dir.path() / "nowhere").string().append(":").append((dir.path() / "bin").string()).c_str(), 1);

  struct {
    const char* name;
    std::int32_t started;
  } cases[] = {
      {"tool", 1},                                     // on the search path, second entry
      {"plain", 0},                                    // not executable
      {"folder", 0},                                   // a directory
      {"missing", 0},     {"", 0},     {"./tool", 0},  // a '/': the search path is not asked
      {"bin/tool", 1},                                 // found by its path
      {"./bin/plain", 0}, {"here", 0},                 // the working directory is not on the path
      {"./here", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(process_run(c.name), c.started) << c.name;
  EXPECT_EQ(seam_log_matching("process_run").size(), std::size(cases));
  EXPECT_EQ(seam_log().front(), "process_run tool");
}

TEST_F(Process, AShortcutFileIsNotAProgram) {
  temp_dir dir;
  dir.write("site.url", "[InternetShortcut]\nURL=x\n");
  setenv("PATH", dir.path().c_str(), 1);
  EXPECT_EQ(process_run("site.url"), 0);
}

TEST_F(Process, StartsTheProgramAloneWithoutArgumentsAndReapsIt) {
  temp_dir dir;
  // Tells its argument count, its pid and whether it leads its own session.
  write_program(dir, "bin/report",
                "echo \"$# $$ $(cut -d' ' -f6 /proc/$$/stat)\" > report.tmp\n"
                "mv report.tmp report.txt\n",
                true);
  setenv("PATH", ((dir.path() / "bin").string() + ":" + old_path_).c_str(), 1);
  seam_process_spawn(true);
  ASSERT_EQ(process_run("report"), 1);
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(dir.path() / "report.txt"); }));
  std::istringstream in(dir.read("report.txt"));
  int args = -1;
  long pid = 0, sid = 0;
  in >> args >> pid >> sid;
  EXPECT_EQ(args, 0);
  EXPECT_EQ(sid, pid);
  // Reaped once it ends: no zombie stays behind.
  std::string proc = "/proc/" + std::to_string(pid);
  EXPECT_TRUE(eventually([&] { return !std::filesystem::exists(proc); }));
}
