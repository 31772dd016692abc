#pragma once
// AnalyticsDescriptionContext: the navigation context stack. Screens push small records as the
// player moves through the game (a tab, a banner, a category, a flow, a gem card) and pop them
// when they leave; the game screen reads from it how a level was reached. It sends nothing.
// Searches run from the top of the stack down; the first match wins. A context "is a T" when
// its class is T or derives from it. Main thread; the stack belongs to the running application.
#include <memory>
#include <string>
#include <vector>

#include "services/analytics/velmo_analytics_events.h"

namespace Velmo::Analytics {

class AnalyticsDescriptionContext {
 public:
  enum class RootContextType {
    LibraryCategory = 0,
    LibraryCollection = 1,
    DailySparvo = 2,
    Gem = 3,
    Gallery = 4,
    TopBanner = 5,
    Flow = 6,
    SparvoNews = 7
  };
  static const char* ToString(RootContextType type);

  class AContext {
   public:
    explicit AContext(std::string id) : Id(std::move(id)) {}
    virtual ~AContext() = default;
    virtual std::string ToString() const;
    virtual bool IsEqual(const AContext* other) const = 0;
    std::string Id;

   protected:
    virtual const char* ClassName() const = 0;
  };
  class RootContext final : public AContext {
   public:
    RootContext(std::string id, RootContextType type) : AContext(std::move(id)), Type(type) {}
    std::string ToString() const override;
    bool IsEqual(const AContext* other) const override;
    RootContextType Type;

   protected:
    const char* ClassName() const override { return "RootContext"; }
  };
  class CategoryContext final : public AContext {
   public:
    CategoryContext(std::string id, std::string categoryName)
        : AContext(std::move(id)), CategoryName(std::move(categoryName)) {}
    std::string ToString() const override;
    bool IsEqual(const AContext* other) const override;
    std::string CategoryName;

   protected:
    const char* ClassName() const override { return "CategoryContext"; }
  };
  class ControllerContext final : public AContext {
   public:
    explicit ControllerContext(std::string id) : AContext(std::move(id)) {}
    std::string ToString() const override;
    bool IsEqual(const AContext* other) const override;

   protected:
    const char* ClassName() const override { return "ControllerContext"; }
  };
  class BeginContext final : public AContext {
   public:
    BeginContext(std::string id, bool startOver) : AContext(std::move(id)), StartOver(startOver) {}
    std::string ToString() const override;
    bool IsEqual(const AContext* other) const override;
    bool StartOver;

   protected:
    const char* ClassName() const override { return "BeginContext"; }
  };

  using ContextPtr = std::shared_ptr<AContext>;

  // Pushes the context unless an equal one is on the stack (then an error line); null: nothing.
  static void Register(ContextPtr context);
  // Removes the topmost context equal to this one.
  static void Unregister(const ContextPtr& context);
  // Removes the topmost context that is a T.
  template <class T>
  static void Unregister() {
    auto& stack = Contexts();
    for (size_t i = stack.size(); i-- > 0;)
      if (dynamic_cast<T*>(stack[i].get())) return void(stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i)));
  }
  // Removes every context above the topmost T, and that T; without a T, a warning and nothing.
  template <class T>
  static void UnregisterUntil() {
    auto& stack = Contexts();
    for (size_t i = stack.size(); i-- > 0;)
      if (dynamic_cast<T*>(stack[i].get())) return void(stack.resize(i));
    WarnNothingToUnregister();
  }
  static bool IsRegistered(const ContextPtr& context);
  // The topmost T, or null.
  template <class T>
  static std::shared_ptr<T> GetLast() {
    const auto& stack = Contexts();
    for (size_t i = stack.size(); i-- > 0;)
      if (auto found = std::dynamic_pointer_cast<T>(stack[i])) return found;
    return nullptr;
  }
  // The topmost category's name; "unknown" without one.
  static std::string GetLastCategoryName();
  // How the level was reached, from the topmost root's type; LibraryCategory without one.
  static VelmoAnalyticsEvents::LevelAccess GetLevelAccess();
  // The topmost begin context's flag; false without one.
  static bool IsStartOver();
  // The stack itself, bottom first.
  static std::vector<ContextPtr>& GetFullContext() { return Contexts(); }

 private:
  static std::vector<ContextPtr>& Contexts();
  static void WarnNothingToUnregister();
};

}  // namespace Velmo::Analytics
