/*
 * Draws the desktop icon once at full size and writes it as a PNG for each requested size. The
 * action loads the content, registers the board templates, asks MasterPicture for the picture and
 * scales it down per size. MasterPicture tries to render a unit through a hidden window and
 * otherwise falls back to a drawn badge, so a failed rendering does not end the run, while a
 * failed load or save ends it with 1.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/tools/ToolCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Image.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "engine/ui/SpriteFactory.h"
#include "game/art/ToonPalette.h"
#include "game/ui/UnitIcons.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameDatabase.h"
#include "game/templates/BoardTemplate.h"

namespace tools {
namespace fs = std::filesystem;

namespace {

struct IconOptions {
  std::string out;
  std::string content;
  std::vector<int> sizes;
};

constexpr int kMaster = 512;  // pixels; every size is scaled down from this one picture

// The player's third-level melee unit on a gold coin, so the blue figure stands out at 16 pixels; the drawn badge
// where no GL context can be had (the build then still gets an icon).
// `window` keeps the GL context until the engine has shut down.
std::shared_ptr<engine::Image> MasterPicture(engine::Engine& engine, std::unique_ptr<engine::Window>& window) {
  std::string error;
  // The final 0 keeps a value already set in the environment. The call must come before the window
  // opens, as SDL reads the variable when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowOptions wo;
  wo.hidden = true;
  window = engine::Window::Open(wo, &error);
  const bool gl = window && window->Attach(engine, &error);
  const GameDatabase* db = GameDatabase::Instance();
  const ChampionOrigin* family = db ? db->GetChampionOrigin(ChampionOrigin::Type::Melee, ChampionOrigin::Team::Player) : nullptr;
  // Picks the third entry, or the last of a shorter tree: with two entries min(2, 1) gives index
  // 1. The empty test comes first because size() - 1 would wrap around at zero.
  const ChampionData* unit = family && !family->upgradeTree.empty()
                                 ? family->upgradeTree[std::min<size_t>(2, family->upgradeTree.size() - 1)]
                                 : nullptr;
  std::shared_ptr<engine::ui::Sprite> figure = gl && unit ? UnitIcons::Rendered(*unit, kMaster) : nullptr;
  if (!figure || !figure->image) {
    std::cerr << "merge-battle-tools icon: no rendered figure (" << (gl ? "the unit cannot be drawn" : error)
              << "); using the drawn badge\n";
    return std::make_shared<engine::Image>(UnitIcons::Badge(ChampionOrigin::Team::Player, 0)->image->Resized(kMaster, kMaster));
  }
  auto disc = engine::ui::SpriteFactory::Circle(kMaster, ToonPalette::kGold, kMaster / 24.f, ToonPalette::kOutline);
  // Copies the disc's image, so the figure is drawn onto a separate picture and not into the
  // sprite's own.
  auto picture = std::make_shared<engine::Image>(*disc->image);
  picture->DrawOver(*figure->image);
  return picture;
}

}  // namespace

ToolAction SetupIcon(CLI::App& sub) {
  auto o = std::make_shared<IconOptions>();
  o->content = game::DefaultContentDir().string();
  sub.add_option("--out", o->out, "Folder of the icon theme's size folders (NxN/apps/merge-battle.png)")->required();
  sub.add_option("--size", o->sizes, "Icon sizes in pixels, one or more")->required()->check(CLI::Range(8, kMaster));
  sub.add_option("--content", o->content, "Content folder (default: " + o->content + ")");
  return [o] {
    engine::Log::SetConsole(false);
    engine::Engine engine;
    std::string error;
    if (!game::LoadContent(o->content, engine, &error)) {
      std::cerr << "merge-battle-tools icon: " << error << "\n";
      return 1;
    }
    RegisterBoardTemplates();
    // Declared after the engine, so it would be destroyed first; hence the explicit Shutdown on
    // both ways out below, while the window still lives.
    std::unique_ptr<engine::Window> window;
    const std::shared_ptr<engine::Image> master = MasterPicture(engine, window);
    for (int size : o->sizes) {
      const fs::path dir = fs::path(o->out) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
      std::error_code ec;
      // The error code goes unread: a folder that could not be made shows up as a failed save just
      // below.
      fs::create_directories(dir, ec);
      if (!master->Resized(size, size).SavePng(dir / "merge-battle.png", &error)) {
        std::cerr << "merge-battle-tools icon: " << error << "\n";
        engine.Shutdown();
        return 1;
      }
    }
    engine.Shutdown();
    return 0;
  };
}

}  // namespace tools
