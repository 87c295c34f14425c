// The strings table: which language shows, the English fallback, the table's own faults, and the
// shipped table checked for texts missing per language.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Locale.h"
#include "game/data/ContentLoader.h"
#include "game/data/Strings.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/framework/LocalizedText.h"

namespace fs = std::filesystem;

namespace {
fs::path WriteTable(const std::string& name, const std::string& text) {
  fs::path p = fs::temp_directory_path() /
               (name + "-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
  // The stream is a temporary, destroyed at the end of this statement, so the text is written out
  // and the file closed before a caller reads the path. A second call with the same name in one
  // test overwrites the first file.
  std::ofstream(p) << text;
  return p;
}
// The tests below rely on the gaps: result.retry has no Russian text, and odd has a stray brace in
// German and two places in Russian where English has one.
const char* kSmall = R"({"languages": ["en", "de", "ru"],
  "strings": {"hud.fight": {"en": "FIGHT!", "de": "KAMPF!", "ru": "В БОЙ!"}, "result.retry": {"en": "Retry", "de": "Nochmal"},
              "hud.level": {"en": "Level {}", "de": "Level {}", "ru": "Уровень {}"}, "odd": {"en": "Gold {}", "de": "Gold {", "ru": "{} {}"}}})";
}  // namespace

// LC_ALL and LC_MESSAGES each win over LANG, and the part before the underscore or dot is kept:
// pt_BR with en_US gives pt. The C and POSIX locales name no language and give English.
TEST(Strings, LocaleVariablesPickTheLanguage) {
  struct Case {
    const char *all, *messages, *lang, *want;
  } cases[] = {{"", "", "de_DE.UTF-8", "de"}, {"ru_RU.UTF-8", "", "de_DE.UTF-8", "ru"}, {"", "pt_BR", "en_US", "pt"},
               {"", "", "C.UTF-8", "en"},      {"", "", "POSIX", "en"},                {"", "", "", "en"},
               {"", "", "fr", "fr"}};
  for (const Case& c : cases) EXPECT_EQ(engine::LanguageOfLocale(c.all, c.messages, c.lang), c.want) << c.lang;
}

TEST(Strings, StoredChoiceThenSystemThenEnglishAndMissingTextsFallBackOnce) {
  engine::Engine e;
  auto table = std::make_shared<StringTable>();
  std::string error;
  ASSERT_TRUE(game::LoadStringTable(WriteTable("strings", kSmall), *table, &error)) << error;
  e.Assets().Add(table);
  setenv("LANG", "ru_RU.UTF-8", 1);
  // Both win over LANG, so a value set on the host would hide the Russian one just set.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  Strings::ChooseLanguage(e);
  EXPECT_EQ(Strings::Language(), "ru");
  EXPECT_EQ(Strings::Text("hud.fight"), "В БОЙ!");
  engine::LogCapture log;
  EXPECT_EQ(Strings::Text("result.retry"), "Retry");
  EXPECT_EQ(Strings::Text("result.retry"), "Retry");
  EXPECT_EQ(log.Count("String 'result.retry' has no ru text: English shown"), 1u);
  EXPECT_EQ(Strings::Text("no.such.key"), "no.such.key");

  EXPECT_FALSE(Strings::SetLanguage("xx"));
  ASSERT_TRUE(Strings::SetLanguage("de"));
  EXPECT_EQ(e.Store().GetString(Strings::kLanguageKey), "de");
  setenv("LANG", "ru_RU.UTF-8", 1);
  Strings::ChooseLanguage(e);  // the player's choice wins over the system's
  EXPECT_EQ(Strings::Text("result.retry"), "Nochmal");
  e.Store().SetString(Strings::kLanguageKey, "");
  // ja is not in the table, so the choice ends at English.
  setenv("LANG", "ja_JP.UTF-8", 1);
  Strings::ChooseLanguage(e);
  EXPECT_EQ(Strings::Language(), "en");
  unsetenv("LANG");
}

