/*
 * Implements the bridge class through which the game shares files and asks about installed
 * packages. The class is registered once per process, but its methods look up the current
 * application's state on each call, so records follow the running application. Sharing resolves
 * the path, copies the file under a free name and only then records the request. Failures leave as
 * Java exceptions.
 */
#include "engine/platform/share.h"

#include <algorithm>
#include <mutex>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/percent_encoding.h"
#include "engine/platform/android.h"

namespace Engine {
namespace {

struct ShareState final : Service {
  std::vector<Share::Request> requests;
  std::vector<std::string> checks;
  std::vector<std::string> installed;
};

ShareState& State() { return Application::Current().GetService<ShareState>(); }

std::filesystem::path LocalPath(const std::string& path) {
  constexpr std::string_view scheme = "file://";
  if (path.starts_with(scheme)) return PercentDecode(std::string_view(path).substr(scheme.size()));
  return path;
}

void NeedActivity(std::span<const Android::JavaValue> args, const char* method) {
  if (!Android::Arg<Android::JavaRef>(args, 0, method))
    throw Android::JavaException(std::string("java.lang.NullPointerException: ") + method + ": no activity");
}

std::filesystem::path CopyForSharing(const std::string& path) {
  const std::filesystem::path source = LocalPath(path);
  // Checked ahead of the try block, so a missing source is reported as FileNotFoundException and
  // not as the general IOException below.
  if (!Files::Exists(source)) throw Android::JavaException("java.io.FileNotFoundException: " + source.string());
  const std::filesystem::path folder = Share::SharedFolder();
  try {
    Files::CreateFolder(folder);
    std::filesystem::path copy;
    // Counting starts after this run's requests, but copies from earlier runs may still be there.
    // With no requests yet and "1-a.jpg" on disk, the next copy is "2-a.jpg".
    for (size_t n = State().requests.size() + 1;; ++n) {
      copy = folder / (std::to_string(n) + "-" + source.filename().string());
      if (!Files::Exists(copy)) break;
    }
    Files::Copy(source, copy);
    return copy;
  } catch (const std::exception& e) {
    throw Android::JavaException(std::string("java.io.IOException: ") + e.what());
  }
}

class ShareClass final : public Android::JavaObject {
 public:
  ShareClass() : JavaObject(Share::BridgeClassName()) {
    using Android::Arg;
    using Android::JavaValue;
    Define("shareLocalSavedFile", [](std::span<const JavaValue> a) -> JavaValue {
      NeedActivity(a, "shareLocalSavedFile");
      const std::string path = Arg<std::string>(a, 1, "shareLocalSavedFile");
      auto copy = CopyForSharing(path);
      Debug::Log("[Platform] share sheet for " + path + " (copied to " + copy.string() + ")");
      // Comes last: a failed copy has thrown before this and leaves no record, and the log line
      // above needs the copy's path before it is moved away.
      State().requests.push_back({path, std::move(copy)});
      return {};
    });
    Define("checkIfAppInstalled", [](std::span<const JavaValue> a) -> JavaValue {
      NeedActivity(a, "checkIfAppInstalled");
      const std::string package = Arg<std::string>(a, 1, "checkIfAppInstalled");
      auto& state = State();
      // Recorded before the answer is worked out, so repeated questions and those answered "no"
      // are listed too.
      state.checks.push_back(package);
      return std::find(state.installed.begin(), state.installed.end(), package) != state.installed.end();
    });
  }
};

}  // namespace

const char* Share::BridgeClassName() {
  static constexpr const char* name = "com.velmo.social.Share";
  static std::once_flag once;
  std::call_once(once, [] {
    Android::RegisterClass(name, [](std::span<const Android::JavaValue> args) -> Android::JavaRef {
      // The class has only a constructor without arguments, so passing any is reported the way
      // Java reports a missing one.
      if (!args.empty()) throw Android::JavaException(std::string("java.lang.NoSuchMethodError: ") + name + ".<init>");
      return std::make_shared<ShareClass>();
    });
  });
  return name;
}

const std::vector<Share::Request>& Share::Requests() { return State().requests; }
const std::vector<std::string>& Share::InstallChecks() { return State().checks; }
void Share::SetInstalledPackages(std::vector<std::string> packages) { State().installed = std::move(packages); }
std::filesystem::path Share::SharedFolder() { return std::filesystem::path(Paths::Persistent()) / "platform" / "shared"; }

}  // namespace Engine
