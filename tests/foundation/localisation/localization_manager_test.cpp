/*
 * Exercises how a key and its arguments become a text: the device code picks a language, that
 * language's table is flattened into dotted terms, a plural variant may be picked, and the
 * arguments are formatted in. Some tests write small tables into a temporary packaged folder,
 * while those on shipped content read the real tables. The language is settled once in a run, so
 * the device language has to be set before the first lookup, and a test of several devices starts
 * a new Application for each.
 */
#include "foundation/localisation/localization_manager.h"

#include <gmock/gmock.h>

#include "foundation/config/layout_facade.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "tests/foundation/localisation/localisation_test_support.h"

namespace {

using Velmo::Loc::LocalisationPackageExtensions;
using Velmo::Loc::LocalizationManager;

class LocalizationManagerTest : public Testing::LocalisationTest {};

TEST_F(LocalizationManagerTest, AnEmptyKeyIsEmptyWithoutReadingAnyTable) {
  // No language resource exists: any read of the term table would throw.
  Put("TagsDefinition", R"({"tags": []})");
  EXPECT_EQ(LocalisationPackageExtensions::Localized(""), "");
  EXPECT_EQ(LocalisationPackageExtensions::Localized("", 3), "");
  EXPECT_EQ(LocalisationPackageExtensions::Localized("", true), "");
  // The same setup throws for a real key, which shows that the empty keys above did not touch the
  // language files.
  EXPECT_THROW(LocalisationPackageExtensions::Localized("any"), std::runtime_error);
}

TEST_F(LocalizationManagerTest, PluralArgumentsPickTheVariantThenOtherThenThePlainTerm) {
  // The nested gems and the dotted n.three end up alike: an object member becomes a term named
  // key.member, so the count 3 for n finds n.three.
  FrenchAndEnglish(R"({
    "gems": {"one": "{0} gemme", "other": "{0} gemmes"},
    "plain": "Tu as {0} gemmes",
    "n": "plain {0}", "n.three": "three {0}",
    "v": {"zero": "z", "one": "o", "two": "t2", "three": "t3", "four": "f4", "five": "f5", "few": "few {0}",
          "many": "many {0}", "other": "other {0}"}
  })");
  DeviceLanguage("fr");
  EXPECT_EQ(LocalizationManager::Localize("gems", 1), "1 gemme");
  EXPECT_EQ(LocalizationManager::Localize("gems", 7), "7 gemmes");  // no "few": "other"
  // There is no zero variant, so 0 falls back to other.
  EXPECT_EQ(LocalizationManager::Localize("gems", 0), "0 gemmes");
  EXPECT_EQ(LocalizationManager::Localize("plain", 3), "Tu as 3 gemmes");
  EXPECT_EQ(LocalizationManager::Localize("n", 3), "three 3");
  EXPECT_EQ(LocalizationManager::Localize("n", "3"), "plain 3");            // a text takes the plain path
  EXPECT_EQ(LocalizationManager::Localize("n", int64_t{3}), "plain 3");     // so does any other number type
  EXPECT_EQ(LocalizationManager::Localize("gems", 2, "extra"), "2 gemmes");  // later arguments are formatted too

  // Counts 0 to 5 have a word of their own, 6 and 10 are few, 11 and 1000 are many, and a negative
  // count goes to other.
  const std::pair<int, const char*> words[] = {{0, "z"},           {1, "o"},           {2, "t2"},
                                               {3, "t3"},          {4, "f4"},          {5, "f5"},
                                               {6, "few 6"},       {10, "few 10"},     {11, "many 11"},
                                               {1000, "many 1000"}, {-1, "other -1"}};
  for (const auto& [count, text] : words) EXPECT_EQ(LocalizationManager::Localize("v", count), text) << count;
  EXPECT_EQ(LocalizationManager::PluralVariant(-5), "other");
}

