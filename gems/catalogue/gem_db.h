#pragma once
// GemDB: the read-only catalogue of every gem kind, made on first use of Instance() from the
// packaged JSON resources "gems_database" (the gem records and their order) and
// "common_properties" (per gem name: symbolism, species, origin; per palette colour name: the
// colour). Nothing in it changes after it is made.
//
// Lookups of an id, gem name or palette colour name that the catalogue lacks throw
// std::out_of_range naming it.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "gems/catalogue/gem_assets.h"
#include "gems/catalogue/gem_infos.h"
#include "gems/catalogue/gem_shader.h"
#include "gems/catalogue/pack.h"
#include "gems/catalogue/shape_type.h"

namespace Velmo::Gems {

struct CommonPropertiesPerName {
  std::string symbolism;
  std::string species;
  std::string origin;
};

struct GemDBData {
  // Every gem id, in catalogue order.
  std::vector<std::string> order;
  // Gem id -> record; mapOrder keeps the ids in the order the records stand in the document.
  std::unordered_map<std::string, GemInfos> gemInfos;
  std::vector<std::string> mapOrder;

  // Reads a "gems_database" document. Throws Engine::JsonError or std::invalid_argument for a
  // broken record; a record whose "key" differs from its member name is broken too.
  static GemDBData FromJson(std::string_view text);
};

struct GemDBCommonProperties {
  std::unordered_map<std::string, CommonPropertiesPerName> name;
  // Colours that failed to read are absent.
  std::unordered_map<std::string, Engine::Color> color;

  static GemDBCommonProperties FromJson(std::string_view text);
};

class GemDB {
 public:
  static constexpr std::string_view GemShaderName = GemShader::ShaderName;

  // The catalogue, made on the first call (safe against simultaneous first calls); it registers
  // the gem shader. A missing or broken resource throws, and the next call tries again.
  static GemDB& Instance();

  GemDB(GemDBData data, GemDBCommonProperties commonProperties);

  static const GemInfos& GetGemInfos(const std::string& id) { return Instance().Infos(id); }
  static Engine::Vector2 GetGemSize(const std::string& id) { return Instance().Infos(id).size; }
  static Engine::Color ColorForPaletteName(const std::string& name) { return Instance().PaletteColor(name); }
  static const CommonPropertiesPerName& CommonProperties(const std::string& name) {
    return Instance().Properties(name);
  }
  // Sprites of the loaded gem bundles (null until the bundle is loaded, or when it lacks the
  // asset): the gem's shadow "<id>_shadow" of "gems"; an emboss sprite of "embosses" by name;
  // the emboss of a gem's cut, "<cut number>_0" followed by "_<variant>" for a non-empty
  // variant; the packaged sparkle picture "SparkleParticle".
  static std::shared_ptr<Engine::Sprite> GetShadowSprite(const std::string& id) { return Instance().ShadowSprite(id); }
  static std::shared_ptr<Engine::Sprite> GetEmbossSprite(const std::string& embossId) {
    return Instance().EmbossSprite(embossId);
  }
  static std::shared_ptr<Engine::Sprite> GetGemEmbossSprite(const std::string& gemId, const std::string& variant) {
    return Instance().GemEmbossSprite(gemId, variant);
  }
  static std::shared_ptr<Engine::Sprite> GetSparkleSprite() { return Instance().SparkleSprite(); }
  // The packaged mesh resource named by the cut's name ("coeur"), loaded once per cut; null
  // for a value that is no cut or a missing resource (logged). A broken resource throws.
  static std::shared_ptr<Engine::Mesh> GetShapeMesh(ShapeType shape) { return Instance().ShapeMesh(shape); }
  // The gem's texture array and materials, shared by reference count (see GemMaterial): every
  // get is paired with one release.
  static std::shared_ptr<Engine::Texture2DArray> GetGemTexture2DArray(const std::string& id) {
    return GemMaterial::GetTexture(id);
  }
  static void ReleaseGemTexture2DArray(const std::string& id) { GemMaterial::ReleaseTexture(id); }
  static std::shared_ptr<Engine::Material> GetGemSharedMaterial(const std::string& id) {
    return GemMaterial::GetShared(id);
  }
  static void ReleaseGemSharedMaterial(const std::string& id) { GemMaterial::ReleaseShared(id); }
  static std::shared_ptr<Engine::Material> GetGemUniqueMaterialCopy(const std::string& id) {
    return GemMaterial::CreateUnique(id);
  }
  static void ReleaseGemUniqueMaterialCopy(const std::string& id, const std::shared_ptr<Engine::Material>& material) {
    GemMaterial::ReleaseUnique(id, material);
  }

  // The library screen calls it each time it shows; nothing to dump.
  static void DebugVerboseDumpMemoryInfo() {}

  // The same lookups on this catalogue.
  const GemInfos& Infos(const std::string& id) const;
  const GemInfos* FindInfos(const std::string& id) const;
  Engine::Color PaletteColor(const std::string& name) const;
  const CommonPropertiesPerName& Properties(const std::string& name) const;

  // The gems of one pack, in catalogue order. An id of "order" without a record throws.
  std::vector<const GemInfos*> GemsInPack(PACK pack) const;
  // The ids of the gems whose pack text equals packName, in the records' order.
  std::vector<std::string> GemIDsInPack(std::string_view packName) const;
  // The first gem, in the records' order, marked primary for that month and day; null when none.
  const GemInfos* BirthdateGem(int month, int day) const;

  std::shared_ptr<Engine::Sprite> ShadowSprite(const std::string& id);
  std::shared_ptr<Engine::Sprite> EmbossSprite(const std::string& embossId);
  std::shared_ptr<Engine::Sprite> GemEmbossSprite(const std::string& gemId, const std::string& variant);
  std::shared_ptr<Engine::Sprite> SparkleSprite();
  std::shared_ptr<Engine::Mesh> ShapeMesh(ShapeType shape);

  const GemDBData& data() const { return data_; }
  const GemDBCommonProperties& commonProperties() const { return commonProperties_; }
  size_t Count() const { return data_.gemInfos.size(); }

 private:
  GemDBData data_;
  GemDBCommonProperties commonProperties_;
  GemSpriteCache cachedSprites_;        // emboss sprites by emboss id
  GemSpriteCache cachedShadowSprites_;  // shadow sprites by gem id
  std::string shadowName_;              // the asset name asked for, its room kept: every landing asks
  GemSpriteCache cachedEmbossSprites_;  // cut emboss sprites by cut and variant
  std::shared_ptr<Engine::Sprite> cachedSparkleSprite_;
  std::array<std::shared_ptr<Engine::Mesh>, ShapeTypeCount> cachedMeshes_;  // by cut
};

}  // namespace Velmo::Gems
