// Numbered text files: line ends, end of file, numbers without files.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

// CR LF is one line end, but CR CR LF is two, which gives the empty line after "four". The last
// two reads are past the end.
TEST(Files, ReadsLinesEndedByLfCrOrCrLf) {
  temp_dir dir;
  dir.write("f.txt", std::string("one\ntwo\rthree\r\nfour\r\r\nlast"));
  ASSERT_NE(file_open_read(1, "f.txt"), 0);
  const char* expected[] = {"one", "two", "three", "four", "", "last", "", ""};
  for (const char* line : expected) EXPECT_EQ(file_read_line(1), line);
  EXPECT_TRUE(file_at_end(1));
  file_close(1);
}

// After the failed open, number 1 has no file, and using it must have no effect.
TEST(Files, MissingFileAndEmptyNumbersDoNothing) {
  temp_dir dir;
  EXPECT_EQ(file_open_read(1, "missing.txt"), 0);
  EXPECT_EQ(file_read_line(1), "");
  EXPECT_TRUE(file_at_end(1));
  file_write_line(1, "ignored");
  file_close(1);
  EXPECT_EQ(file_create(2, "nodir/x.txt"), 0);
}

// On POSIX systems opening a folder for reading can succeed and only the reads fail, so the open
// itself has to report 0.
TEST(Files, AFolderIsNoFileToRead) {
  temp_dir dir;
  dir.write("data/progress.px/inside", "1\n");
  EXPECT_EQ(file_open_read(1, "data/progress.px"), 0);
  EXPECT_EQ(file_read_line(1), "");
  EXPECT_EQ(file_create(1, "data/progress.px"), 0);
}

TEST(Files, WritesUtf8LinesWithLineFeeds) {
  temp_dir dir;
  ASSERT_NE(file_create(1, "out.txt"), 0);
  file_write_line(1, "1");
  file_write_line(1, "grün");
  file_close(1);
  EXPECT_EQ(dir.read("out.txt"), "1\ngrün\n");
  // Creating again empties the file.
  ASSERT_NE(file_create(1, "out.txt"), 0);
  file_close(1);
  EXPECT_EQ(dir.read("out.txt"), "");
}

// The rest of the long line is dropped; otherwise the second read would return more sevens instead
// of 5.
TEST(Files, KeepsOnlyTheStartOfAVeryLongLine) {
  temp_dir dir;
  dir.write("long.txt", std::string(100000, '7') + "\n5\n");
  ASSERT_NE(file_open_read(1, "long.txt"), 0);
  EXPECT_EQ(file_read_line(1).size(), file_line_max);
  EXPECT_EQ(file_read_line(1), "5");
  file_close(1);
}
