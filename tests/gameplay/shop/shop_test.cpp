/*
 * Drives a Shop made from its template through adding, dragging, scrolling, removing and selecting
 * items, and checks where the content and its items end up. The fixture builds a headless scene
 * with a camera and one initialised tray, and the tests then fill that tray with gems from the
 * start of the catalogue. Item positions are local to a content that moves as a whole, so an
 * item's world x is its local x plus ContentX. Animated moves need frames to pass, so a test steps
 * Frame or Frames before it reads the result.
 */
#include "gameplay/shop/shop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/events/events_manager.h"
#include "gameplay/config/settings_assets.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/shop/shop_item.h"
#include "gameplay/shop/shop_templates.h"
#include "gems/catalogue/gem_db.h"
#include "gems/views/gem.h"
#include "tests/gems/gem_test_support.h"
#include "ui/buttons/sprite_renderer_radial_fill.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;
using Velmo::Utility::Events::EventsManager;
using Engine::Vector2;

// A tray 300 wide at the world origin, seen by a camera one world unit per pixel.
class ShopTest : public Testing::GemBundlesTest {
 protected:
  static constexpr int kWidth = 400, kHeight = 600;

  ShopTest() {
    EventsManager::ResetForTesting();
    Engine::Device::Current().SetResolution(kWidth, kHeight);
    Engine::Render::Renderer::Get().CreateHeadless(kWidth, kHeight);
    auto& camera = Engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    // The orthographic size is half the visible height: 300 units up and 300 down on 600 pixels
    // give one unit per pixel, which Screen relies on.
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(kHeight / 2.0f);
    // Instantiate finds the template by its name, so the registration has to come first.
    ShopTemplates::Register();
    shop = Engine::Templates::Instantiate("Shop").GetComponent<Shop>();
    shop->Init();
    shop->SetSize(300, 90);
    const auto& order = Velmo::Gems::GemDB::Instance().data().order;
    // The catalogue must hold at least twelve gems, or this range runs past its end.
    ids.assign(order.begin(), order.begin() + 12);
  }
  // The fixture holds only a plain pointer to the shop; destroying the scene ends the shop and its
  // items. The event reset keeps handlers that captured one test's locals out of the next test.
  ~ShopTest() override {
    app.GetScene().DestroyEverything();
    EventsManager::ResetForTesting();
  }

  // The ref must hold a live ShopItem, as the result of the cast is dereferenced at once.
  ShopItem& Item(const ShopItemRef& ref) { return *dynamic_cast<ShopItem*>(ref.Get()); }
  // The x values come in the order of GetItems, which groups by cut, not in order of position.
  // Expectations that list them ascending therefore need gems whose cuts do not alternate at the
  // start of the catalogue.
  std::vector<float> Positions() {
    std::vector<float> xs;
    for (const auto& item : shop->GetItems()) xs.push_back(Item(item).GetTransform().LocalPosition().x);
    return xs;
  }
  // Screen x of a world x (the camera sees x -200 .. 200).
  static Vector2 Screen(float worldX) { return {worldX + kWidth / 2.0f, kHeight / 2.0f}; }

  Shop* shop = nullptr;
  std::vector<std::string> ids;
  ShopItemConfig config;
};

TEST_F(ShopTest, ItemsFitCentredOrScrollBetweenTheirLimits) {
  for (int i = 0; i < 3; ++i) shop->SilentAdd(ids[i], ShopItemType::GEM, config, false);
  // An item is 50 wide and neighbours stand 5 apart: 3 * 50 + 2 * 5 = 160.
  EXPECT_FLOAT_EQ(shop->ContentSize(), 160);
  // Content narrower than the tray has one resting place, so both limits are equal: at -55 the
  // middle item, at local 55, stands on world 0.
  EXPECT_FLOAT_EQ(shop->LeftScroll(), -55);
  EXPECT_FLOAT_EQ(shop->RightScroll(), -55);
  EXPECT_EQ(Positions(), (std::vector<float>{0, 55, 110}));
  EXPECT_FLOAT_EQ(shop->ContentX(), -55);

  // Every drag update hits an end: nothing moves, and the tray shakes from that side.
  shop->StartDragContent(Screen(0));
  Frame();
  EXPECT_FALSE(shop->TryDragContent(Screen(40)));
  Frames(2);
  EXPECT_FLOAT_EQ(shop->ContentX(), -55);
  int shaking = 0;
  for (const auto& item : shop->GetItems()) shaking += Item(item).CurrentAnimation() == ShopItem::Animations::SHAKE;
  // Two frames in, it is enough that some items shake; the test does not ask for the whole row at
  // once.
  EXPECT_GT(shaking, 0);

  for (int i = 3; i < 10; ++i) shop->SilentAdd(ids[i], ShopItemType::GEM, config, false);
  // 10 * 50 + 9 * 5 = 545 no longer fits into 300, so the limits part: at -100 the first item's
  // centre stands at world -100, and at -395 the last one's at 495 - 395 = 100.
  EXPECT_FLOAT_EQ(shop->ContentSize(), 545);
  EXPECT_FLOAT_EQ(shop->LeftScroll(), -100);
  EXPECT_FLOAT_EQ(shop->RightScroll(), -395);
  EXPECT_FLOAT_EQ(shop->ContentX(), -395);  // the end shows
  EXPECT_FLOAT_EQ(Positions()[9], 495);
  // A first item of a category stands categoryGap after the previous, not 5.
  shop->SilentAdd(ids[10], ShopItemType::GEM, config, true);
  EXPECT_FLOAT_EQ(shop->ContentSize(), 545 + ShopConfig::Instance()->categoryGap + 50);
}