TEST_F(LocalizationManagerTest, MissingTermsShowTheirKeyEvenWithAPluralArgument) {
  FrenchAndEnglish(R"({"gems": {"one": "{0} gemme"}})");
  DeviceLanguage("fr");
  EXPECT_EQ(LocalizationManager::Localize("absent"), "absent");
  EXPECT_EQ(LocalizationManager::Localize("absent", "x"), "absent");
  EXPECT_EQ(LocalizationManager::Localize("absent", 2), "absent");
  EXPECT_EQ(LocalizationManager::Localize("gems", 4), "gems");  // no four, no other, no plain term
  // A missing term is not logged; the key on screen is the only sign of it.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LocalizationManagerTest, ATextThatDoesNotFitItsArgumentsIsLoggedAndShownAsItIs) {
  FrenchAndEnglish(R"({"two": "{0} et {1}", "broken": "{0"})");
  DeviceLanguage("fr");
  EXPECT_EQ(LocalizationManager::Localize("two", "a", "b"), "a et b");
  // With no value for {1} the whole template comes back unformatted, so {0} is not filled in
  // either.
  EXPECT_EQ(LocalizationManager::Localize("two", "a"), "{0} et {1}");
  EXPECT_EQ(LocalizationManager::Localize("broken", 1), "{0");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[LocalizationManager] The text of two does not fit its arguments"));
}

TEST_F(LocalizationManagerTest, TermTablesFlattenObjectsSkipNullsAndLetLaterMembersWin) {
  // Members count in the order written. The object a supplies a.b again and replaces "first", and
  // the second x replaces "one".
  FrenchAndEnglish(R"({
    "a.b": "first",
    "a": {"b": "second", "c": 5, "d": null},
    "gone": null,
    "x": "one", "x": "two",
    "list": [1, 2]
  })");
  DeviceLanguage("fr");
  EXPECT_EQ(LocalizationManager::Localize("a.b"), "second");
  EXPECT_EQ(LocalizationManager::Localize("a.c"), "");  // not a text: no text
  // A null inside an object still leaves a term, unlike the null at the top level, which leaves
  // none.
  EXPECT_TRUE(LocalizationManager::HasTerm("a.d"));
  EXPECT_FALSE(LocalizationManager::HasTerm("gone"));
  EXPECT_EQ(LocalizationManager::Localize("x"), "two");
  EXPECT_FALSE(LocalizationManager::HasTerm("list"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The term list of LocalisationTextResources/fr"));
}

TEST_F(LocalizationManagerTest, TheDeviceChoosesAmongTheKeysElseTheFirstDefaultLanguage) {
  // Both fr and en are marked default, and de comes before them without being one, so taking the
  // first entry or the last default would give a wrong answer for ja.
  Put("SupportedLanguages", R"({"_comments": "ignored", "languages": [
    {"key": "de", "label": "Deutsch"},
    {"key": "fr", "isDefault": true},
    {"key": "en", "isDefault": true},
    {"key": "ar"}]})");
  // Each table gives its own key as the text of hello, so the text shows which table was loaded.
  for (const char* key : {"de", "fr", "en", "ar"})
    Put(std::string("LocalisationTextResources/") + key, std::string(R"({"hello": ")") + key + "\"}");

  const std::pair<const char*, const char*> cases[] = {
      {"ja", "fr"},     // no match: the first default, though a later one is default too
      {"de", "de"},     // an exact key wins over a default that comes first
      {"en-GB", "en"},  // the device matches on the language
      {"ar", "ar"},
  };
  for (const auto& [device, expected] : cases) {
    Engine::Application run;  // a new run: the language is chosen once per run
    DeviceLanguage(device);
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), expected) << device;
    EXPECT_EQ(LocalizationManager::Localize("hello"), expected);
    if (std::string(expected) == "ar") {
      EXPECT_EQ(LocalizationManager::CurrentCulture().Name(), "ar-MA");
    }
  }
}

TEST_F(LocalizationManagerTest, WithoutAMatchOrADefaultTheFirstLanguageIsTakenAndReported) {
  Put("SupportedLanguages", R"({"languages": [{"key": "xx-nowhere"}, {"key": "fr"}]})");
  Put("LocalisationTextResources/xx-nowhere", R"({"hello": "?"})");
  // ja matches neither key and no entry is marked default, so the first entry is used although no
  // culture goes by its name.
  DeviceLanguage("ja");
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "xx-nowhere");
  // The invariant culture stands in for the unknown one, and the terms of the language still load.
  EXPECT_TRUE(LocalizationManager::CurrentCulture().IsInvariant());
  EXPECT_EQ(LocalizationManager::Localize("hello"), "?");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[LocalizationManager] No supported language matches ja"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[LocalizationManager] The language xx-nowhere names no culture"));
}

TEST_F(LocalizationManagerTest, TheLanguageStaysForTheRun) {
  FrenchAndEnglish(R"({"hello": "bonjour"})", R"({"hello": "hello"})");
  DeviceLanguage("en");
  // This first lookup fixes English for the run; the later change of device has no effect.
  EXPECT_EQ(LocalizationManager::Localize("hello"), "hello");
  DeviceLanguage("fr");
  EXPECT_EQ(LocalizationManager::Localize("hello"), "hello");
  EXPECT_EQ(LocalizationManager::CurrentLanguage().label, "English");
}

