/*
 * Checks that a tap on a label with links runs the actions of the link under the finger, and that
 * a tap elsewhere is an ordinary click. The fixture wires callbacks that write names into one
 * event list, then finds a point on each link and one off the links by probing the label. The
 * tests press, move and release at those points and compare the whole list, so an extra or
 * repeated event fails as surely as a missing one.
 */
#include "ui_components/controls/text_link_button.h"

#include <gtest/gtest.h>

#include "tests/ui_components/component_test.h"

namespace {

using Velmo::Components::TextLinkAction;
using Velmo::Components::TextLinkButton;

// "Accept the terms and the privacy policy": two links on one line of a 300 x 40 label.
class TextLinkButtonTest : public Testing::ComponentTest {
 protected:
  TextLinkButtonTest() {
    auto& rect = MakeRect(canvas.GetTransform(), "agreement", {190, 30});
    Engine::GameObject& go = rect.GetGameObject();
    // The object stays inactive while its components are added and wired, so the button becomes
    // active only once its graphic and animated frame are set.
    go.SetActive(false);
    auto& label = go.AddComponent<Engine::UI::Label>();
    label.SetFont(fixed);
    label.SetFontSize(10);
    label.SetText(R"(Accept <link="terms">the terms</link> and <link="privacy">the privacy</link>)");
    label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    button = &go.AddComponent<TextLinkButton>();
    button->SetTargetGraphic(&label);
    button->animatedRectFrame = &rect;
    go.SetActive(true);
    button->OnClick += [this] { events.push_back("click"); };
    button->OnClickCancel += [this] { events.push_back("cancel"); };
    // "terms" has two actions, to show that both run and in the order given. "orphan" matches no
    // link in the text, so its name must never appear among the events.
    button->SetLinkActions({Action("terms", "terms"), Action("terms", "terms again"), Action("privacy", "privacy"),
                            Action("orphan", "orphan")});
    // A frame runs before the sweep, so that the label is ready to be asked for links.
    Frame();
    // Find a point on each link and one on plain text by sweeping the label's middle line.
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
    for (float x = r.x; x < r.x + r.width; x += 1) {
      const Engine::Vector2 p{x, r.y + r.height / 2};
      const auto id = label.FindLinkAt(p);
      if (!id && !plain) plain = p;
      // Only the first point found on each link is kept, which lies near its left end.
      if (id && !points.count(*id)) points[*id] = p;
    }
  }
  // The name is captured by value because the callbacks outlive this call; the fixture is captured
  // by pointer and outlives the button's use in the test.
  TextLinkAction Action(std::string id, std::string name) {
    return {id, [this, name] { events.push_back(name); }, [this, name] { events.push_back(name + " cancelled"); }};
  }
  Engine::Vector2 At(const std::string& id) { return points.at(id); }

  TextLinkButton* button = nullptr;
  std::map<std::string, Engine::Vector2> points;
  std::optional<Engine::Vector2> plain;
  std::vector<std::string> events;
};

TEST_F(TextLinkButtonTest, TapsOnLinksAndOnPlainText) {
  // The cases below look up both links and dereference plain, so the test stops here if the sweep
  // missed one of them.
  ASSERT_EQ(points.size(), 2u);
  ASSERT_TRUE(plain);
  struct Case {
    const char* name;
    Engine::Vector2 press, release;
    std::vector<std::string> events;
  };
  // The link under the press decides whose actions run. Releasing anywhere else cancels those
  // actions, and neither the link under the release nor the plain click fires in their place.
  const Case cases[] = {
      {"same link", At("terms"), At("terms"), {"terms", "terms again"}},
      {"another link", At("terms"), At("privacy"), {"terms cancelled", "terms again cancelled"}},
      {"link to plain text", At("privacy"), *plain, {"privacy cancelled"}},
      {"plain text", *plain, *plain, {"click"}},
  };
  for (const Case& c : cases) {
    events.clear();
    Press(c.press);
    Release(c.release);
    EXPECT_EQ(events, c.events) << c.name;
  }
}

// The finger leaves the label before it lifts. Each action must be cancelled once, not once for
// the move and again for the release.
TEST_F(TextLinkButtonTest, DraggingOffALinkCancelsIt) {
  Press(At("terms"));
  Move(At("terms") + Engine::Vector2{0, 200});
  Release(At("terms") + Engine::Vector2{0, 200});
  EXPECT_EQ(events, (std::vector<std::string>{"terms cancelled", "terms again cancelled"}));
}

// The link press is checked after the same three frames in which a plain press visibly shrinks the
// button, so a scale of 1 is not just an animation yet to start.
TEST_F(TextLinkButtonTest, OnlyPlainTextPressesScaleTheButton) {
  Press(At("privacy"));
  Frames(3);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1);
  Release(At("privacy"));
  Press(*plain);
  Frames(3);
  EXPECT_LT(button->GetTransform().LocalScale().x, 1);
  Release(*plain);
}

TEST_F(TextLinkButtonTest, WhileNotInteractableNothingIsRecordedOrRun) {
  button->SetInteractable(false);
  Press(At("terms"));
  Release(At("terms"));
  EXPECT_TRUE(events.empty());
  // Nothing was kept from that press: the next tap on plain text is a plain click.
  button->SetInteractable(true);
  Press(*plain);
  Release(*plain);
  EXPECT_EQ(events, (std::vector<std::string>{"click"}));
}

// The first finger owns the tap. The second presses and lifts on another link in the meantime and
// leaves no event, neither a run nor a cancel.
TEST_F(TextLinkButtonTest, ASecondFingerNeitherCancelsNorRedirectsALinkTap) {
  Press(At("terms"), 1);
  Press(At("privacy"), 2);
  Release(At("privacy"), 2);
  Release(At("terms"), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"terms", "terms again"}));
}

}  // namespace
