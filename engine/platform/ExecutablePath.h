#pragma once
// Where the running program lives, so it can find what ships beside it wherever it was installed
// or unpacked, with no build machine's folder baked in.
#include <filesystem>

namespace engine {

// The folder of the running executable with symlinks resolved; empty when the system does not
// say (the caller then falls back to relative paths).
std::filesystem::path ExecutableDir();

}  // namespace engine
