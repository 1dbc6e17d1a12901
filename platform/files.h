// Numbered text files: read lines (LF, CR or CR LF), write lines (LF).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using std::int32_t;

void file_init();
// Opens for reading under number n; non-zero on success, 0 when it cannot be
// opened (missing, unreadable, or no regular file: a folder, FIFO, device
// or socket, or a symlink to one, reads as missing).
int32_t file_open_read(int32_t n, const std::string& path);
// Creates or empties the file for writing under number n; non-zero on
// success, 0 for a name held by a symlink, a folder, FIFO or device.
int32_t file_create(int32_t n, const std::string& path);
// Creates a new file for writing under number n, failing when anything at
// all (a file, a symlink) already has its name; non-zero on success.
int32_t file_create_new(int32_t n, const std::string& path);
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
// True when a regular file of ours with no other name stands at the path
// (not followed through a symlink): what an interrupted write leaves.
bool file_is_leftover(const std::string& path);
// Makes the folder's entries (a rename into it) durable; non-zero on success.
int32_t folder_sync(const std::string& path);

// The whole of a regular file (as file_open_read decides it), for the media
// loaders; false and empty when it cannot be read or exceeds file_read_max.
bool file_read_regular(const std::string& path, std::vector<unsigned char>& data);
constexpr std::size_t file_read_max = std::size_t{64} << 20;

constexpr std::size_t file_line_max = 4096;
