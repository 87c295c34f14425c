/*
 * Keeps a table from name to maker and finished sprite, one per engine. Get runs the maker on
 * first use, or draws a disc if there is none, and returns the stored sprite from then on.
 */
#include "game/ui/UIIcons.h"

#include <map>

#include "engine/ui/SpriteFactory.h"
#include "game/framework/EngineOwned.h"

namespace {
struct Entry {
  UIIcons::Maker maker;
  std::shared_ptr<engine::ui::Sprite> made;
};
std::map<std::string, Entry>& Table() { return PerEngine<struct IconTable, std::map<std::string, Entry>>(); }
}  // namespace

// The whole entry is replaced, so a disc or picture already made under this name is dropped and
// the next Get uses the new maker.
void UIIcons::Register(const std::string& name, Maker maker) { Table()[name] = Entry{std::move(maker), nullptr}; }

std::shared_ptr<engine::ui::Sprite> UIIcons::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  Entry& e = Table()[name];
  if (!e.made) {
    if (e.maker) {
      e.made = e.maker();
    } else {
      // A stable colour from the name, bright enough to read on the dark panels.
      const size_t h = std::hash<std::string>{}(name);
      // Each channel takes one byte of the hash, mapped from 0..255 to 0.4..0.9.
      const glm::vec4 c{0.4f + 0.5f * float(h & 0xff) / 255.f, 0.4f + 0.5f * float((h >> 8) & 0xff) / 255.f,
                        0.4f + 0.5f * float((h >> 16) & 0xff) / 255.f, 1};
      e.made = engine::ui::SpriteFactory::Circle(96, c, 6, {1, 1, 1, 1});
    }
  }
  return e.made;
}
