#include "game/framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Velmora {

std::string QualifiedTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // C++ scopes print with "::"; the game's names use dots.
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  // Types local to one file print without the compiler's placeholder for their scope.
  const std::string anon = "(anonymous namespace).";
  for (size_t at; (at = out.find(anon)) != std::string::npos;) out.erase(at, anon.size());
  return out;
}

}  // namespace Velmora
