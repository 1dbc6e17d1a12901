// Numbered text files: read lines (LF, CR or CR LF), write lines (LF).
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

void file_init();
// Opens for reading under number n; non-zero on success, 0 when it cannot be
// opened (missing, unreadable, or a folder).
int32_t file_open_read(int32_t n, const std::string& path);
// Creates or empties the file for writing under number n; non-zero on success.
int32_t file_create(int32_t n, const std::string& path);
// The next line without its end; "" at the end of the file or for a number
// that holds no file. Only the first file_line_max bytes of a line are kept.
std::string file_read_line(int32_t n);
// True once a reading file has no more lines (or n holds no reading file).
bool file_at_end(int32_t n);
// Writes the text and one line feed.
void file_write_line(int32_t n, const std::string& text);
// Writes out what is buffered (to the disk, for a written file) and closes;
// non-zero when every write and the close succeeded, 0 otherwise or for a
// number that holds no file.
int32_t file_close(int32_t n);
void file_close_all();
// Renames a file, replacing the target at once; non-zero on success.
int32_t file_rename(const std::string& from, const std::string& to);
// Removes a file; non-zero on success.
int32_t file_delete(const std::string& path);

constexpr std::size_t file_line_max = 4096;
