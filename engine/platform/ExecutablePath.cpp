#include "engine/platform/ExecutablePath.h"

#include <SDL.h>

namespace engine {

std::filesystem::path ExecutableDir() {
  // SDL asks the system (/proc/self/exe on Linux), which follows symlinks to the real file.
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path dir(base);  // ends in a separator
    SDL_free(base);
    return dir.parent_path();
  }
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace engine
