#pragma once
// The characters of the "puppets" bundle: each class's template document and its pictures
// (bundle paths "<folder>/<part>.png").
#include <string>
#include <utility>
#include <vector>

#include "engine/io/json.h"
#include "tools/content_builder/image.h"

namespace PuppetBuilder {

struct Character {
  std::string className;
  Engine::Json::Value document;
  std::vector<std::pair<std::string, ContentBuilder::Image>> pictures;
};

std::vector<Character> AllCharacters();

}  // namespace PuppetBuilder
