/*
 * Wraps POSIX file calls and std::filesystem so that a failed operation is thrown as an IOError
 * carrying the operation, the path and the error number. The whole-file writers share one path:
 * WriteFile opens the target and WriteFully pushes the bytes through. WriteAtomic instead fills a
 * temporary file beside the target and renames it into place; DeleteStaleTemporaries recognises
 * leftovers by the same name pattern, so the two must change together. Move falls back to
 * CopyContent when a rename cannot cross file systems. The existence checks and the stale cleanup
 * report no error. The state kept between calls is the counter inside WriteAtomic.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <type_traits>

namespace Engine::Files {
namespace {

// Also the size of a stack array in ReadAllBytes, so raising it grows that function's stack frame.
constexpr size_t kCopyBuffer = 64 * 1024;

[[noreturn]] void Fail(const char* operation, const Path& path, int errorNumber) {
  throw IOError(operation, path.string(), errorNumber);
}

// ENOENT is forced to MissingFolder because here the path itself is the folder; other errors keep
// the kind that KindOf gives them.
[[noreturn]] void FailFolder(const char* operation, const Path& path, int errorNumber) {
  const IOErrorKind kind = errorNumber == ENOENT ? IOErrorKind::MissingFolder : IOError::KindOf(errorNumber, path.string());
  throw IOError(operation, path.string(), errorNumber, kind);
}

// Closes on scope exit; Close() reports the error of an explicit close.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Get() const { return fd_; }
  // Forgets the descriptor before closing, so the destructor cannot close a number the system may
  // already have given to another file. Returns 0 or the errno.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Returns 0 or the errno instead of throwing, so callers can clean up first. A short write
// continues from where it stopped: if 60 of 100 bytes are taken, the next call gets the remaining
// 40.
int WriteFully(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return 0;
}

// Writes in place, so a failure midway can leave a partial file; WriteAtomic is the choice when
// the old content must survive. The close is checked because some file systems report a failed
// write only then.
void WriteFile(const char* operation, const Path& path, const uint8_t* data, size_t size, int flags) {
  FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644));
  if (file.Get() < 0) Fail(operation, path, errno);
  if (const int error = WriteFully(file.Get(), data, size)) Fail(operation, path, error);
  if (const int error = file.Close()) Fail(operation, path, error);
}

// Makes a rename inside the folder durable. Best effort: errors are ignored, since by then the new
// content is already in place.
void SyncFolder(const Path& folder) {
  FileHandle dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
}

struct stat StatOf(const char* operation, const Path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) Fail(operation, path, errno);
  return info;
}

Time ToTime(const timespec& ts) {
  return Time(std::chrono::duration_cast<Time::duration>(std::chrono::seconds(ts.tv_sec) +
                                                         std::chrono::nanoseconds(ts.tv_nsec)));
}

// Division truncates towards zero, but tv_nsec must lie in 0..999999999, so times before the epoch
// borrow a second: -1500000000 ns first gives -1 s and -500000000 ns, then -2 s and 500000000 ns.
timespec ToTimespec(Time time) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(ns / 1000000000);
  ts.tv_nsec = static_cast<long>(ns % 1000000000);
  if (ts.tv_nsec < 0) {
    ts.tv_nsec += 1000000000;
    ts.tv_sec -= 1;
  }
  return ts;
}

// Changes one of the two times; UTIME_OMIT makes the system leave the other as it is.
void SetTimes(const char* operation, const Path& path, Time time, bool access) {
  timespec times[2];
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_nsec = UTIME_OMIT;
  times[access ? 0 : 1] = ToTimespec(time);
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) Fail(operation, path, errno);
}

std::string TemporaryPrefix(const Path& path) { return "." + path.filename().string() + ".tmp-"; }

// "<pid>-<counter>" after the prefix.
bool IsTemporarySuffix(std::string_view rest) {
  // The first dash must have digits on both sides, and a second dash fails the digit test: "123-4"
  // passes; "-4", "123-" and "12-3-4" do not.
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
  }
  return true;
}

// Without overwrite, O_EXCL makes an existing target fail at open, before the cleanup below could
// remove it. With overwrite, the old content is gone as soon as the target opens.
void CopyContent(const Path& source, const Path& target, bool overwrite) {
  FileHandle in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.Get() < 0) Fail("Copy from", source, errno);
  FileHandle out(::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL), 0644));
  if (out.Get() < 0) Fail("Copy to", target, errno);
  std::vector<uint8_t> buffer(kCopyBuffer);
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(in.Get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (got == 0) break;
    if ((error = WriteFully(out.Get(), buffer.data(), static_cast<size_t>(got))) != 0) break;
  }
  const int closeError = out.Close();
  if (error == 0) error = closeError;
  if (error != 0) {
    ::unlink(target.c_str());  // no partial copy stays behind
    Fail("Copy to", target, error);
  }
}

}  // namespace

bool Exists(const Path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const Path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Bytes ReadAllBytes(const Path& path) {
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) Fail("Read", path, errno);
  struct stat info {};
  Bytes bytes;
  // The size is just a hint for reserving; the loop reads to the end, so a file that grows or
  // reports size 0 is still read whole.
  if (::fstat(file.Get(), &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t buffer[kCopyBuffer];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("Read", path, errno);
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

std::string ReadAllText(const Path& path) {
  const Bytes bytes = ReadAllBytes(path);
  size_t start = 0;
  // Drops a leading UTF-8 byte order mark so that parsers don't meet it as text.
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

void WriteAllText(const Path& path, std::string_view text) {
  WriteFile("Write", path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), O_TRUNC);
}

void WriteAllBytes(const Path& path, std::span<const uint8_t> bytes) {
  WriteFile("Write", path, bytes.data(), bytes.size(), O_TRUNC);
}

void WriteAtomic(const Path& path, std::string_view content, Flush flush) {
  WriteAtomic(path, std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()), flush);
}

void WriteAtomic(const Path& path, std::span<const uint8_t> bytes, Flush flush) {
  static std::atomic<unsigned> counter{0};
  const Path folder = path.parent_path();
  // In the target's own folder, because rename cannot cross file systems. For "save/a.json",
  // process 123 and counter 0 this is "save/.a.json.tmp-123-0".
  const Path temporary = folder / (TemporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  int error = 0;
  {
    FileHandle file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (file.Get() < 0) Fail("Write", path, errno);
    error = WriteFully(file.Get(), bytes.data(), bytes.size());
    // Must come before the rename; otherwise a crash could leave the final name on content that
    // never reached the disk. It runs for either flush value, which decides just the folder sync.
    if (error == 0 && ::fsync(file.Get()) != 0) error = errno;
    const int closeError = file.Close();
    if (error == 0) error = closeError;
  }
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    Fail("Write", path, error);
  }
  if (flush == Flush::ContentAndName) SyncFolder(folder);
}

// Matches temporaries of any process, including one still being written, so call it when no
// WriteAtomic to this path is running.
void DeleteStaleTemporaries(const Path& path) {
  const std::string prefix = TemporaryPrefix(path);
  const Path folder = path.parent_path().empty() ? Path(".") : path.parent_path();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && IsTemporarySuffix(std::string_view(name).substr(prefix.size()))) {
      ::unlink(it->path().c_str());
    }
  }
}

void Copy(const Path& source, const Path& target, bool overwrite) { CopyContent(source, target, overwrite); }

void Move(const Path& source, const Path& target, bool overwrite) {
  int result = overwrite ? ::rename(source.c_str(), target.c_str())
                         : ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  if (result != 0 && !overwrite && errno == EINVAL) {
    // The file system cannot rename without replacing: a hard link fails on an existing target.
    result = ::link(source.c_str(), target.c_str());
    if (result == 0) ::unlink(source.c_str());
  }
  if (result == 0) return;
  const int error = errno;
  // Different file systems: copy, then remove the source. This is not atomic, and if the removal
  // fails both files exist.
  if (error == EXDEV) {
    CopyContent(source, target, overwrite);
    if (::unlink(source.c_str()) != 0) Fail("Move from", source, errno);
    return;
  }
  // The source is there, so what is missing is the target's folder; the error names the target.
  if (error == ENOENT && Exists(source)) Fail("Move to", target, error);
  Fail("Move from", source, error);
}

void Delete(const Path& path) {
  if (::unlink(path.c_str()) == 0) return;
  const int error = errno;
  // A file already gone counts as deleted, but a missing folder on the way to it is still an
  // error.
  if (error == ENOENT && IOError::KindOf(error, path.string()) == IOErrorKind::MissingFile) return;
  Fail("Delete", path, error);
}

void CreateFolder(const Path& path) {
  if (path.empty()) return;  // the current folder
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    if (std::filesystem::exists(path) && !FolderExists(path)) Fail("Create folder", path, EEXIST);
    Fail("Create folder", path, ec.value());
  }
  // An existing folder is a success; anything else at the path is reported as EEXIST.
  if (!FolderExists(path)) Fail("Create folder", path, EEXIST);
}

void DeleteEmptyFolder(const Path& path) {
  if (::rmdir(path.c_str()) != 0) FailFolder("Delete folder", path, errno);
}

void DeleteFolderRecursive(const Path& path) {
  // remove_all treats a missing path as success, so absence has to be detected here.
  if (!FolderExists(path)) FailFolder("Delete folder", path, ENOENT);
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (ec) FailFolder("Delete folder", path, ec.value());
}

std::vector<Path> ListFiles(const Path& folder, bool recursive) {
  std::vector<Path> files;
  std::error_code ec;
  auto collect = [&](auto& it) {
    for (std::remove_reference_t<decltype(it)> end; !ec && it != end; it.increment(ec)) {
      // Separate from ec, so an entry whose type cannot be read is skipped, while a failure of the
      // iteration itself ends the listing and throws.
      std::error_code typeError;
      if (it->is_regular_file(typeError)) files.push_back(it->path());
    }
  };
  if (recursive) {
    std::filesystem::recursive_directory_iterator it(folder, ec);
    collect(it);
  } else {
    std::filesystem::directory_iterator it(folder, ec);
    collect(it);
  }
  if (ec) FailFolder("List", folder, ec.value());
  return files;
}

std::vector<Path> ListFolders(const Path& folder) {
  std::vector<Path> folders;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) folders.push_back(it->path());
  }
  if (ec) FailFolder("List", folder, ec.value());
  return folders;
}

Time LastAccessTime(const Path& path) { return ToTime(StatOf("Read access time of", path).st_atim); }
void SetLastAccessTime(const Path& path, Time time) { SetTimes("Set access time of", path, time, true); }
Time LastWriteTime(const Path& path) { return ToTime(StatOf("Read write time of", path).st_mtim); }
void SetLastWriteTime(const Path& path, Time time) { SetTimes("Set write time of", path, time, false); }
uint64_t Size(const Path& path) { return static_cast<uint64_t>(StatOf("Read size of", path).st_size); }

bool IsSingleToken(std::string_view id) {
  if (id.empty() || id == ".") return false;
  if (id.find("..") != std::string_view::npos) return false;
  // The explicit length keeps the NUL in the set; without it the view would end there. Names such
  // as "a.b" pass, while "a..b" was already refused above.
  return id.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace Engine::Files
