/*
 * Registers the "TextView" template and its parameter type at static initialisation, and reads
 * those parameters: the shared text fields first, then a rejection of whatever is left unread.
 */
#include "ui_components/controls/text_view.h"

#include "engine/core/templates.h"

namespace Velmo::Components {
namespace {

const Engine::TemplateRegistration kTemplate("TextView", [](Engine::GameObject& root) {
  TextViewTemplates::Build<TextView>(root, {200, 40});
});

const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewText>("ParamViewText");
  return true;
}();

}  // namespace

void ParamViewText::Read(const Engine::AssetReader& r) {
  ReadTextBase(r);
  r.RejectUnread();
}

}  // namespace Velmo::Components
