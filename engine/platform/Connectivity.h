#pragma once
// Whether the device has a network: read from the system (an interface other than loopback that is
// up and has an address; no traffic is sent), unless overridden by tests or the command line
// (--offline).
#include <optional>

namespace engine {

// What kind of network the device reports.
enum class NetworkReachability {
  NotReachable = 0,
  ViaCarrierDataNetwork = 1,  // mobile data; never reported on a desktop
  ViaLocalAreaNetwork = 2,    // any wired or wireless local network
};

class Connectivity {
 public:
  static bool IsConnected() { return Reachability() != NetworkReachability::NotReachable; }
  static NetworkReachability Reachability();
  // Forces the current engine's reading (true online, false offline); nullopt reads the system
  // again. Set with no engine, it is the thread's, which an engine takes when it first asks.
  static void SetOverride(std::optional<bool> connected);
  static std::optional<bool> Override();
  // The system's own reading, ignoring any override.
  static bool SystemConnected();
};

}  // namespace engine
