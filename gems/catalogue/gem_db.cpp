/*
 * Builds the gem catalogue from two JSON resources on first use and answers lookups from it.
 * Instance() parses both texts and moves the results into a single GemDB, whose records then serve
 * the queries. Required lookups go through At and throw for an unknown key, while the Find and
 * birthdate queries return null. Sprites and meshes are loaded on demand and kept once found. Only
 * the creation is guarded by a lock; the caches are filled without one.
 */
#include "gems/catalogue/gem_db.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "gems/catalogue/color_handler.h"

namespace Velmo::Gems {

namespace {

std::string LoadResource(std::string_view name) {
  auto text = Engine::Resources::LoadText(name);
  if (!text) throw std::runtime_error("[GemDB] The resource '" + std::string(name) + "' is missing.");
  return std::move(*text);
}

template <class Map>
const typename Map::mapped_type& At(const Map& map, const std::string& key, std::string_view what) {
  auto it = map.find(key);
  if (it == map.end()) throw std::out_of_range("[GemDB] No " + std::string(what) + " '" + key + "' in the catalogue.");
  return it->second;
}

}  // namespace

GemDBData GemDBData::FromJson(std::string_view text) {
  const Engine::Json::Value document = Engine::Json::Parse(text);
  GemDBData data;
  const Engine::Json::Value& order = Engine::Json::Required(document, "order");
  if (!order.is_array()) throw Engine::JsonError("Expected an array for 'order'.");
  // The ids are taken as they stand and are not matched with the records here; an id without a
  // record makes GemsInPack throw later.
  for (const auto& id : order) data.order.push_back(Engine::Json::ToString(id));
  const Engine::Json::Value& records = Engine::Json::Required(document, "gemInfos");
  if (!records.is_object()) throw Engine::JsonError("Expected an object for 'gemInfos'.");
  data.gemInfos.reserve(records.size());
  for (const auto& [id, record] : records.items()) {
    GemInfos infos = GemInfos::FromJson(record);
    // Each record carries its id twice, as the object's key and in its own key field, and a
    // mismatch rejects the whole catalogue.
    if (infos.key != id) throw std::invalid_argument("Gem record '" + id + "' has the key '" + infos.key + "'.");
    if (!data.gemInfos.emplace(id, std::move(infos)).second)
      throw std::invalid_argument("Gem record '" + id + "' stands twice.");
    data.mapOrder.push_back(id);
  }
  return data;
}

GemDBCommonProperties GemDBCommonProperties::FromJson(std::string_view text) {
  using namespace Engine::Json;
  const Value document = Parse(text);
  GemDBCommonProperties properties;
  // Both tables are optional: one that is absent or not an object stays empty, whereas the gem
  // data above is rejected in that case.
  if (const Value* names = Find(document, "name"); names && names->is_object()) {
    for (const auto& [name, item] : names->items())
      properties.name[name] = {Required<std::string>(item, "symbolism"), Required<std::string>(item, "species"),
                               Required<std::string>(item, "origin")};
  }
  if (const Value* colors = Find(document, "color"); colors && colors->is_object()) {
    // A colour that cannot be read is left out, so PaletteColor throws for that name.
    for (const auto& [name, item] : colors->items())
      if (auto color = ColorHandler::Read(item)) properties.color[name] = *color;
  }
  return properties;
}

GemDB& GemDB::Instance() {
  // Every lookup goes through here: after the first, one atomic read.
  static std::atomic<GemDB*> ready{nullptr};
  // The acquire pairs with the release store below, so a thread that sees the pointer also sees
  // the finished object.
  if (GemDB* db = ready.load(std::memory_order_acquire)) return *db;
  static std::mutex mutex;
  static std::unique_ptr<GemDB> instance;
  std::lock_guard lock(mutex);
  // Checked again under the lock: if two threads arrive first together, the second waits and then
  // finds the instance made.
  if (!instance) {
    RegisterGemShaders();
    auto data = GemDBData::FromJson(LoadResource("gems_database"));
    auto common = GemDBCommonProperties::FromJson(LoadResource("common_properties"));
    instance = std::make_unique<GemDB>(std::move(data), std::move(common));
    // Published last. If a resource is missing or malformed, the exception leaves instance empty
    // and the next call tries again.
    ready.store(instance.get(), std::memory_order_release);
  }
  return *instance;
}

// The cache sizes are read from data_, not from the moved-from parameter, so data_ must stay
// declared before the caches in the class.
GemDB::GemDB(GemDBData data, GemDBCommonProperties commonProperties)
    : data_(std::move(data)),
      commonProperties_(std::move(commonProperties)),
      cachedSprites_(data_.gemInfos.size()),
      cachedShadowSprites_(data_.gemInfos.size()),
      cachedEmbossSprites_(ShapeTypeCount) {}

std::shared_ptr<Engine::Sprite> GemDB::ShadowSprite(const std::string& id) {
  // The name is built in a member so its storage is reused between calls; "ruby" gives
  // "ruby_shadow".
  shadowName_.assign(id).append("_shadow");
  return cachedShadowSprites_.Get(GemBundle::gems, shadowName_);
}

std::shared_ptr<Engine::Sprite> GemDB::EmbossSprite(const std::string& embossId) {
  return cachedSprites_.Get(GemBundle::embosses, embossId);
}

std::shared_ptr<Engine::Sprite> GemDB::GemEmbossSprite(const std::string& gemId, const std::string& variant) {
  // The shape's number is part of the asset name: value 3 gives "3_0", and with variant "dark"
  // "3_0_dark". Renumbering the shapes would break the lookup. An unknown gem throws here.
  std::string name = std::to_string(static_cast<int>(Infos(gemId).shape)) + "_0";
  if (!variant.empty()) name += "_" + variant;
  return cachedEmbossSprites_.Get(GemBundle::embosses, name);
}

std::shared_ptr<Engine::Sprite> GemDB::SparkleSprite() {
  // A failed load leaves the member null, so the next call tries again.
  if (!cachedSparkleSprite_) {
    auto bytes = Engine::Resources::LoadBytes("SparkleParticle");
    auto texture = Engine::Texture2D::Create(1, 1);
    if (bytes && texture->LoadImage(*bytes)) {
      texture->SetName("SparkleParticle");
      cachedSparkleSprite_ = Engine::Sprite::FromTexture(texture, 1.0f);
      cachedSparkleSprite_->SetName("SparkleParticle");
    }
  }
  return cachedSparkleSprite_;
}

std::shared_ptr<Engine::Mesh> GemDB::ShapeMesh(ShapeType shape) {
  const std::string_view name = ShapeTypeName(shape);
  // Also guards the index below, as a shape without a name never reaches the array.
  if (name.empty()) return nullptr;
  // A reference to the slot, so the loaded mesh is stored at once; a missing one is tried and
  // logged again on each call.
  auto& mesh = cachedMeshes_[static_cast<size_t>(shape)];
  if (!mesh) {
    mesh = Engine::Mesh::LoadResource(name);
    if (!mesh) Engine::Debug::LogError("[GemDB] The mesh resource '" + std::string(name) + "' is missing.");
  }
  return mesh;
}

const GemInfos& GemDB::Infos(const std::string& id) const { return At(data_.gemInfos, id, "gem"); }

const GemInfos* GemDB::FindInfos(const std::string& id) const {
  auto it = data_.gemInfos.find(id);
  return it == data_.gemInfos.end() ? nullptr : &it->second;
}

Engine::Color GemDB::PaletteColor(const std::string& name) const {
  return At(commonProperties_.color, name, "palette colour");
}

const CommonPropertiesPerName& GemDB::Properties(const std::string& name) const {
  return At(commonProperties_.name, name, "gem name");
}

// Follows the order list and asks InPack, while GemIDsInPack follows the record order and compares
// the pack's text exactly.
std::vector<const GemInfos*> GemDB::GemsInPack(PACK pack) const {
  std::vector<const GemInfos*> gems;
  for (const std::string& id : data_.order) {
    const GemInfos& infos = Infos(id);
    if (infos.InPack(pack)) gems.push_back(&infos);
  }
  return gems;
}

std::vector<std::string> GemDB::GemIDsInPack(std::string_view packName) const {
  std::vector<std::string> ids;
  for (const std::string& id : data_.mapOrder)
    if (data_.gemInfos.at(id).pack == packName) ids.push_back(id);
  return ids;
}

// The first match in record order wins. The year plays no part, and gems not marked
// primary_for_date are passed over even on the same day.
const GemInfos* GemDB::BirthdateGem(int month, int day) const {
  for (const std::string& id : data_.mapOrder) {
    const GemInfos& infos = data_.gemInfos.at(id);
    if (infos.primary_for_date && infos.birthday.Month() == month && infos.birthday.Day() == day) return &infos;
  }
  return nullptr;
}

}  // namespace Velmo::Gems
