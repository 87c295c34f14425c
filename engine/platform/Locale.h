#pragma once
// The language the system asks for, from the POSIX locale variables.
#include <string>

namespace engine {

// Two lower-case letters ("de" for de_DE.UTF-8) from LC_ALL, else LC_MESSAGES, else LANG, the
// first that is set and not empty; "en" for the C and POSIX locales or nothing set.
std::string SystemLanguage();
// The same from given values (empty for unset), for tests and tools.
std::string LanguageOfLocale(const std::string& lcAll, const std::string& lcMessages, const std::string& lang);

}  // namespace engine
