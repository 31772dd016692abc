/*
 * Keeps a stack of analytics contexts, held by the running application, that describes where the
 * player is. Register adds a context at the end unless an equal one is present, and Unregister
 * removes the latest equal one. Equality goes by type and field values, not by object, so a
 * freshly built context can remove one registered earlier. The queries at the end read the last
 * context of a given type and fall back to a default when there is none.
 */
#include "services/analytics/analytics_description_context.h"

#include "engine/core/application.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"

namespace Velmo::Analytics {
namespace {

using C = AnalyticsDescriptionContext;

struct ContextStack final : Engine::Service {
  std::vector<C::ContextPtr> contexts;
};

}  // namespace

const char* C::ToString(RootContextType type) {
  switch (type) {
    case RootContextType::LibraryCategory: return "LibraryCategory";
    case RootContextType::LibraryCollection: return "LibraryCollection";
    case RootContextType::DailySparvo: return "DailySparvo";
    case RootContextType::Gem: return "Gem";
    case RootContextType::Gallery: return "Gallery";
    case RootContextType::TopBanner: return "TopBanner";
    case RootContextType::Flow: return "Flow";
    case RootContextType::SparvoNews: return "SparvoNews";
  }
  // Reached only by a value outside the cases above. With no default label, compilers can warn
  // when a new enumerator is not handled.
  return "";
}

std::string C::AContext::ToString() const { return std::string(ClassName()) + "(Id=" + Id + ")"; }

// The outer ToString needs its qualifier, because inside this class the member of the same name
// hides it.
std::string C::RootContext::ToString() const {
  return "RootContext(Id=" + Id + ", Type=" + C::ToString(Type) + ")";
}
bool C::RootContext::IsEqual(const AContext* other) const {
  // The cast gives null for another type of context and for a null pointer, so both compare as
  // unequal.
  auto* o = dynamic_cast<const RootContext*>(other);
  return o && o->Id == Id && o->Type == Type;
}

std::string C::CategoryContext::ToString() const {
  return "CategoryContext(Id=" + Id + ", CategoryName=" + CategoryName + ")";
}
bool C::CategoryContext::IsEqual(const AContext* other) const {
  auto* o = dynamic_cast<const CategoryContext*>(other);
  return o && o->Id == Id && o->CategoryName == CategoryName;
}

std::string C::ControllerContext::ToString() const { return "ControllerContext(Id=" + Id + ")"; }
bool C::ControllerContext::IsEqual(const AContext* other) const {
  auto* o = dynamic_cast<const ControllerContext*>(other);
  return o && o->Id == Id;
}

std::string C::BeginContext::ToString() const {
  return "BeginContext(Id=" + Id + ", StartOver=" + Engine::DotNet::ToString(StartOver) + ")";
}
bool C::BeginContext::IsEqual(const AContext* other) const {
  auto* o = dynamic_cast<const BeginContext*>(other);
  // StartOver is part of the identity: the same Id with the other flag is a different context, and
  // both can be registered.
  return o && o->Id == Id && o->StartOver == StartOver;
}

std::vector<C::ContextPtr>& C::Contexts() {
  return Engine::Application::Current().GetService<ContextStack>().contexts;
}

void C::WarnNothingToUnregister() {
  Engine::Debug::LogWarning("Impossible to unregister context if it doesn't exist");
}

void C::Register(ContextPtr context) {
  if (!context) return;
  // Refusing equal contexts keeps one Register matched by one Unregister. The test comes before
  // the move, which would leave context empty for the log.
  if (IsRegistered(context)) {
    Engine::Debug::LogError("You can't register an already registered context. Context was: " + context->ToString());
    return;
  }
  Contexts().push_back(std::move(context));
}

void C::Unregister(const ContextPtr& context) {
  if (!context) return;
  auto& stack = Contexts();
  // Counts down with an unsigned index: for three contexts it visits 2, 1 and 0, and for an empty
  // stack it does not start. If none matches, the stack stays as it is.
  for (size_t i = stack.size(); i-- > 0;)
    if (stack[i]->IsEqual(context.get())) return void(stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i)));
}

bool C::IsRegistered(const ContextPtr& context) {
  if (!context) return false;
  for (const auto& stacked : Contexts())
    if (stacked->IsEqual(context.get())) return true;
  return false;
}

std::string C::GetLastCategoryName() {
  auto category = GetLast<CategoryContext>();
  return category ? category->CategoryName : "unknown";
}

VelmoAnalyticsEvents::LevelAccess C::GetLevelAccess() {
  using Access = VelmoAnalyticsEvents::LevelAccess;
  auto root = GetLast<RootContext>();
  if (!root) return Access::LibraryCategory;
  // Root types 1 to 6 through the access table; every other type reads as a library category.
  static constexpr Access kByRootType[] = {Access::LibraryCollection, Access::LibraryCategory, Access::GemPopup,
                                           Access::Gallery,           Access::TopCollection,   Access::Flow};
  // The table is positional: type 1 reads entry 0 (LibraryCollection) and type 6 entry 5 (Flow),
  // while 0 or 7 fails the range test and never indexes it. Renumbering RootContextType means
  // reordering the table.
  const int type = static_cast<int>(root->Type);
  return type >= 1 && type <= 6 ? kByRootType[type - 1] : Access::LibraryCategory;
}

bool C::IsStartOver() {
  auto begin = GetLast<BeginContext>();
  // With no begin context registered, the answer is false.
  return begin && begin->StartOver;
}

}  // namespace Velmo::Analytics