TEST_F(ShopTest, DraggingKeepsThePointUnderTheFingerThenGlidesToAStop) {
  for (int i = 0; i < 10; ++i) shop->SilentAdd(ids[i], ShopItemType::GEM, config, false);
  shop->StartDragContent(Screen(0));
  EXPECT_TRUE(shop->TryDragContent(Screen(100)));  // no time has passed: nothing moves
  EXPECT_FLOAT_EQ(shop->ContentX(), -395);
  for (int i = 1; i <= 5; ++i) {
    Frame();
    EXPECT_TRUE(shop->TryDragContent(Screen(10.0f * i)));
  }
  // The content follows the finger's distance from where the drag began: -395 + 50. The jump to
  // 100 above left no trace, because the position counts and not the sum of the updates.
  EXPECT_FLOAT_EQ(shop->ContentX(), -345);
  shop->StopDragContent();
  // A full second outlasts the glide; the ten frames after it show that the content is at rest.
  Frames(60);
  const float glided = shop->ContentX();
  EXPECT_GT(glided, -345 + 2);  // 600 units per second, slowing over half a second
  EXPECT_LT(glided, -345 + 300);
  Frames(10);
  EXPECT_FLOAT_EQ(shop->ContentX(), glided);

  // Past the start: clamped, shaken from the left, and the drag is over.
  shop->StartDragContent(Screen(0));
  // Without a frame in between the update would move nothing, as at the start of this test.
  Frame();
  // The finger goes 400 to the right while fewer than 245 units are left before the limit at -100.
  EXPECT_FALSE(shop->TryDragContent(Screen(400)));
  EXPECT_FLOAT_EQ(shop->ContentX(), -100);
}

TEST_F(ShopTest, ScrollToBringsAnItemToTheMiddleWithinTheLimits) {
  std::vector<ShopItemRef> items;
  for (int i = 0; i < 10; ++i) items.push_back(shop->SilentAdd(ids[i], ShopItemType::GEM, config, false));
  // Without animation the new position can be read at once, with no frame in between.
  shop->ScrollTo(items[4], false);
  EXPECT_FLOAT_EQ(shop->ContentX(), -220);  // item at 220 comes to world x 0
  // Centring the item at local 0 would need a content x of 0, which lies beyond the limit of -100.
  shop->ScrollTo(items[0], true);
  Frames(40);
  EXPECT_FLOAT_EQ(shop->ContentX(), -100);  // clamped at the start
  shop->AutoScroll();
  EXPECT_FLOAT_EQ(shop->ContentX(), -100);
  Frames(60 * 6);  // 295 units at the packaged 60 per second
  EXPECT_FLOAT_EQ(shop->ContentX(), -395);
}

