#pragma once
// The error of a failed file operation. Callers tell the cases apart by Kind(); the OS error
// code stays available for platform-specific tests.
#include <stdexcept>
#include <string>

namespace Engine {

enum class IOErrorKind {
  DiskFull,       // no space left, or the quota is used up
  MissingFolder,  // the folder (or a folder of the path) does not exist
  MissingFile,    // the folder exists, the file does not
  AccessDenied,   // permissions, read-only file system
  Other,
};

const char* IOErrorKindName(IOErrorKind kind);

class IOError : public std::runtime_error {
 public:
  // The message reads "<operation> '<path>': <OS error text>".
  IOError(const std::string& operation, const std::string& path, int errorNumber);
  // The same with the kind decided by the caller (a folder operation knows that ENOENT means
  // the folder itself is missing).
  IOError(const std::string& operation, const std::string& path, int errorNumber, IOErrorKind kind);
  // An error that did not come from an OS call.
  IOError(IOErrorKind kind, const std::string& message, const std::string& path);

  IOErrorKind Kind() const { return kind_; }
  bool IsDiskFull() const { return kind_ == IOErrorKind::DiskFull; }
  // The errno of the failing call; 0 when there was none.
  int Errno() const { return errno_; }
  const std::string& Path() const { return path_; }

  // Whether an OS error code means the disk is full on this platform.
  static bool IsDiskFullCode(int errorNumber);
  // The kind of an OS error code; ENOENT needs the path to tell a missing folder from a
  // missing file.
  static IOErrorKind KindOf(int errorNumber, const std::string& path);

 private:
  IOErrorKind kind_;
  int errno_;
  std::string path_;
};

}  // namespace Engine
