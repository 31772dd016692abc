// puppet_builder: draws the characters of the "puppets" bundle and writes their templates:
// for each character class a JSON template (parts, materials, clips, animator controller,
// named parts, event configurations, the class's fields) and the pictures of its parts.
//
//   puppet_builder --output <bundle staging folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "engine/io/json.h"
#include "engine/render/image_codec.h"
#include "tools/puppet_builder/characters.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fs::path output;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--output") output = argv[i + 1];
  if (output.empty()) {
    std::cerr << "usage: puppet_builder --output <folder>\n";
    return 2;
  }
  try {
    for (const PuppetBuilder::Character& character : PuppetBuilder::AllCharacters()) {
      for (const auto& [path, image] : character.pictures) {
        const auto png = Engine::Render::EncodePng(image.width, image.height, Engine::TextureFormat::RGBA32, image.rgba.data());
        fs::create_directories((output / path).parent_path());
        std::ofstream(output / path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                               static_cast<std::streamsize>(png.size()));
      }
      std::ofstream(output / (character.className + ".json")) << character.document.dump(1);
    }
  } catch (const std::exception& e) {
    std::cerr << "puppet_builder: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
