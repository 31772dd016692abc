// Headless screenshots of a form in English and Chinese: an e-mail in error, a hidden password,
// a confirmation in error, a ticked checkbox and a long text.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "foundation/localisation/font_manager.h"
#include "tests/ui_components/screenshot_test.h"
#include "ui_components/forms/field_delegates.h"
#include "ui_components/forms/velmo_checkbox.h"
#include "ui_components/forms/velmo_form.h"
#include "ui_components/forms/velmo_text_box.h"

namespace {

using namespace Velmo::Components;
using Testing::Screenshots::ScreenshotTest;

// Builds one form on a 360 by 480 canvas, fills it with a mix of valid and invalid input, submits
// it and checks the picture under the name form_errors, once for each entry of kTexts. The fixture
// sets the boxes' static default fonts before the test body makes its fields. Each field is made,
// placed by Add and then handed to the form by reference, so what the test does to a field
// afterwards is what Submit verifies.
FormFont StyleFont(const char* style) {
  const auto& asset = Velmo::Loc::FontManager::StyleAssetFor(style);
  return {asset.languagefontAsset, asset.languageMaterial};
}

// One language's run: the code goes to the ScreenshotTest constructor and also decides the name of
// the test.
struct FormTexts {
  const char* code;
  const char* email;
  const char* message;
};

class FormsScreenshotTest : public ScreenshotTest, public ::testing::WithParamInterface<FormTexts> {
 protected:
  FormsScreenshotTest() : ScreenshotTest(GetParam().code) {
    // As start-up sets them.
    ClassicVelmoTextBox::SetDefaultTitleFontMaterials(StyleFont("LinealMedium"));
    VelmoTextBox::SetDefaultTextFontMaterials(StyleFont("LinealLight_Colored"));
    VelmoCheckbox::SetDefaultFontMaterials(StyleFont("LinealLight_Colored"));
  }
  // The defaults are static and would outlive the fixture, so empty fonts are put back for the
  // tests that follow.
  ~FormsScreenshotTest() override {
    ClassicVelmoTextBox::SetDefaultTitleFontMaterials({});
    VelmoTextBox::SetDefaultTextFontMaterials({});
    VelmoCheckbox::SetDefaultFontMaterials({});
  }
  template <class Box>
  Box& Add(Engine::UI::Canvas& canvas, Box& box, float top, float height = 80) {
    Put(box, canvas.GetTransform(), {312, height}, {0, 0});
    auto& rect = box.RectFrame();
    rect.SetAnchorMin({0.5f, 1});
    rect.SetAnchorMax({0.5f, 1});
    rect.SetPivot({0.5f, 1});
    // With anchors and pivot at the top centre, top is the distance down from the canvas's upper
    // edge: the e-mail box at 24, 80 high, ends at 104, and the password box starts at 110.
    rect.SetAnchoredPosition({0, -top});
    box.SetRenderingCanvas(&canvas);
    box.SetLayout();
    return box;
  }
};

TEST_P(FormsScreenshotTest, FormWithErrors) {
  Engine::UI::Canvas& canvas = Screen(360, 480);
  VelmoForm form(nullptr, nullptr);
  auto& mail = Add(canvas, FormField::MailField("login.email.placeholder", GetParam().email), 24);
  auto& password = Add(canvas, FormField::PasswordField("login.password.placeholder"), 110);
  // The confirmation is linked to the password box, which therefore has to be made first.
  auto& confirm = Add(canvas, FormField::LinkedPasswordField("registration.password.confirm", password), 196);
  ClassicCheckboxData newsData("registration.newsletter", std::make_shared<CheckboxFieldDelegate>());
  auto& news = Add(canvas, FormField::CreateClassicCheckbox(newsData), 288, 24);
  ClassicMultilineVelmoTextBoxData messageData("contact.text.placeholder", GetParam().message, "",
                                               std::make_shared<RequiredTextFieldDelegate>(),
                                               Engine::UI::InputField::ContentType::Standard);
  messageData.TextboxHeight = 100;
  Add(canvas, FormField::CreateClassicMultilineTextBox(messageData), 330, 130);
  form.AddField(mail, "email");
  form.AddField(password, "password");
  form.AddField(confirm, "confirm");
  form.AddField(news, "news");
  // The two passwords differ in their last character, so only the confirmation is in error, not
  // the password. The e-mail fails for having no ending such as .org.
  password.Input().SetText("secret1");
  confirm.Input().SetText("secret2");
  news.SetChecked(true);
  EXPECT_FALSE(form.Submit(nullptr));
  Frames(20);
  EXPECT_TRUE(Matches("form_errors"));
}

const FormTexts kTexts[] = {
    {"en", "ada@example", "The gems of my last sparvo did not unlock after I finished it."},
    {"zh-CN", "ada@example", "我完成上一幅作品后，它的宝石没有解锁。"},
};
// GoogleTest allows only letters, digits and underscores in these names, so zh-CN, with its
// hyphen, is shortened to zh.
INSTANTIATE_TEST_SUITE_P(Languages, FormsScreenshotTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
