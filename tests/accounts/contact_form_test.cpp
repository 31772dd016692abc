// The contact form against the content server's "/api/contact" on loopback: the body, the
// popup that waits for the answer, offline and invalid forms.
#include <gtest/gtest.h>

#include <fstream>

#include "accounts/contact_form.h"
#include "accounts/contact_view_controller.h"
#include "accounts/error_popup_view_controller.h"
#include "tests/accounts/account_screen_test.h"
#include "foundation/localisation/localization_manager.h"
#include "tools/content_server/content_server.h"

namespace {

using namespace Velmo::Connect;

// Adds a content server beside the account server of the base. The tests point ContactForm at it
// with Initialize, press the form's button and then read the inbox file the server writes.
class ContactFormTest : public Testing::AccountScreenTest {
 protected:
  ContactFormTest() {
    // "Linux 6" is the system version expected in the body below; the device model there comes
    // from Initialize instead.
    Engine::Device::Current().SetSystem({-1, Engine::BatteryStatus::Unknown, "Desk", "Linux 6", "id", "engine"});
    // Port 0 lets the system pick a free port, and Start returns the one taken, so parallel runs
    // do not collide.
    port = contactServer.Start(0);
  }
  // In the offline test this is the second Stop, as that test has already stopped the server.
  ~ContactFormTest() override { contactServer.Stop(); }

  // Reads one message per line. A file that was never created gives an empty list, just like an
  // empty one, so tests can ask for "nothing sent" without checking that it exists.
  std::vector<std::string> Inbox() const {
    std::vector<std::string> lines;
    std::ifstream in(dir.Path() / "inbox.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::shared_ptr<ContactViewController> OpenContact() {
    auto contact = ContactViewController::PresentOn(*Origin());
    Settle();
    return contact;
  }
  static void Type(ContactView& view, const std::string& email, const std::string& message) {
    view.emailField->Input().SetText(email);
    view.descriptionField->Input().SetText(message);
  }

  // Uses dir of the base fixture, which is built before this member and destroyed after it, so the
  // folder outlives the server.
  ContentServer::Server contactServer{dir.Path() / "content", dir.Path() / "inbox.jsonl"};
  int port = 0;
};

TEST_F(ContactFormTest, TheBodyKeepsItsKeysInOrder) {
  // Nothing is sent here: Body only builds the JSON, so the address needs no server behind it.
  // Comparing the dumped string, not parsed values, is what checks the order of the keys.
  ContactForm::Initialize("http://127.0.0.1:1/api/contact", "user-1", "Pixel 7");
  const std::string body = ContactForm::Body("ada@example.org", "Hi").dump();
  EXPECT_EQ(body, R"({"email":"ada@example.org","description":"Hi","custom_fields":{"cf_bundle_id":"com.Velmo.Sparvo",)"
                  R"("cf_languagecode":"en","cf_appversion":"1.0.0","cf_devicemodel":"Pixel 7",)"
                  R"("cf_systemversion":"Linux 6","cf_os":"android","cf_uid":"user-1"}})");
}

TEST_F(ContactFormTest, SendBeforeInitializeSendsNothingAndFails) {
  bool failed = false;
  ContactForm::Send("ada@example.org", "Hi", [&](const Velmo::Network::ServerResponseString& r) {
    failed = r.Result == Velmo::Network::ResponseResult::Failure;
  });
  // Checked without pumping a frame, so the callback has to run inside Send itself.
  EXPECT_TRUE(failed);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[ContactForm] Send before Initialize"));

  // The same failure through the screen: the user gets the general error popup, and the inbox
  // stays empty.
  auto contact = OpenContact();
  Type(*contact->View(), "ada@example.org", "Hello");
  contact->View()->submitButton->OnClick.Invoke();
  ASSERT_TRUE(Pump([&] { return Top<ErrorPopupViewController>() != nullptr; }));
  EXPECT_EQ(Top<ErrorPopupViewController>()->Key(), "unknown.error.please.retry");
  EXPECT_TRUE(Inbox().empty());
}

TEST_F(ContactFormTest, OnlineTheInboxHoldsTheBodyAndThePopupClosesAfterTheAnswer) {
  ContactForm::Initialize("http://127.0.0.1:" + std::to_string(port) + "/api/contact", "user-1", "Pixel 7");
  auto contact = OpenContact();
  ContactView& view = *contact->View();
  Type(view, "ada@example.org", "My gems are gone");
  EXPECT_TRUE(view.SubmitLooksEnabled());
  view.submitButton->OnClick.Invoke();
  EXPECT_EQ(PresentedCount(), 1) << "it waits for the answer";
  EXPECT_EQ(Catchers(), 1);
  // The inbox is read as soon as the form has closed, which relies on the server storing the
  // message before it answers.
  ASSERT_TRUE(Pump([&] { return PresentedCount() == 0; }));
  ASSERT_EQ(Inbox().size(), 1u);
  EXPECT_EQ(Inbox()[0], ContactForm::Body("ada@example.org", "My gems are gone").dump());
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "form send, response is Success, 200, "));
}

TEST_F(ContactFormTest, OfflineTheTypedTextStaysAndInternetRequiredShows) {
  contactServer.Stop();
  ContactForm::Initialize("http://127.0.0.1:" + std::to_string(port) + "/api/contact", "user-1", "Pixel 7");
  // The reachability is global to the process; the base fixture's destructor sets it back for the
  // next test.
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::NotReachable);
  auto contact = OpenContact();
  Type(*contact->View(), "ada@example.org", "Still here?");
  contact->View()->submitButton->OnClick.Invoke();
  ASSERT_TRUE(Pump([&] { return Top<ErrorPopupViewController>() != nullptr; }));
  EXPECT_EQ(Top<ErrorPopupViewController>()->Key(), "internet.required");
  EXPECT_EQ(contact->View()->descriptionField->Input().Text(), "Still here?");
  // The popup must be presented by the form itself, not in its place, so closing it leads back to
  // the typed text.
  EXPECT_EQ(contact->presentedViewController(), Top<ErrorPopupViewController>()) << "the form stays open";
}

TEST_F(ContactFormTest, AnEmptyMessageLooksDisabledAndAPressMarksItAndSendsNothing) {
  ContactForm::Initialize("http://127.0.0.1:" + std::to_string(port) + "/api/contact", "user-1", "Pixel 7");
  auto contact = OpenContact();
  ContactView& view = *contact->View();
  // The address is valid on purpose, so the empty message is the only reason for the disabled
  // look.
  Type(view, "ada@example.c", "");
  EXPECT_FALSE(view.SubmitLooksEnabled());
  EXPECT_EQ(view.submitButton->TopColor(), view.disabledTopColor);
  view.submitButton->OnClick.Invoke();
  // 1.2 seconds, or 72 frames, give a request sent by mistake time to reach the inbox; without
  // them the empty inbox below would prove little.
  Settle();
  // A classic box in error shows the error in place of its title.
  EXPECT_NE(view.descriptionField->title->Text(), Velmo::Loc::LocalizationManager::Localize("your.message"));
  EXPECT_EQ(view.emailField->title->Text(), Velmo::Loc::LocalizationManager::Localize("your.email"))
      << "one letter after the last dot passes this form's pattern";
  EXPECT_EQ(PresentedCount(), 1);
  EXPECT_TRUE(Inbox().empty());
}

}  // namespace
