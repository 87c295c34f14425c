#include "engine/platform/Connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace engine {
namespace {
// -1: no override, 0 offline, 1 online. Atomic: read from timers on the main thread, set at start-up.
std::atomic<int> gOverride{-1};
}  // namespace

NetworkReachability Connectivity::Reachability() {
  int o = gOverride.load();
  bool connected = o >= 0 ? o == 1 : SystemConnected();
  return connected ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Connectivity::SetOverride(std::optional<bool> connected) { gOverride = connected ? (*connected ? 1 : 0) : -1; }

std::optional<bool> Connectivity::Override() {
  int o = gOverride.load();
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
