/*
 * Checks the stack of contexts that tells analytics where in the interface the player is. The
 * tests push contexts with Register, take them off by value or by class, and compare the whole
 * stack as texts. Other checks ask what is derived from the stack: the last category name, the
 * level access and the start-over flag. The stack is shared static state, so what one step
 * registers is seen by each later step of the same test until it is removed.
 */
#include "services/analytics/analytics_description_context.h"

#include <gtest/gtest.h>

#include "tests/services/services_test.h"

namespace {

using C = Velmo::Analytics::AnalyticsDescriptionContext;
using Access = Velmo::Analytics::VelmoAnalyticsEvents::LevelAccess;
using Type = C::RootContextType;
using Engine::LogType;

class AnalyticsDescriptionContextTest : public Testing::ServicesTest {
 protected:
  // Lists the contexts from the oldest to the newest, so one comparison covers order, class and
  // fields together.
  static std::vector<std::string> Stack() {
    std::vector<std::string> texts;
    for (const auto& c : C::GetFullContext()) texts.push_back(c->ToString());
    return texts;
  }
};

// Equality goes by class and fields, not by pointer: the second "Animals" is a separate object and
// is still refused with an error. A null context is dropped without an error, since the exact list
// of errors holds just the one line.
TEST_F(AnalyticsDescriptionContextTest, AnEqualContextIsRegisteredOnce) {
  C::Register(std::make_shared<C::CategoryContext>("CategoryGridViewController", "Animals"));
  C::Register(std::make_shared<C::CategoryContext>("CategoryGridViewController", "Animals"));
  C::Register(std::make_shared<C::CategoryContext>("CategoryGridViewController", "Flowers"));
  C::Register(nullptr);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"CategoryContext(Id=CategoryGridViewController, CategoryName=Animals)",
                                               "CategoryContext(Id=CategoryGridViewController, CategoryName=Flowers)"}));
  EXPECT_EQ(log.Messages(LogType::Error),
            std::vector<std::string>{"You can't register an already registered context. Context was: "
                                     "CategoryContext(Id=CategoryGridViewController, CategoryName=Animals)"});
  EXPECT_EQ(C::GetLastCategoryName(), "Flowers");
}

// The topmost context of the class is removed together with what lies above it. Here that takes
// "B" and the TopBanner root, while "A", of the same class but lower down, stays.
TEST_F(AnalyticsDescriptionContextTest, UnregisterUntilCutsDownToTheTopmostOfItsClass) {
  C::Register(std::make_shared<C::ControllerContext>("LibraryViewController"));
  C::Register(std::make_shared<C::RootContext>("LibraryViewController", Type::LibraryCategory));
  C::Register(std::make_shared<C::CategoryContext>("Grid", "A"));
  C::Register(std::make_shared<C::CategoryContext>("Grid", "B"));
  C::Register(std::make_shared<C::RootContext>("TopBanner", Type::TopBanner));
  C::UnregisterUntil<C::CategoryContext>();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"ControllerContext(Id=LibraryViewController)",
                                               "RootContext(Id=LibraryViewController, Type=LibraryCategory)",
                                               "CategoryContext(Id=Grid, CategoryName=A)"}));
  // No BeginContext is registered, so the stack is left whole and a warning is logged instead of
  // everything being cut away.
  C::UnregisterUntil<C::BeginContext>();
  EXPECT_EQ(Stack().size(), 3u);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Impossible to unregister context if it doesn't exist"));

  // Both forms of Unregister take a context out from below others: the first finds it by an equal
  // value, the second by its class. The category above them is untouched.
  C::Unregister(std::make_shared<C::RootContext>("LibraryViewController", Type::LibraryCategory));
  C::Unregister<C::ControllerContext>();
  EXPECT_EQ(Stack(), std::vector<std::string>{"CategoryContext(Id=Grid, CategoryName=A)"});
}

TEST_F(AnalyticsDescriptionContextTest, LevelAccessFollowsTheTopmostRoot) {
  const std::vector<std::pair<Type, Access>> cases = {
      {Type::LibraryCategory, Access::LibraryCategory}, {Type::LibraryCollection, Access::LibraryCollection},
      {Type::DailySparvo, Access::LibraryCategory},     {Type::Gem, Access::GemPopup},
      {Type::Gallery, Access::Gallery},                 {Type::TopBanner, Access::TopCollection},
      {Type::Flow, Access::Flow},                       {Type::SparvoNews, Access::LibraryCategory},
  };
  // LibraryCategory is also the answer for an empty stack, so the cases that expect it can't be
  // told from the default by this value alone.
  EXPECT_EQ(C::GetLevelAccess(), Access::LibraryCategory);
  for (const auto& [type, access] : cases) {
    C::Register(std::make_shared<C::RootContext>("Root", type));
    // With a category on top, the lookup has to pass over contexts that are not roots to find the
    // right type.
    C::Register(std::make_shared<C::CategoryContext>("Grid", "above the root"));
    EXPECT_EQ(C::GetLevelAccess(), access) << C::ToString(type);
    // Empties the stack between cases; otherwise the next, equal category would be refused as
    // already registered.
    C::GetFullContext().clear();
  }
}

TEST_F(AnalyticsDescriptionContextTest, EmptyStackDefaultsAndStartOver) {
  EXPECT_EQ(C::GetLastCategoryName(), "unknown");
  EXPECT_FALSE(C::IsStartOver());
  EXPECT_EQ(C::GetLast<C::RootContext>(), nullptr);
  C::Register(std::make_shared<C::BeginContext>("Game", true));
  // The flag is found although another context lies above the BeginContext.
  C::Register(std::make_shared<C::ControllerContext>("Other"));
  EXPECT_TRUE(C::IsStartOver());
  EXPECT_TRUE(C::IsRegistered(std::make_shared<C::BeginContext>("Game", true)));
  // The start-over flag is part of equality, so the same id with another flag counts as a
  // different context.
  EXPECT_FALSE(C::IsRegistered(std::make_shared<C::BeginContext>("Game", false)));
  EXPECT_EQ(C::GetLast<C::BeginContext>()->ToString(), "BeginContext(Id=Game, StartOver=True)");
}

}  // namespace
