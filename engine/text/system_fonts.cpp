/*
 * Lists font files from the configured folders and finds one by file name, family or family and
 * style. Paths keeps the file list and renews it when the folder setting differs from the one it
 * was made for, which also drops the face names. Faces fills those names in on demand by opening
 * every file, and CreateFromOSFont turns to them only if no file name matches.
 */
#include "engine/text/system_fonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/text/font_library.h"

namespace Engine::SystemFonts {
namespace {

struct Face {
  std::string path;
  int index = 0;
  std::string family, style;
};

// The caches, held as a service of the current application. An empty listedFolders means nothing
// was listed yet, which differs from having listed an empty set of folders.
struct SystemFontState final : Service {
  std::optional<std::vector<std::string>> listedFolders;
  std::vector<std::string> paths;
  bool facesRead = false;
  std::vector<Face> faces;
};

SystemFontState& State() { return Application::Current().GetService<SystemFontState>(); }

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsFontFile(const std::filesystem::path& path) {
  const std::string extension = Lower(path.extension().string());
  return extension == ".ttf" || extension == ".ttc" || extension == ".otf" || extension == ".otc";
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool IsRegularStyle(std::string_view style) {
  const std::string lower = Lower(style);
  return lower == "regular" || lower == "book" || lower == "normal" || lower == "roman";
}

// The family and style names of every face of every font file, read once.
const std::vector<Face>& Faces() {
  SystemFontState& state = State();
  // Must come before the facesRead test, because Paths clears that flag when the folders have
  // changed.
  const std::vector<std::string>& paths = Paths();
  if (state.facesRead) return state.faces;
  // Set before the work starts, so a failed TTF_Init is not retried until the folders change.
  state.facesRead = true;
  if (!TTF_WasInit() && TTF_Init() != 0) return state.faces;
  for (const std::string& path : paths) {
    long count = 1;
    for (long index = 0; index < count; ++index) {
      TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 16, index);
      if (!font) break;
      // A collection holds several faces and the count is known once the first is open: with 3
      // faces the loop goes on to indexes 1 and 2.
      if (index == 0) count = std::max(1L, TTF_FontFaces(font));
      const char* family = TTF_FontFaceFamilyName(font);
      const char* style = TTF_FontFaceStyleName(font);
      // The names belong to the open font, so they are copied into strings before it is closed.
      if (family) state.faces.push_back({path, static_cast<int>(index), family, style ? style : ""});
      TTF_CloseFont(font);
    }
  }
  return state.faces;
}

// A match on family and style returns at once; a family match waits for the end of the list, since
// a regular style may still replace it. With "DejaVu Sans" in Bold and then Book, Book wins. The
// pointer is into the cached faces and dies when Paths renews them.
const Face* FindFace(std::string_view name) {
  const std::string wanted = Lower(name);
  const Face* familyMatch = nullptr;
  for (const Face& face : Faces()) {
    const std::string family = Lower(face.family);
    if (Lower(face.family + " " + face.style) == wanted) return &face;
    if (family == wanted && (!familyMatch || (!IsRegularStyle(familyMatch->style) && IsRegularStyle(face.style))))
      familyMatch = &face;
  }
  return familyMatch;
}

}  // namespace

const std::vector<std::string>& Paths() {
  SystemFontState& state = State();
  const std::vector<std::string>& folders = FontLibrary::Get().Settings().systemFontFolders;
  if (state.listedFolders && *state.listedFolders == folders) return state.paths;
  state.listedFolders = folders;
  state.paths.clear();
  state.faces.clear();
  state.facesRead = false;
  for (const std::string& folder : folders) {
    if (folder.empty() || !Files::FolderExists(folder)) continue;
    try {
      // ListFiles runs before anything is added. If it throws, the folder is logged and the next
      // one is still listed.
      for (const auto& file : Files::ListFiles(folder, true))
        if (IsFontFile(file)) state.paths.push_back(file.string());
    } catch (const IOError& e) {
      Debug::LogWarning(std::string("[SystemFonts] ") + e.what());
    }
  }
  // Sorting brings duplicates together for unique, as when one folder lies inside another, and
  // makes the first match below independent of listing order.
  std::sort(state.paths.begin(), state.paths.end());
  state.paths.erase(std::unique(state.paths.begin(), state.paths.end()), state.paths.end());
  return state.paths;
}

bool FileExists(const std::string& path) { return !path.empty() && Files::Exists(path); }

std::shared_ptr<FontAsset> CreateFromOSFont(std::string_view name, int size) {
  if (size < 1 || IsBlank(name)) return nullptr;
  std::string path;
  int index = 0;
  const std::string wanted = Lower(name);
  // File names are tried first because they need no font to be opened. Both "DejaVuSans.ttf" and
  // "dejavusans" match that file, and its face 0 is used.
  for (const std::string& candidate : Paths()) {
    const std::filesystem::path file(candidate);
    if (Lower(file.filename().string()) == wanted || Lower(file.stem().string()) == wanted) {
      path = candidate;
      break;
    }
  }
  if (path.empty()) {
    const Face* face = FindFace(name);
    if (!face) return nullptr;
    path = face->path;
    index = face->index;
  }
  try {
    return FontAsset::FromFile(std::string(name), path, index);
  } catch (const FontError& e) {
    Debug::LogWarning(std::string("[SystemFonts] ") + e.what());
    return nullptr;
  }
}

}  // namespace Engine::SystemFonts
