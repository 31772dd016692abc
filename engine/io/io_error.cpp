/*
 * Turns the errno of a failed file call into an exception holding a coarse kind, the code and the
 * path. One constructor derives the kind through KindOf, which for ENOENT looks at the file system
 * again; the others take the kind from the caller. The kind is fixed at construction, so later
 * changes on disk do not alter it.
 */
#include "engine/io/io_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Engine {
namespace {

// Follows symbolic links; a stat that fails for whatever reason counts as no folder.
bool IsFolder(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

const char* IOErrorKindName(IOErrorKind kind) {
  switch (kind) {
    case IOErrorKind::DiskFull: return "DiskFull";
    case IOErrorKind::MissingFolder: return "MissingFolder";
    case IOErrorKind::MissingFile: return "MissingFile";
    case IOErrorKind::AccessDenied: return "AccessDenied";
    case IOErrorKind::Other: return "Other";
  }
  return "Other";
}

IOError::IOError(const std::string& operation, const std::string& path, int errorNumber)
    : std::runtime_error(operation + " '" + path + "': " + std::strerror(errorNumber)),
      kind_(KindOf(errorNumber, path)),
      errno_(errorNumber),
      path_(path) {}

IOError::IOError(const std::string& operation, const std::string& path, int errorNumber, IOErrorKind kind)
    : std::runtime_error(operation + " '" + path + "': " + std::strerror(errorNumber)),
      kind_(kind),
      errno_(errorNumber),
      path_(path) {}

IOError::IOError(IOErrorKind kind, const std::string& message, const std::string& path)
    : std::runtime_error(message), kind_(kind), errno_(0), path_(path) {}

bool IOError::IsDiskFullCode(int errorNumber) { return errorNumber == ENOSPC || errorNumber == EDQUOT; }

IOErrorKind IOError::KindOf(int errorNumber, const std::string& path) {
  if (IsDiskFullCode(errorNumber)) return IOErrorKind::DiskFull;
  switch (errorNumber) {
    case ENOTDIR: return IOErrorKind::MissingFolder;
    case ENOENT: {
      // ENOENT alone does not say which part of the path is absent, so the parent is tested: for
      // "saves/a.json" the result is MissingFile if "saves" is a folder, else MissingFolder. A
      // bare "a.json" has an empty parent, meaning the current folder, and gives MissingFile.
      const std::filesystem::path parent = std::filesystem::path(path).parent_path();
      return parent.empty() || IsFolder(parent) ? IOErrorKind::MissingFile : IOErrorKind::MissingFolder;
    }
    case EACCES:
    case EPERM:
    case EROFS: return IOErrorKind::AccessDenied;
    default: return IOErrorKind::Other;
  }
}

}  // namespace Engine
