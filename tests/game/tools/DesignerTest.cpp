/*
 * Drives the level designer's tools through the real main and bonus scenes, with script commands
 * for keys, clicks and pointer presses, and checks what reaches the screen, the level list in
 * memory and the file on disk. These are separate stages: an edit changes the enemy board, a save
 * copies the board into the list, and a write puts the list into levels.json. Tests that write
 * work on a private copy of the content, and load it into a second engine to prove that the result
 * can be read back.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIBuilder.h"
#include "game/data/BoardPositioning.h"
#include "game/data/GameDatabase.h"
#include "game/data/PlayerSave.h"
#include "game/merge/MergeChamp.h"
#include "game/gameplay/GPMergeDraw.h"
#include "game/merge/MergeDraw.h"
#include "engine/ui/Toggle.h"
#include "game/tools/DesignTools.h"
#include "game/tools/Designer.h"
#include "game/tools/LevelListFile.h"
#include "game/tools/MapMakerTool.h"
#include "game/tools/UINumberSelect.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

namespace fs = std::filesystem;

// Takes the whole file unformatted, whitespace included, so two results can be compared character
// by character. A file that cannot be opened gives an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A private copy of the shipped content, removed afterwards.
struct ContentCopy {
  fs::path dir;
  // The tag and the process id keep copies of different tests and of parallel runs apart. The
  // directory is cleared first because fs::copy without an overwrite option fails on files that
  // already exist.
  explicit ContentCopy(const std::string& tag) {
    dir = fs::path(testing::TempDir()) / ("designer_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(MB_CONTENT_DIR, dir, fs::copy_options::recursive);
  }
  ~ContentCopy() { fs::remove_all(dir); }
};

TEST(UINumberSelect, WrapsAndShowsOneBased) {
  engine::Engine e;
  auto* canvas = engine::ui::UIBuilder::CreateCanvas(e, "Canvas");
  auto* field = engine::ui::UIBuilder::CreateInputField(e, "Field", &canvas->GetTransform());
  auto* s = canvas->GetSceneObject().AddComponent<UINumberSelect>();
  s->inputField = field;
  s->maxIndex = 5;
  std::vector<int32_t> selected;
  s->onSelectNumber.Add([&](int32_t x) { selected.push_back(x); });
  // With maxIndex 5 the indices are 0 to 4: one step down from 0 wraps to 4, shown as 5, and one
  // step up returns to 0. A change of 7 from there lands on 2, as 7 - 5.
  s->DecNumber();
  EXPECT_EQ(s->Current(), 4);
  EXPECT_EQ(field->GetText(), "5");
  s->IncNumber();
  EXPECT_EQ(s->Current(), 0);
  EXPECT_EQ(field->GetText(), "1");
  s->ChangeNumber(7);
  EXPECT_EQ(s->Current(), 2);
  EXPECT_TRUE(selected.empty());  // only OnSelect raises the event
  s->OnSelect();
  EXPECT_EQ(selected, std::vector<int32_t>{2});
  // Typed values: a number in 1..maxIndex is taken; anything else leaves the value and shows it.
  for (auto [typed, want] : std::vector<std::pair<std::string, int32_t>>{
           {"4", 3}, {"0", 3}, {"6", 3}, {"x", 3}, {"2a", 3}, {"-1", 3}, {"1", 0}}) {
    // The rows build on each other: "4" sets index 3, the refused entries must all leave that 3
    // and put "4" back in the field, and "1" finally moves to index 0.
    field->SetText(typed, false);
    s->InputNumber();
    EXPECT_EQ(s->Current(), want) << typed;
    EXPECT_EQ(field->GetText(), std::to_string(want + 1)) << typed;
  }
  s->maxIndex = 0;  // no wrapping
  s->ChangeNumber(12);
  EXPECT_EQ(s->Current(), 12);
}

TEST(LevelListFile, WritesOnlyValidListsAndKeepsTheOldOne) {
  ContentCopy c("list");
  engine::Engine e;
  std::string error;
  ASSERT_TRUE(game::LoadContent(c.dir, e, &error)) << error;
  const GameDatabase& db = *e.Assets().First<GameDatabase>();
  const fs::path file = c.dir / "levels.json";
  const std::string before = Read(file);

  std::vector<std::string> bad = db.glds;
  // A board is 15 slots of three digits, a family digit and a two-digit level. The 42 characters
  // kept here cover slots 0 to 13, so the last slot asks for level 99. List index 4 is reported as
  // level 5, counted from one.
  bad[4] = BoardPositioning::Empty().substr(0, 42) + "099";  // no such enemy level
  EXPECT_FALSE(levellist::Save(c.dir, bad, db, &error));
  EXPECT_NE(error.find("level 5"), std::string::npos) << error;
  EXPECT_FALSE(levellist::Save(c.dir, {}, db, &error));
  // Both refusals, the bad board and the empty list, must come before anything is written: the
  // file is unchanged and neither a temporary file nor a backup is left behind.
  EXPECT_EQ(Read(file), before);
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  EXPECT_FALSE(fs::exists(file.string() + ".bak"));

  std::vector<std::string> good = db.glds;
  good.push_back(BoardPositioning::Empty());
  ASSERT_TRUE(levellist::Save(c.dir, good, db, &error)) << error;
  // A successful save keeps the previous text as the backup and leaves no temporary file; loading
  // the directory again proves that the new list passes the content loader too.
  EXPECT_EQ(Read(file.string() + ".bak"), before);
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  engine::Engine again;
  ASSERT_TRUE(game::LoadContent(c.dir, again, &error)) << error;
  EXPECT_EQ(again.Assets().First<GameDatabase>()->glds, good);
}

class MapMakerTest : public ::testing::Test {
 protected:
  // Declared before the harness, so the copy is made first and removed last, after the engine that
  // uses it is gone.
  ContentCopy content{"tool"};
  MainSceneHarness h;
  MapMakerTool* tool = nullptr;
  std::vector<std::string>* glds = nullptr;

  void SetUp() override {
    // The designer is enabled before the scene is loaded, and the tool is then looked up in that
    // scene.
    designer::Enable(h.e, content.dir);
    designer::AddScriptCommands(*h.runner, h.e);
    ASSERT_EQ(h.Run("scene Main\nframes 5"), "");
    tool = h.e.FindFirst<MapMakerTool>();
    ASSERT_TRUE(tool);
    // Points at the database's own list, so tests can change levels behind the tool's back and see
    // its saves at once.
    glds = &h.e.Assets().First<GameDatabase>()->glds;
  }
  // Reads the board on screen, which differs from the list entry until the level is saved.
  std::string Enemy() const { return tool->enemyBoard->SerializePositioning(); }
};

TEST_F(MapMakerTest, SavingAfterAddKeepsTheEditedLevelAndOnlyWriteTouchesTheFile) {
  const std::string file = Read(content.dir / "levels.json");
  const size_t n = glds->size();
  tool->SelectLevel(9);
  EXPECT_EQ(Enemy(), (*glds)[9]);
  tool->ClearAllEnemy();
  tool->SpawnRangeEnemyBoard(0);  // first empty slot in the up order: 2
  tool->SpawnMeleeEnemyBoard(1);  // last empty slot: 12
  tool->SpawnMeleeEnemyBoard(99);  // beyond the family: nothing
  // Slot 2 holds "101", ranged level 1 from index 0, and slot 12 holds "002", melee level 2 from
  // index 1; 9 + 27 + 9 characters make the full 45.
  const std::string edited = "000000101" + std::string(27, '0') + "002000000";
  EXPECT_EQ(Enemy(), edited);
  // Adding a level must not move the selection: the save that follows still goes to index 9, and
  // the new last level stays empty.
  ASSERT_EQ(h.Run("key a\nkey s"), "");
  ASSERT_EQ(glds->size(), n + 1);
  EXPECT_EQ((*glds)[9], edited);
  EXPECT_EQ(glds->back(), BoardPositioning::Empty());
  EXPECT_EQ(tool->levelSelect->maxIndex, static_cast<int32_t>(n + 1));
  EXPECT_EQ(Read(content.dir / "levels.json"), file);  // kept in memory only

  ASSERT_EQ(h.Run("secondary 5 5\ndump"), "");  // nowhere near the board: nothing removed
  EXPECT_EQ(Enemy(), edited);
  // The dump gives the screen position of slot 12, so the press below hits the champion wherever
  // the layout puts it.
  const nlohmann::json at = h.Dumps().back()["slots"]["enemy"][12];
  ASSERT_TRUE(at.is_array());
  // Removes the melee champion, saves the board to the list and then writes the file. This is the
  // first write, so the backup must equal the shipped text.
  ASSERT_EQ(h.Run(fmt::format("secondary {} {}\nkey s\nkey w", at[0].get<float>(), at[1].get<float>())), "");
  EXPECT_EQ((*glds)[9], "000000101" + std::string(36, '0'));
  EXPECT_EQ(Read(content.dir / "levels.json.bak"), file);
  engine::Engine again;
  std::string error;
  ASSERT_TRUE(game::LoadContent(content.dir, again, &error)) << error;
  EXPECT_EQ(again.Assets().First<GameDatabase>()->glds, *glds);
}

// Opened on a later level, the picker starts there and a save writes that level, saying so.
TEST(MapMaker, StartsAtTheShownLevelAndASaveNamesIt) {
  ContentCopy content("shown");
  MainSceneHarness h;
  designer::Enable(h.e, content.dir);
  PlayerSave::SetCurrentGameLevel(12);
  ASSERT_EQ(h.Run("scene Main\nframes 5"), "");
  auto* tool = h.e.FindFirst<MapMakerTool>();
  ASSERT_TRUE(tool && tool->levelSelect && tool->levelSelect->inputField);
  auto& glds = h.e.Assets().First<GameDatabase>()->glds;
  // A copy, not a reference, since the save changes the list itself and level 0 is compared with
  // its old value.
  const std::vector<std::string> before = glds;
  EXPECT_EQ(tool->currentLevel, 12);
  EXPECT_EQ(tool->levelSelect->inputField->GetText(), "13");
  std::vector<std::string> lines;
  const int sink = engine::Log::AddSink([&](const engine::LogEntry& l) { lines.push_back(l.text); });
  tool->ClearAllEnemy();
  ASSERT_EQ(h.Run("key s"), "");
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(glds[12], BoardPositioning::Empty());
  EXPECT_EQ(glds[0], before[0]);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Saved level 13"), lines.end());
  EXPECT_EQ(tool->statusText->text, "Saved level 13");
  // Past the end of the list the scene shows the last level, and so does the picker.
  PlayerSave::SetCurrentGameLevel(100000);
  ASSERT_EQ(h.Run("scene Main\nframes 5"), "");
  // The scene was loaded anew, so the tool has to be looked up again; the list belongs to the
  // database and its reference stays good.
  tool = h.e.FindFirst<MapMakerTool>();
  ASSERT_TRUE(tool);
  EXPECT_EQ(tool->currentLevel, static_cast<int32_t>(glds.size()) - 1);
}

TEST_F(MapMakerTest, CloneCopiesTheTrailingLevelsAtMostOnce) {
  glds->resize(3);
  (*glds)[0][0] = '1';
  // With three levels and a count of 2, indices 1 and 2 are appended as 3 and 4, in the same
  // order.
  tool->cloneNumber = 2;
  tool->CloneLevel();
  ASSERT_EQ(glds->size(), 5u);
  EXPECT_EQ((*glds)[3], (*glds)[1]);
  EXPECT_EQ((*glds)[4], (*glds)[2]);
  glds->resize(2);
  tool->cloneNumber = 10;  // more than the list holds: the whole list once
  tool->CloneLevel();
  ASSERT_EQ(glds->size(), 4u);
  EXPECT_EQ((*glds)[2], (*glds)[0]);
  EXPECT_EQ((*glds)[3], (*glds)[1]);
}

TEST_F(MapMakerTest, ReportsGoToTheLogAndTheToolHidesWhenTheFightStarts) {
  std::vector<std::string> lines;
  (*glds)[0] = "101000002" + std::string(36, '0');
  const int sink = engine::Log::AddSink([&](const engine::LogEntry& l) { lines.push_back(l.text); });
  // The list entry was changed without selecting the level again, so the report reads the list,
  // not the board on screen. "101" counts as 1 ranged and "002" as 2 melee first-level units, 3 in
  // total.
  ASSERT_EQ(h.Run("key e"), "");  // the level being edited: index 0 after a fresh start
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Level 0: 3\nMelee: 2 - Ranger: 1");
  lines.clear();
  tool->LogDuplicate();
  tool->LogDuplicate();
  engine::Log::RemoveSink(sink);
  ASSERT_EQ(lines.size() % 2, 0u);
  // Two runs must log the same lines, so the first half has to equal the second and end with the
  // summary line; anything carried over between runs would break this.
  const size_t half = lines.size() / 2;
  EXPECT_TRUE(lines[half - 1].starts_with("Number of Unique Level "));
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + half),
            std::vector<std::string>(lines.begin() + half, lines.end()));
  ASSERT_EQ(h.Run("click startBtn"), "");
  EXPECT_FALSE(tool->GetSceneObject().ActiveInHierarchy());
}

}  // namespace

namespace {

TEST(DrawModeTool, TheLineChoiceReachesTheBoardAndOutlivesAReload) {
  ContentCopy content("draw");
  MainSceneHarness h;
  designer::Enable(h.e, content.dir);
  ASSERT_EQ(h.Run("scene Bonus\nframes 5"), "");
  auto* tool = h.e.FindFirst<DrawModeTool>();
  ASSERT_TRUE(tool && tool->gp && tool->drawLineToggle);
  EXPECT_TRUE(tool->gp->DrawBoard()->isDrawLine);  // on at start, applied a frame after the first
  // No frame is run between the toggle and the check, so the change has to reach the board at
  // once.
  tool->drawLineToggle->SetIsOn(false);
  EXPECT_FALSE(tool->gp->DrawBoard()->isDrawLine);
  ASSERT_EQ(h.Run("scene Bonus\nframes 5"), "");
  // Loading the scene again makes a new tool and a new board, so an off state here shows that the
  // choice is kept outside both.
  tool = h.e.FindFirst<DrawModeTool>();
  ASSERT_TRUE(tool);
  EXPECT_FALSE(tool->drawLineToggle->IsOn());
  EXPECT_FALSE(tool->gp->DrawBoard()->isDrawLine);
}

}  // namespace