TEST_F(LocalizationManagerTest, ShippedTablesHaveEveryTermTheConfigurationNamesInBothLanguages) {
  UseShippedContent();
  const Velmo::Sparvo::MainConfig& main = Velmo::Sparvo::Facade::mainConfig();
  const Velmo::Sparvo::InfoConfig& info = Velmo::Sparvo::Facade::infoConfig();
  const Velmo::Sparvo::ContactConfig& contact = Velmo::Sparvo::Facade::contactConfig();
  std::vector<std::string> keys = {
      main.GreetingMessage, main.CompleteMessage, main.SparvoSymbolismMessage, main.EmptyCreationMessage,
      main.TutoWelcomeMessage, main.TutoGreatMessage, main.TutoDiscoverMessage, main.gemSingleCollectedMessage,
      main.gemMultipleCollectedMessage, main.registrationViewTitle, main.registrationPasswordPlaceholderText,
      main.registrationEmailPlaceholderText, main.registrationButtonText, main.loginViewTitle,
      main.loginPasswordPlaceholderText, main.loginEmailPlaceholderText, main.loginButtonText,
      info.unlockedPrevious(), info.unlockedTomorrow(), info.unlockedWithGem(), contact.formTitleLocKey(),
      contact.emailTipsLocKey(), contact.emailPlaceholderLocKey(), contact.textPlaceholderLocKey(), "date.wd",
      "date.wdm", "date.dmy"};
  // Four dialogs with four texts each add 16 keys.
  for (const auto* data : {&main.deleteConfirmationData, &main.restartConfirmationData,
                           &main.deleteAccountConfirmationData, &main.resetPasswordConfirmationData})
    keys.insert(keys.end(), {data->titleText, data->subtitleText, data->cancelButtonText, data->validateButtonText});
  for (const char* day : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
    keys.push_back(std::string("date.d.") + day);

  // A missing term fails its own check without stopping the loop, so one run of the test lists the
  // gaps together with their language.
  for (const char* device : {"zh-CN", "en-US"}) {
    Engine::Application run;
    DeviceLanguage(device);
    for (const std::string& key : keys)
      EXPECT_TRUE(LocalizationManager::HasTerm(key)) << key << " in " << LocalizationManager::CurrentLanguageCode();
  }
}

TEST_F(LocalizationManagerTest, ShippedLanguagesPutSimplifiedChineseFirst) {
  UseShippedContent();
  // zh-TW matches zh-CN by language alone. fr-FR finds no language of its own and ends at zh-CN
  // too, as the fallback.
  const std::pair<const char*, const char*> cases[] = {
      {"zh-CN", "zh-CN"}, {"zh-TW", "zh-CN"}, {"en-US", "en"}, {"fr-FR", "zh-CN"}};
  for (const auto& [device, expected] : cases) {
    Engine::Application run;
    DeviceLanguage(device);
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), expected) << device;
  }
  Engine::Application run;
  DeviceLanguage("zh-CN");
  EXPECT_EQ(LocalizationManager::CurrentLanguage().assetBundle, "fonts_zh");
  EXPECT_EQ(LocalizationManager::CurrentCulture().Name(), "zh-CN");
  EXPECT_EQ(LocalizationManager::Localize("collected.multiple.gems", 12), "你收集到了 12 颗宝石！");
  // Zero has a text of its own without a number, while 1 and 8 share the same wording around the
  // count.
  EXPECT_EQ(LocalizationManager::Localize("gems.count", 0), "还没有宝石");
  EXPECT_EQ(LocalizationManager::Localize("gems.count", 1), "1 颗宝石");
  EXPECT_EQ(LocalizationManager::Localize("gems.count", 8), "8 颗宝石");
  EXPECT_EQ(LocalizationManager::Localize("confirmation.restart.validate"), "重新开始");
}

TEST_F(LocalizationManagerTest, ShippedEnglishPlurals) {
  UseShippedContent();
  DeviceLanguage("en");
  EXPECT_EQ(LocalizationManager::Localize("gems.count", 0), "No gems yet");
  EXPECT_EQ(LocalizationManager::Localize("gems.count", 1), "1 gem");
  // The count 6 is in the few range and 25 in the many range, and both have to read "gems".
  EXPECT_EQ(LocalizationManager::Localize("gems.count", 6), "6 gems");
  EXPECT_EQ(LocalizationManager::Localize("gems.count", 25), "25 gems");
  EXPECT_EQ(LocalizationManager::Localize("days.left", 1), "1 day left");
  EXPECT_EQ(LocalizationManager::Localize("collected.multiple.gems", 3), "You collected 3 gems!");
}

}  // namespace
