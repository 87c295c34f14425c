// merge-battle: the game's executable.
#include "engine/app/Application.h"
#include "game/GameApp.h"

// Builds the application, lets the game configure it and returns what Run gives as exit code.
int main(int argc, char** argv) {
  engine::app::Application app("merge-battle", "Merge Battle: buy units, merge them and win the fight");
  game::ConfigureApp(app);
  return app.Run(argc, argv);
}
