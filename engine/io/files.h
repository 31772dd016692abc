#pragma once
// File operations on the local file system. Every failure throws Engine::IOError, whose Kind()
// tells a full disk, a missing folder, a missing file and a refused access apart.
//
// Text is UTF-8; a UTF-8 byte-order mark at the start of a file is skipped when read and never
// written. Times are instants of the system clock (UTC).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/io_error.h"

namespace Engine::Files {

using Path = std::filesystem::path;
using Bytes = std::vector<uint8_t>;
using Time = std::chrono::system_clock::time_point;

// True for an existing regular file (false for folders and for paths that cannot be read).
bool Exists(const Path& path);
bool FolderExists(const Path& path);

std::string ReadAllText(const Path& path);
Bytes ReadAllBytes(const Path& path);

// Creates or replaces the file. A kill in the middle can leave a partial file: use
// WriteAtomic for files that must read back whole.
void WriteAllText(const Path& path, std::string_view text);
void WriteAllBytes(const Path& path, std::span<const uint8_t> bytes);

// What an atomic write waits for the disk to hold before it returns. The new content is always
// flushed before the rename. `ContentAndName` flushes the folder after it, so the rename too
// survives a power cut; `ContentOnly` leaves the folder to the system: a power cut soon after
// may leave the old file, whole, in place of the new (for files whose older version will do,
// such as pictures made again at the next save).
enum class Flush { ContentAndName, ContentOnly };

// Writes a temporary file in the same folder, flushes it to the disk and renames it over the
// target: a reader (or the next run after a kill) sees the old content or the new, never a mix.
void WriteAtomic(const Path& path, std::string_view content, Flush flush = Flush::ContentAndName);
void WriteAtomic(const Path& path, std::span<const uint8_t> bytes, Flush flush = Flush::ContentAndName);
// Removes the temporary files that WriteAtomic calls for this target left behind when the
// process died mid-write. Errors are ignored.
void DeleteStaleTemporaries(const Path& path);

// Copies a file. An existing target is an error unless overwrite is set.
void Copy(const Path& source, const Path& target, bool overwrite = false);
// Moves (renames) a file, across file systems too. An existing target is an error unless
// overwrite is set.
void Move(const Path& source, const Path& target, bool overwrite = false);
// Deletes a file. A missing file is no error; a missing folder is (MissingFolder).
void Delete(const Path& path);

// Creates the folder and its missing parents; an existing folder (or an empty path, the
// current folder) is no error.
void CreateFolder(const Path& path);
// Deletes an empty folder (a folder with content is an Other error).
void DeleteEmptyFolder(const Path& path);
// Deletes a folder and everything inside it; a missing folder is an error (MissingFolder).
void DeleteFolderRecursive(const Path& path);

// The files (not folders) of a folder, in the order the file system lists them; with
// recursive set, those of its sub-folders too.
std::vector<Path> ListFiles(const Path& folder, bool recursive = false);
// The sub-folders of a folder (not recursive).
std::vector<Path> ListFolders(const Path& folder);

// Mounts may not update access times (noatime, relatime): whoever relies on them for expiry
// sets them explicitly when a file is used.
Time LastAccessTime(const Path& path);
void SetLastAccessTime(const Path& path, Time time);
Time LastWriteTime(const Path& path);
void SetLastWriteTime(const Path& path, Time time);
uint64_t Size(const Path& path);

// Whether an id may be used as one file name: not empty, no path separator ('/' or '\'),
// no "..", not ".", no NUL. Callers check ids from outside before they build a path.
bool IsSingleToken(std::string_view id);

}  // namespace Engine::Files
