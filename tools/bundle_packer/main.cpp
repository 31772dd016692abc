// bundle_packer: packs folders into one asset bundle file.
//
//   bundle_packer --output <file.velmobundle> <folder>...
//
// Every regular file under the folders becomes one entry named by its path below its folder
// ('/' separated); hidden files and folders (a name starting with '.') are left out. Two
// folders giving the same entry name are an error. The bundle is a SQLite archive, readable
// with `sqlite3 -A`.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/io/asset_bundle_archive.h"

namespace fs = std::filesystem;

namespace {

bool Hidden(const fs::path& relative) {
  for (const auto& part : relative)
    if (!part.empty() && part.string().front() == '.') return true;
  return false;
}

std::vector<uint8_t> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Usage() {
  std::cerr << "usage: bundle_packer --output <file.velmobundle> <folder>...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path output;
  std::vector<fs::path> folders;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--output" && i + 1 < argc)
      output = argv[++i];
    else if (!arg.empty() && arg[0] == '-')
      return Usage();
    else
      folders.emplace_back(arg);
  }
  if (output.empty() || folders.empty()) return Usage();

  try {
    std::map<std::string, fs::path> sources;  // entry name -> file, in name order
    for (const fs::path& folder : folders) {
      if (!fs::is_directory(folder)) throw std::runtime_error("no folder " + folder.string());
      for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file()) continue;
        const fs::path relative = fs::relative(item.path(), folder);
        if (Hidden(relative)) continue;
        const std::string name = relative.generic_string();
        auto [it, added] = sources.emplace(name, item.path());
        if (!added)
          throw std::runtime_error("'" + name + "' comes from both " + it->second.string() + " and " + item.path().string());
      }
    }
    std::vector<Engine::AssetBundleArchive::Entry> entries;
    entries.reserve(sources.size());
    for (const auto& [name, file] : sources) {
      struct stat st {};
      ::stat(file.c_str(), &st);
      entries.push_back({name, ReadFile(file), static_cast<int64_t>(st.st_mtime), 0100644});
    }
    Engine::AssetBundleArchive::Write(output, entries);
    std::cout << "bundle_packer: " << output.filename().string() << " (" << entries.size() << " assets)\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "bundle_packer: " << e.what() << "\n";
    return 1;
  }
}
