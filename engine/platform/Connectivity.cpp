#include "engine/platform/Connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {
// -1: no override, 0 offline, 1 online. The thread's, for what runs with no engine; an engine
// takes its thread's value when it first asks (the command line may set it before the engine).
int& Detached() {
  thread_local int detached = -1;
  return detached;
}
struct OverrideSlot final : EngineSystem {
  int value = Detached();
};
int& Current() {
  if (Engine* e = Engine::CurrentOrNull()) return e->System<OverrideSlot>().value;
  return Detached();
}
}  // namespace

NetworkReachability Connectivity::Reachability() {
  int o = Current();
  bool connected = o >= 0 ? o == 1 : SystemConnected();
  return connected ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Connectivity::SetOverride(std::optional<bool> connected) { Current() = connected ? (*connected ? 1 : 0) : -1; }

std::optional<bool> Connectivity::Override() {
  int o = Current();
  if (o < 0) return std::nullopt;
  return o == 1;
}

bool Connectivity::SystemConnected() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    if (!i->ifa_addr) continue;
    int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = i->ifa_flags;
    found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace engine
