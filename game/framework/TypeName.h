#pragma once
// Dotted, namespace-qualified type names ("Velmora.Singleton", "GPExecutor") for log lines and
// the names of objects made on demand.
#include <string>
#include <typeinfo>

namespace Velmora {

// The dotted name of a type from its run-time type information.
std::string QualifiedTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return QualifiedTypeName(typeid(T));
}

}  // namespace Velmora
