// Only regular files are read: a FIFO, a device, a socket, or a symlink to
// one, reads as missing for every reader (text lines, tune, sound, image,
// sprite), without blocking and without reading for ever.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/files.h"
#include "platform/music.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/window.h"
#include "tests/platform/mod_fixture.h"
#include "tests/platform/ogg_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_png.h"

namespace {
namespace fs = std::filesystem;

class SpecialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    fs::create_symlink("fifo", "to_fifo");
    fs::create_symlink("/dev/zero", "to_zero");
    fs::create_symlink("/dev/null", "to_null");
    // A socket bound at a name, as another program could leave one.
    socket_fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket_fd_, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, "sock");
    ASSERT_EQ(bind(socket_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  }
  void TearDown() override { close(socket_fd_); }

  static constexpr const char* specials[] = {"fifo", "to_fifo", "to_zero", "to_null", "sock", "/dev/zero"};
  temp_dir dir_;
  int socket_fd_ = -1;
};

TEST_F(SpecialFiles, ReadAsMissingWithoutBlocking) {
  for (const char* path : specials) {
    SCOPED_TRACE(path);
    EXPECT_EQ(file_open_read(1, path), 0);
    EXPECT_EQ(file_read_line(1), "");
    std::vector<unsigned char> data{1, 2};
    EXPECT_FALSE(file_read_regular(path, data));
    EXPECT_TRUE(data.empty());
  }
  // A symlink to a regular file is that file.
  dir_.write("real.txt", "5\n");
  fs::create_symlink("real.txt", "to_real");
  ASSERT_NE(file_open_read(1, "to_real"), 0);
  EXPECT_EQ(file_read_line(1), "5");
  file_close(1);
  std::vector<unsigned char> data;
  EXPECT_TRUE(file_read_regular("to_real", data));
  EXPECT_EQ(data.size(), 2u);
}

// Writing goes only into a regular file at the name itself: a symlink
// there is refused whatever it leads to, as are a FIFO and a device.
TEST_F(SpecialFiles, WritingRefusesLinksAndSpecialFiles) {
  dir_.write("victim.txt", "keep\n");
  std::filesystem::create_symlink("victim.txt", "to_victim");
  for (const char* path : {"fifo", "to_fifo", "to_null", "to_victim", "/dev/null"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(file_create(1, path), 0);
  }
  EXPECT_EQ(dir_.read("victim.txt"), "keep\n");
  ASSERT_NE(file_create(1, "victim.txt"), 0);
  file_write_line(1, "new");
  EXPECT_NE(file_close(1), 0);
  EXPECT_EQ(dir_.read("victim.txt"), "new\n");
}

TEST_F(SpecialFiles, MediaLoadersGiveSilenceOrNoImage) {
  music_init();
  sound_init();
  ASSERT_EQ(screen_open_windowed(0, 0, 0, 64, 64), 1);
  // Each loader reads a good file, so a refusal below is the file's kind.
  dir_.write("good.mod", mod_test_tune());
  dir_.write("good.ogg", ogg_tone(0.05));
  ASSERT_TRUE(test_png_write("good.png", 1, 1, {0xffff0000u}));
  ASSERT_EQ(music_load(1, "good.mod"), 1);
  ASSERT_EQ(sound_load(1, "good.ogg"), 1);
  ASSERT_EQ(sprite_load(1, "good.png", sprite_flag_alpha), 1);
  ASSERT_EQ(image_load(1, "good.png"), 1);
  for (const char* special : specials) {
    SCOPED_TRACE(special);
    EXPECT_EQ(music_load(1, special), 0);
    EXPECT_EQ(music_exists(1), 0);
    EXPECT_EQ(sound_load(1, special), 0);
    EXPECT_EQ(sprite_load(1, special, sprite_flag_alpha), 0);
    EXPECT_EQ(image_load(1, special), 0);
    EXPECT_EQ(image_handle(1), 0);
  }
  sprite_free_all();
  image_free_all();
  screen_end();
  music_free_all();
  sound_free_all();
}
}  // namespace
