#pragma once
// Loads and validates the game's content (JSON under one folder) into the engine's assets.
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}
class GameDatabase;

namespace game {

// The file the content folder starts from.
inline constexpr const char* kDatabaseFile = "game_database.json";
// The player's texts by language (optional).
inline constexpr const char* kStringsFile = "strings.json";

// Reads DIR/game_database.json and every file it names, checks them and registers the database,
// the families, their levels, the environments and the bonus levels in the engine's asset
// registry (replacing content loaded earlier). On a fault nothing is registered and `error` gets
// one line naming the file, the entry and the field. Call it before the first scene loads.
bool LoadContent(const std::filesystem::path& dir, engine::Engine& engine, std::string* error);

// The content folder that ships with the running executable (see ContentFolder.h).
std::filesystem::path DefaultContentDir();

// Checks one board positioning string against the enemy families of `db` (a whole board of "TLL" triples: a
// type digit 0/1 and a two-digit level of that family, or "000"). `why` gets the fault.
bool CheckLevelString(const std::string& board, const GameDatabase& db, std::string* why);

}  // namespace game