// Each table breaks one rule and must be refused with a message that tells which, such as
// strings.a.de for a text in an undeclared language. The search is for a part of the message, so
// other words may stand around it.
TEST(Strings, FaultsOfTheTableAreOneLine) {
  struct Case {
    const char *text, *why;
  } cases[] = {{"[]", "not a JSON object"},
               {R"({"languages": ["de", "en"], "strings": {}})", "English (\"en\") comes first"},
               {R"({"languages": ["en"], "strings": {"a": {"de": "x"}}})", "strings.a.de: not one of the languages"},
               {R"({"languages": ["en", "de"], "strings": {"a": {"de": "x"}}})", "strings.a: the English text is missing"},
               {R"({"languages": ["en"], "strings": {"a": {"en": 3}}})", "strings.a.en: expected a text"}};
  for (const Case& c : cases) {
    StringTable t;
    std::string error;
    EXPECT_FALSE(game::LoadStringTable(WriteTable("bad", c.text), t, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

// The shipped table: every text in every language.
TEST(Strings, ShippedTableHasEveryTextInEveryLanguage) {
  StringTable t;
  std::string error;
  ASSERT_TRUE(game::LoadStringTable(fs::path(MB_CONTENT_DIR) / game::kStringsFile, t, &error)) << error;
  EXPECT_EQ(t.languages, (std::vector<std::string>{"en", "de", "fr", "es", "pt", "ru"}));
  for (const auto& lang : t.languages) {
    // The keys are gathered into one string, so a failure lists every gap of a language at once,
    // not just the first.
    std::string missing;
    for (const auto& key : t.MissingIn(lang)) missing += " " + key;
    EXPECT_TRUE(missing.empty()) << lang << " lacks:" << missing;
    std::string odd;
    for (const auto& key : t.PlacesDifferIn(lang)) odd += " " + key;
    EXPECT_TRUE(odd.empty()) << lang << ": not as many \"{}\" as in English:" << odd;
  }
}

// A switch of language rewrites every keyed label at once, hidden ones and filled ones too; a
// label the game wrote itself is left; a translation with a stray brace shows its words.
TEST(Strings, SwitchRewritesEveryKeyedLabelAtOnce) {
  engine::Engine e;
  e.Scenes().SetActiveScene(e.Scenes().CreateScene("Level"));
  auto table = std::make_shared<StringTable>();
  std::string error;
  ASSERT_TRUE(game::LoadStringTable(WriteTable("strings", kSmall), *table, &error)) << error;
  e.Assets().Add(table);
  // A stored choice comes before the system's language, so LANG on the host has no effect here.
  e.Store().SetString(Strings::kLanguageKey, "en");
  Strings::ChooseLanguage(e);
  auto label = [&](const char* name) { return e.CreateObject(name)->AddComponent<engine::ui::Text>(); };
  engine::ui::Text* fight = Localization::Localize(label("fight"), "hud.fight");
  // The argument 12 has to be kept with the label: the switch below fills it into the Russian text
  // again.
  engine::ui::Text* level = Localization::Localize(label("level"), "hud.level", {"12"});
  engine::ui::Text* hidden = Localization::Localize(label("hidden"), "result.retry");
  hidden->GetSceneObject().SetActive(false);
  // SetPlain ends the tie to hud.fight, so the switches of language leave 1.2K in place.
  engine::ui::Text* plain = Localization::SetPlain(Localization::Localize(label("plain"), "hud.fight"), "1.2K");
  engine::ui::Text* odd = Localization::Localize(label("odd"), "odd", {"5"});
  EXPECT_EQ(level->text, "Level 12");
  EXPECT_TRUE(fight->bestFit) << "a keyed label shrinks where a language runs long";
  // The largest size allowed is the label's own font size, so best fit can shrink a long text but
  // not enlarge a short one.
  EXPECT_EQ(fight->bestFitMaxSize, fight->fontSize);

  ASSERT_TRUE(Strings::SetLanguage("ru"));
  EXPECT_EQ(fight->text, "В БОЙ!");
  EXPECT_EQ(level->text, "Уровень 12");
  EXPECT_EQ(hidden->text, "Retry");  // no Russian: English
  EXPECT_EQ(plain->text, "1.2K");
  EXPECT_EQ(odd->text, "{} {}");  // more places than arguments: shown unfilled
  ASSERT_TRUE(Strings::SetLanguage("de"));
  EXPECT_EQ(hidden->text, "Nochmal");
  EXPECT_EQ(odd->text, "Gold {");
  // TextIn looks a text up without switching: German is current here, yet Russian is returned,
  // with the same fall back to English when there is none.
  EXPECT_EQ(Strings::TextIn("hud.fight", "ru"), "В БОЙ!");
  EXPECT_EQ(Strings::TextIn("result.retry", "ru"), "Retry");
}
