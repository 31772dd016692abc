#pragma once
// CustomizeIdManager: the overrides of the active theme in five tables (string, sprite, colour,
// texture, template), looked up by full customisation id, compared exactly. The tables are
// filled only by a theme switch; before the first one every lookup finds nothing.
//
// A scene service: the component registers itself when it wakes. The static lookups act on the
// registered component and find nothing when there is none. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "ui/theming/customize_id_bank.h"

namespace Velmo::UI {

class CustomizeIdManager : public Engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  static CustomizeIdManager* Instance();
  // Makes the five empty tables (room for 100 entries each).
  void Init();

  // The value under overrideId when that id is not empty and in the table, else the one under
  // the fallback id on the same terms; none otherwise.
  static std::optional<std::string> GetStringOverride(std::string_view overrideId, std::string_view overrideIdFallback);
  static std::shared_ptr<Engine::Sprite> GetSpriteOverride(std::string_view overrideId,
                                                           std::string_view overrideIdFallback);
  static std::shared_ptr<Engine::Texture> GetTextureOverride(std::string_view overrideId,
                                                             std::string_view overrideIdFallback);
  static std::optional<std::string> GetTemplateOverride(std::string_view overrideId, std::string_view overrideIdFallback);
  // Opaque white and false when no colour is found.
  static bool GetColorOverride(std::string_view overrideId, std::string_view overrideIdFallback, Engine::Color& color);

  // Copies the bank into the tables, in the order strings, sprites, colours, textures,
  // templates. An id already in its table throws std::invalid_argument naming it, and then
  // nothing of the bank was added. Without a registered manager: std::logic_error.
  static void AddBank(const CustomizeIdBank& bank);
  // Removes every id of the bank from the tables, whatever value they hold for it.
  static void RemoveBank(const CustomizeIdBank& bank);

  // Entries in all five tables.
  size_t Count() const;

 private:
  StringTable _strings;
  SpriteTable _sprites;
  ColorTable _colors;
  TextureTable _textures;
  TemplateTable _templates;
};

}  // namespace Velmo::UI