TEST_F(ShopTest, ASecondAdditionEndsTheFirstAtOnce) {
  int added = 0;
  // Silent additions do not raise this event: after eight of them and one finished Add the count
  // below is 1. The handler refers to a local of this test, so it must not be called once the test
  // has ended.
  EventsManager::RegisterEvent<ShopItemAddEvent>([&](const void* sender, const ShopItemAddEvent&) {
    EXPECT_EQ(sender, shop);
    ++added;
  });
  for (int i = 0; i < 8; ++i) shop->SilentAdd(ids[i], ShopItemType::GEM, config, false);
  ShopItem& first = Item(shop->Add(ids[8], ShopItemType::GEM, config, false, true));
  // The item starts outside the tray: half the tray 150, half an item 25 and the gap 5 give world
  // x 180, and subtracting ContentX makes that local to the content.
  EXPECT_FLOAT_EQ(first.GetTransform().LocalPosition().x, 150 + 25 + 5 - shop->ContentX());  // past the right edge
  Frame();
  ShopItem& second = Item(shop->Add(ids[9], ShopItemType::GEM, config, false, true));
  // The ninth place is 8 * 55 = 440, and the end limit for nine items is 100 - 440 = -340. Both
  // values are reached without another frame, so the second Add completed the first one's
  // animation itself.
  EXPECT_FLOAT_EQ(first.GetTransform().LocalPosition().x, 440);
  EXPECT_FLOAT_EQ(shop->ContentX(), -395 + 55);  // the first's scroll to the end at the time
  EXPECT_EQ(added, 1);
  // The first's shake of the tray never ran: no item shakes yet.
  for (const auto& item : shop->GetItems()) EXPECT_EQ(Item(item).CurrentAnimation(), ShopItem::Animations::NONE);
  Frames(60);
  EXPECT_FLOAT_EQ(second.GetTransform().LocalPosition().x, 495);
  EXPECT_FLOAT_EQ(shop->ContentX(), -395);
  EXPECT_EQ(added, 2);
}

TEST_F(ShopTest, RemovalsLeaveGapsThatAReLayoutClosesInIndexOrder) {
  std::vector<ShopItemRef> items;
  for (int i = 0; i < 4; ++i) {
    items.push_back(shop->SilentAdd(ids[i], ShopItemType::GEM, config, false));
    Item(items.back()).SetIndex(4 - i);  // the last added has the lowest index
  }
  EXPECT_TRUE(shop->Remove(&Item(items[1])));
  Frame();
  EXPECT_FALSE(items[1]);
  // The neighbours stay where they were, and the size still spans from the first item to the last:
  // 165 + 50 = 215.
  EXPECT_EQ(Positions(), (std::vector<float>{0, 110, 165}));
  EXPECT_FLOAT_EQ(shop->ContentSize(), 215);
  EXPECT_FALSE(shop->Remove(nullptr));
  // Items 0, 2 and 3 have the indices 4, 2 and 1, so item 3 comes first and item 0 last.
  shop->ReorganizeElementsByIndex(false);
  EXPECT_FLOAT_EQ(Item(items[3]).GetTransform().LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(Item(items[2]).GetTransform().LocalPosition().x, 55);
  EXPECT_FLOAT_EQ(Item(items[0]).GetTransform().LocalPosition().x, 110);
  EXPECT_FLOAT_EQ(shop->ContentSize(), 160);
  // Index 0 goes before 1 and 2, so item 0 moves from the last place to the first and item 2 ends
  // up last.
  Item(items[0]).SetIndex(0);
  shop->ReorganizeElementsByIndex(true);
  Frames(30);
  EXPECT_FLOAT_EQ(Item(items[0]).GetTransform().LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(Item(items[2]).GetTransform().LocalPosition().x, 110);
}

TEST_F(ShopTest, LookupsGoByCutAndSelection) {
  // Two gems of one cut and one of another.
  std::string a, b, c;
  const auto& db = Velmo::Gems::GemDB::Instance();
  // The first gem sets the cut. Each name is filled only while it is still empty, so it keeps the
  // first match in catalogue order.
  for (const auto& id : db.data().order) {
    if (a.empty()) a = id;
    else if (b.empty() && db.Infos(id).shape == db.Infos(a).shape) b = id;
    else if (c.empty() && db.Infos(id).shape != db.Infos(a).shape) c = id;
  }
  ASSERT_FALSE(b.empty());
  const auto cut = db.Infos(a).shape;
  // The other cut is added between the two that match, so plain order of addition would put it
  // second, while grouping by cut puts the second match there.
  const auto first = shop->SilentAdd(a, ShopItemType::GEM, config, false);
  shop->SilentAdd(c, ShopItemType::GEM, config, false);
  const auto second = shop->SilentAdd(b, ShopItemType::GEM, config, false);
  EXPECT_EQ(shop->GetItemsForShape(cut).size(), 2u);
  EXPECT_FALSE(shop->GetFirstSelectedItemForShape(cut));
  Item(second).SetSelected(true);
  EXPECT_EQ(shop->GetFirstSelectedItemForShape(cut).Get(), second.Get());
  EXPECT_EQ(shop->GetFirstSelectedItem().Get(), second.Get());
  EXPECT_EQ(shop->Find(*Item(first).gem).Get(), first.Get());
  // All items, cut by cut in the order the cuts came.
  const auto all = shop->GetItems();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].Get(), second.Get());
  shop->DeselectAll();
  EXPECT_TRUE(shop->GetSelectedItems().empty());
}

