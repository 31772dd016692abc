#pragma once
// ByNumbers: one by-numbers level of an artwork, a row of the content table ByNumber, with its
// step list, its artwork and its level colours.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/io/sqlite_database.h"
#include "gameplay/model/by_numbers_steps.h"

namespace Velmo::Sparvo {

class Drawing;

class ByNumbers {
 public:
  struct Colors {
    Engine::Color Text;
    Engine::Color TopOblong;
    Engine::Color BottomOblong;

    Colors(Engine::Color text, Engine::Color top, Engine::Color bottom) : Text(text), TopOblong(top), BottomOblong(bottom) {}
    explicit Colors(Engine::Color all) : Colors(all, all, all) {}
    static Colors Default() { return Colors(Engine::Color(1, 1, 1, 1), Engine::Color(0, 0, 0, 1), Engine::Color(0, 0, 0, 1)); }
  };

  static std::shared_ptr<ByNumbers> Read(const Engine::Sql::Row& row);

  // Throws std::runtime_error "The requested by numbers `<id>` doesn't exists in the database.".
  static std::shared_ptr<ByNumbers> Get(const std::string& id, const std::shared_ptr<Drawing>& drawing = nullptr);
  // With an artwork, its level of that id; without, the catalogue's row.
  static std::shared_ptr<ByNumbers> GetOrDefault(const std::string& id, const std::shared_ptr<Drawing>& drawing = nullptr);

  std::shared_ptr<Gameplay::Sparvo::ByNumbersSteps> Steps();
  void SetSteps(std::shared_ptr<Gameplay::Sparvo::ByNumbersSteps> steps);
  std::shared_ptr<Gameplay::Sparvo::ByNumbersSteps> ExpectSteps() { return Steps(); }

  // The artwork: the cached one, else Drawing::Get(drawingID) (which throws when missing).
  std::shared_ptr<Velmo::Sparvo::Drawing> Drawing();
  void SetDrawing(std::shared_ptr<Velmo::Sparvo::Drawing> drawing);
  // Set by the artwork's own level list: a back reference that does not keep it alive.
  void SetOwner(const std::shared_ptr<Velmo::Sparvo::Drawing>& drawing);

  // The catalogue colours of refGemKey (text, first oblong, second oblong), read once.
  const Colors& LevelColors();

  std::string id;
  std::string drawingID;
  bool isDefault = false;
  Engine::Sql::Blob data;
  std::string refGemKey;

 private:
  std::shared_ptr<Gameplay::Sparvo::ByNumbersSteps> steps_;
  std::shared_ptr<Velmo::Sparvo::Drawing> drawing_;
  std::weak_ptr<Velmo::Sparvo::Drawing> owner_;
  std::optional<Colors> colors_;
};

}  // namespace Velmo::Sparvo
