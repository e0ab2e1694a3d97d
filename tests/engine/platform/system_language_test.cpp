/*
 * Checks how the system language is found, first the mapping from locale names to English language
 * names and then the choice of the locale to map. The second part changes the environment of the
 * process, so LocaleEnv clears the variables beforehand and restores them at the end.
 */
#include "engine/platform/system_language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

TEST(SystemLanguageTest, LocaleNamesMapToEnglishLanguageNames) {
  // Encoding, modifier and letter case do not matter, and "-" works like "_". For Chinese the
  // region picks the script, but a script given by name wins: zh-Hant-CN is traditional despite
  // CN. An empty name means English, while "_DE" lacks a language and is unknown.
  struct Case {
    const char* locale;
    const char* name;
  } cases[] = {
      {"de_DE.UTF-8", "German"},       {"ru", "Russian"},
      {"fr_CA", "French"},             {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},  {"zh_Hans", "ChineseSimplified"},
      {"zh", "ChineseSimplified"},     {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"}, {"zh-Hant-CN", "ChineseTraditional"},
      {"ja_JP", "Japanese"},           {"ko_KR.eucKR", "Korean"},
      {"es_MX", "Spanish"},            {"tr_TR", "Turkish"},
      {"ar_EG", "Arabic"},             {"pt-BR", "Portuguese"},
      {"it_IT@euro", "Italian"},       {"nl_BE", "Dutch"},
      {"EN_gb", "English"},            {"C", "English"},
      {"C.UTF-8", "English"},          {"POSIX", "English"},
      {"", "English"},                 {"nb_NO", "Norwegian"},
      {"sr@latin", "SerboCroatian"},   {"uk_UA", "Ukrainian"},
      {"xx_YY", "Unknown"},            {"_DE", "Unknown"},
      {"Klingon", "Unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(dw::LanguageNameFromLocale(c.locale), c.name) << c.locale;
}

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnv {
 public:
  LocaleEnv() {
    for (int i = 0; i < 3; ++i) {
      const char* v = getenv(kVars[i]);
      // Copied before unsetenv, which may invalidate the pointer. An empty optional means the
      // variable was unset, which differs from set but empty.
      if (v) saved_[i] = v;
      unsetenv(kVars[i]);
    }
  }
  ~LocaleEnv() {
    for (int i = 0; i < 3; ++i) {
      if (saved_[i])
        setenv(kVars[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kVars[i]);
    }
    dw::SetSystemLanguageOverride("");
  }
  static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::optional<std::string> saved_[3];
};

TEST(SystemLanguageTest, FirstSetVariableWinsAndOverrideBeatsThemAll) {
  LocaleEnv env;
  EXPECT_EQ(dw::SystemLanguageName(), "English");  // none set
  // Variables are set from weakest to strongest, so each new one has to beat those before it.
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(dw::SystemLanguageName(), "French");
  setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  EXPECT_EQ(dw::SystemLanguageName(), "Japanese");
  setenv("LC_ALL", "", 1);  // empty counts as unset
  EXPECT_EQ(dw::SystemLanguageName(), "Japanese");
  setenv("LC_ALL", "ko_KR", 1);
  EXPECT_EQ(dw::SystemLanguageName(), "Korean");

  // The override takes a language name as well as a locale name, and an empty string removes it,
  // so LC_ALL decides again.
  dw::SetSystemLanguageOverride("Turkish");
  EXPECT_EQ(dw::SystemLanguageName(), "Turkish");
  dw::SetSystemLanguageOverride("zh_TW");
  EXPECT_EQ(dw::SystemLanguageName(), "ChineseTraditional");
  dw::SetSystemLanguageOverride("");
  EXPECT_EQ(dw::SystemLanguageName(), "Korean");
}

}  // namespace
