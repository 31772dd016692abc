#pragma once
// The maker's share class "com.velmo.social.Share" on the Android bridge stand-in:
//
//   shareLocalSavedFile(activity, path)       opens the share sheet for a file: here the file
//                                             is copied under <persistent>/platform/shared/
//                                             (as "<n>-<name>", n counting up) and the request
//                                             is recorded and logged
//   checkIfAppInstalled(activity, package)    whether a package is installed: answered from
//                                             the settable list of installed packages (empty
//                                             until set), the question recorded
//
// The path may be a plain path or a file URI ("file:///tmp/a%20b.jpg"). A null activity is a
// java.lang.NullPointerException, a file that cannot be read or copied a
// java.io.FileNotFoundException or java.io.IOException. The records and the list belong to the
// running application. Main thread.
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class Share {
 public:
  struct Request {
    std::string path;              // as the game passed it
    std::filesystem::path copy;    // the shared copy
  };

  // Registers the class on the bridge (once per process) and returns its name.
  static const char* BridgeClassName();

  static const std::vector<Request>& Requests();
  // Every package asked about, in order.
  static const std::vector<std::string>& InstallChecks();
  static void SetInstalledPackages(std::vector<std::string> packages);
  // <persistent>/platform/shared
  static std::filesystem::path SharedFolder();
};

}  // namespace Engine