TEST_F(ShopTest, ColliderCoversTheTrayAndItsExtensions) {
  shop->SetColliderAdditionnalSize(30, 10);
  // The two extensions add to the height, 90 + 30 + 10 = 130, and the centre moves by half their
  // difference, (30 - 10) / 2 = 10, so that the tray itself stays covered.
  EXPECT_EQ(shop->_collider->Size(), (Vector2{300, 130}));
  EXPECT_EQ(shop->_collider->Offset(), (Vector2{0, 10}));
  shop->SetLocalPosY(-120);
  EXPECT_FLOAT_EQ(shop->GetTransform().LocalPosition().y, -120);
}

TEST_F(ShopTest, ItemsShowTheirIndicatorsInOneColour) {
  ShopItem& item = Item(shop->SilentAdd(ids[0], ShopItemType::GEM, config, false));
  const auto& infos = Velmo::Gems::GemDB::GetGemInfos(ids[0]);
  // A config that sets no colour leaves the choice to the gem's first one; the red config below
  // overrides it.
  EXPECT_EQ(item.IndicatorsColor(), infos.colors[0]);
  EXPECT_EQ(item.progressCircleBackground->GetColor().a, 0.2f);
  EXPECT_FLOAT_EQ(item.GetTransform().LocalPosition().z, -1);
  EXPECT_EQ(item.collider->Size(), (Vector2{50, 90}));
  EXPECT_TRUE(item.gem->GetGameObject().ActiveSelf());
  EXPECT_FALSE(item.check->GetGameObject().ActiveSelf());
  EXPECT_FALSE(item.IsNumberVisible());

  item.SetIndex(7);
  item.SetIndexVisible(true);
  EXPECT_EQ(item.NumberText(), "7");
  EXPECT_TRUE(item.IsNumberVisible());
  item.SetProgressCircleVisible(true);
  item.SetProgressCircleProgress(0.25f);
  EXPECT_TRUE(item.progressCircle->GetGameObject().ActiveSelf());
  EXPECT_NEAR(item.progressCircleRadialFill->FillAmount(), 0.25f, 1e-6);
  const Engine::Vector3 turned = item.progressCircleEndingDotPivot->LocalEulerAngles();
  // A quarter of the circle is 90 degrees. Adding 360 before taking the remainder lets a turn
  // stored as -270 count as 90 too.
  EXPECT_NEAR(std::fmod(turned.z + 360, 360), 90, 1e-3);

  ShopItemConfig red;
  red.IndicatorsColor = {1, 0, 0, 1};
  red.UseDots = true;
  red.EmbossVariant = "";
  ShopItem& locked = Item(shop->SilentAdd(ids[1], ShopItemType::EMBOSS, red, false));
  EXPECT_FALSE(locked.IsUnlocked());
  EXPECT_FALSE(locked.gem->GetGameObject().ActiveSelf());
  EXPECT_TRUE(locked.emboss->GetGameObject().ActiveSelf());
  EXPECT_NEAR(locked.emboss->GetTransform().LocalScale().x, 50.0f / 73, 1e-6);
  EXPECT_EQ(locked.check->GetColor(), (Engine::Color{1, 0, 0, 1}));
  // With dots, the dot is the selection, re-applied when the number shows.
  locked.SetSelected(true);
  EXPECT_TRUE(locked.dot->GetGameObject().ActiveSelf());
  // Hiding the dot does not deselect the item, which is why showing the number can bring the dot
  // back.
  locked.SetDotVisible(false);
  locked.SetIndexVisible(true);
  EXPECT_TRUE(locked.dot->GetGameObject().ActiveSelf());
}

TEST_F(ShopTest, AShakeRunsOnceAtATime) {
  ShopItem& item = Item(shop->SilentAdd(ids[0], ShopItemType::GEM, config, false));
  item.Shake(false, false, 0.4f);
  EXPECT_EQ(item.CurrentAnimation(), ShopItem::Animations::SHAKE);
  Frames(12);
  item.Shake(false, false, 0.4f);  // ignored: the first goes on and ends on time
  // 0.4 seconds are 24 frames at 60 per second. 12 + 14 = 26 is past that end, while a shake
  // restarted at frame 12 would still run until frame 36.
  Frames(14);
  EXPECT_EQ(item.CurrentAnimation(), ShopItem::Animations::NONE);
  // The shake moves the visuals, so it has to end exactly at rest, or the item would stay
  // displaced.
  EXPECT_EQ(item._visualContainer->LocalPosition(), (Engine::Vector3{0, 0, 0}));
  item.Shake(false, false, 0.4f);
  EXPECT_EQ(item.CurrentAnimation(), ShopItem::Animations::SHAKE);
}

}  // namespace
