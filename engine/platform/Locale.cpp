/*
 * Picks a language code by taking the first locale value that is not empty and reading its leading
 * letters; SystemLanguage feeds it the environment, passing an unset variable as empty.
 */
#include "engine/platform/Locale.h"

#include <cctype>
#include <cstdlib>

namespace engine {

std::string LanguageOfLocale(const std::string& lcAll, const std::string& lcMessages, const std::string& lang) {
  const std::string& v = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
  if (v.size() < 2 || v == "C" || v.rfind("C.", 0) == 0 || v == "POSIX") return "en";
  std::string code;
  for (char c : v) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += char(std::tolower(static_cast<unsigned char>(c)));
  }
  // "de_DE.UTF-8" stops at the underscore and gives "de"; a run of one or four letters gives "en".
  return code.size() == 2 || code.size() == 3 ? code : "en";
}

std::string SystemLanguage() {
  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  return LanguageOfLocale(env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}

}  // namespace engine
