// merge-battle: the game's executable.
#include "engine/app/Application.h"

int main(int argc, char** argv) {
  engine::app::Application app("merge-battle", "Merge Battle: buy units, merge them and win the fight");
  return app.Run(argc, argv);
}
