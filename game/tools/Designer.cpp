/*
 * Builds the in-game design panels in code and exposes them to scripts. Enable stores the content
 * folder and registers two hooks: AddMapMaker puts the level designer on the main scene's HUD, and
 * AddDrawModeTool adds a picker and a neighbour graph to the scene named "Bonus". Both build their
 * number rows with Spinner and hand the finished widgets to a tool component, which does the
 * actual work. AddScriptCommands is separate from Enable; it adds a secondary click and a state
 * dump that looks the tools up at the time of the dump.
 */
#include "game/tools/Designer.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIImage.h"
#include "game/data/GameDatabase.h"
#include "game/framework/EngineOwned.h"
#include "game/gameplay/GPMerge.h"
#include "game/gameplay/GPMergeDraw.h"
#include "game/merge/MergeDraw.h"
#include "game/scenes/MainScene.h"
#include "game/tools/BonusMapTools.h"
#include "game/tools/DesignTools.h"
#include "game/tools/MapMakerTool.h"
#include "game/tools/UINumberSelect.h"

namespace designer {

namespace {

using engine::ui::UIBuilder;
using json = nlohmann::json;

struct DesignerTag {};
// Holds the folder from Enable until AddMapMaker runs, since a scene extension is given only the
// scene parts and has no other way to receive it.
struct DesignerState {
  std::filesystem::path contentDir;
};

constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.16f, 0.82f};
constexpr glm::vec4 kButton{0.25f, 0.32f, 0.5f, 1};
constexpr float kFont = 30;

engine::ui::Button* SmallButton(engine::Engine& e, const std::string& name, engine::Transform* parent,
                                const std::string& label, glm::vec2 pos, glm::vec2 size) {
  auto* b = UIBuilder::CreateButton(e, name, parent, label);
  b->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, pos, size);
  if (auto* img = b->GetComponent<engine::ui::UIImage>()) img->color = kButton;
  if (auto* t = b->GetComponentInChildren<engine::ui::Text>()) t->fontSize = kFont;
  return b;
}

// One spinner row: label, "<", the one-based value, ">", and "Go" to pick it.
UINumberSelect* Spinner(engine::Engine& e, engine::Transform* panel, const std::string& key, const std::string& label,
                        float y, int32_t maxIndex) {
  auto* row = &UIBuilder::CreateRect(e, "designer." + key, panel, {0, y}, {500, 64})->GetSceneObject().GetTransform();
  auto* text = UIBuilder::CreateText(e, "designer." + key + "Label", row, label, kFont);
  text->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {-170, 0}, {160, 60});
  auto* field = UIBuilder::CreateInputField(e, "designer." + key + "Field", row);
  field->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {40, 0}, {110, 58});
  auto* select = row->GetSceneObject().AddComponent<UINumberSelect>();
  select->maxIndex = maxIndex;
  select->inputField = field;
  // The typed text is not passed on; select has the field through inputField, so that must be set.
  // This callback and the three buttons below keep a bare pointer to select, which lives on their
  // parent row: keep them together if the row is rearranged.
  field->onEndEdit.Add([select](const std::string&) { select->InputNumber(); });
  SmallButton(e, "designer." + key + "Prev", row, "<", {-50, 0}, {60, 58})->onClick.Add([select] { select->DecNumber(); });
  SmallButton(e, "designer." + key + "Next", row, ">", {130, 0}, {60, 58})->onClick.Add([select] { select->IncNumber(); });
  SmallButton(e, "designer." + key + "Go", row, "Go", {210, 0}, {80, 58})->onClick.Add([select] { select->OnSelect(); });
  return select;
}

// A family missing from the database counts as 0, so its spinner is still built, only with nothing
// to choose from.
int32_t FamilySize(const GameDatabase& db, ChampionOrigin::Type type, ChampionOrigin::Team team) {
  const ChampionOrigin* f = db.GetChampionOrigin(type, team);
  return f ? static_cast<int32_t>(f->upgradeTree.size()) : 0;
}

void AddMapMaker(MainSceneParts& parts) {
  engine::Engine& e = engine::Engine::Current();
  const GameDatabase* db = GameDatabase::Instance();
  if (!db || !parts.mode || !parts.hudCanvas) return;
  using T = ChampionOrigin::Type;
  using Team = ChampionOrigin::Team;

  auto* panelImg = UIBuilder::CreateImage(e, "designer.panel", parts.hudCanvas, nullptr, kPanel);
  auto* panel = &panelImg->GetSceneObject().GetTransform();
  // Small and to the left, so both boards stay in sight.
  panelImg->GetComponent<engine::ui::RectTransform>()->Place({0, 0.5f}, {215, 40}, {530, 960});
  // Shrinks the 530 x 960 panel to about 413 x 749. Everything placed on it below still uses the
  // unscaled measures.
  panelImg->GetSceneObject().GetTransform().SetLocalScale(glm::vec3(0.78f));
  auto* tool = panelImg->GetSceneObject().AddComponent<MapMakerTool>();
  tool->contentDir = PerEngine<DesignerTag, DesignerState>(e).contentDir;
  tool->playerBoard = parts.mode->playerBoard;
  tool->enemyBoard = parts.mode->enemyBoard;

  // Running height for the rows, counted down from the title: the level spinner lands at 354, the
  // other five go from 282 to -6 in steps of 72, the zoom row at -82 and the first row of buttons
  // at -162. Changing one step shifts everything after it.
  float y = 430;
  auto* title = UIBuilder::CreateText(e, "designer.title", panel, "Level designer", 36);
  title->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, y}, {500, 60});
  y -= 76;
  tool->levelSelect = Spinner(e, panel, "level", "Level", y, static_cast<int32_t>(db->glds.size()));
  tool->themeSelector = Spinner(e, panel, "theme", "World", y -= 72, static_cast<int32_t>(db->environments.size()));
  tool->playerMeleeSelect = Spinner(e, panel, "playerMelee", "My melee", y -= 72, FamilySize(*db, T::Melee, Team::Player));
  tool->playerRangeSelect = Spinner(e, panel, "playerRange", "My ranged", y -= 72, FamilySize(*db, T::Range, Team::Player));
  tool->enemyMeleeSelect = Spinner(e, panel, "enemyMelee", "Foe melee", y -= 72, FamilySize(*db, T::Melee, Team::Enemy));
  tool->enemyRangeSelect = Spinner(e, panel, "enemyRange", "Foe ranged", y -= 72, FamilySize(*db, T::Range, Team::Enemy));

  y -= 76;
  auto* zoomLabel = UIBuilder::CreateText(e, "designer.zoomLabel", panel, "Zoom", kFont);
  zoomLabel->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {-170, y}, {160, 50});
  auto* zoom = UIBuilder::CreateSlider(e, "designer.zoom", panel, -20, -4, -10);
  zoom->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {80, y}, {320, 40});
  tool->zoom = zoom;

  struct Action {
    const char* name;
    const char* label;
    void (*run)(MapMakerTool&);
  };
  // None of the lambdas captures anything, so they convert to plain function pointers and the
  // table can be constexpr. The tool is passed in at the click, so currentLevel is the level shown
  // then, not the one at build time.
  static constexpr Action kActions[] = {
      {"save", "Keep (S)", [](MapMakerTool& t) { t.SaveLevel(); }},
      {"add", "Add (A)", [](MapMakerTool& t) { t.AddNewLevel(); }},
      {"clone", "Clone", [](MapMakerTool& t) { t.CloneLevel(); }},
      {"clearEnemy", "Clear foe", [](MapMakerTool& t) { t.ClearAllEnemy(); }},
      {"clearPlayer", "Clear me", [](MapMakerTool& t) { t.ClearAllAlias(); }},
      {"estimate", "Power (E)", [](MapMakerTool& t) { t.EstimatePowerLevel(t.currentLevel); }},
      {"estimateAll", "Power all", [](MapMakerTool& t) { t.EstimatePowerAllLevel(); }},
      {"duplicates", "Dups", [](MapMakerTool& t) { t.LogDuplicate(); }},
      {"write", "Write (W)", [](MapMakerTool& t) { t.WriteLevels(); }},
  };
  y -= 80;
  for (size_t i = 0; i < std::size(kActions); ++i) {
    const Action& a = kActions[i];
    // Three buttons to a row, with i / 3 a whole-number division: entry 4, "Clear me", gets column
    // 1 and row 1, which is x 0 and y -232. The nine entries fill three rows; a tenth would land
    // on the "No HUD" button at y - 210.
    const glm::vec2 pos{-165.f + 165.f * static_cast<float>(i % 3), y - 70.f * static_cast<float>(i / 3)};
    SmallButton(e, std::string("designer.") + a.name, panel, a.label, pos, {155, 60})
        ->onClick.Add([tool, run = a.run] { run(*tool); });
  }
  tool->hideUIBtn = SmallButton(e, "designer.hideUI", panel, "No HUD", {-165, y - 210}, {155, 60});
  auto* status = UIBuilder::CreateText(e, "designer.status", panel, "", 24);
  status->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {80, y - 210}, {340, 60});
  tool->statusText = status;
}

// Shows the bonus map's neighbour graph (red lines) and its measured longest path beside the
// level's mergeMaxUnit, once the draw board has laid out its slots.
class NeighbourGraphView : public engine::Behaviour {
 public:
  Required<GPMergeDraw> gp;
  Required<engine::ui::Text> label;

  void OnStart() override {
    // The object goes in as a parameter, not as a capture: a coroutine copies its parameters into
    // its own frame, while the lambda itself is a temporary that is gone by the time the routine
    // resumes.
    StartRoutine([](NeighbourGraphView* self) -> engine::Routine {
      co_await engine::NextFrame();
      co_await engine::NextFrame();
      self->Show();
    }(this));
  }

 private:
  void Show() {
    GPMergeDraw* mode = gp.Need(*this, "gp");
    MergeDraw* board = mode ? mode->DrawBoard() : nullptr;
    if (!board) return;
    auto* map = board->GetSceneObject().GetComponent<MapCreator>();
    if (!map) map = board->GetSceneObject().AddComponent<MapCreator>();
    map->neighborDistance = board->neighborDistance;
    map->FetchSpec();
    // FetchSpec does not clear the maximum. A value left from an earlier measurement would both
    // prune this one and show up as its result.
    map->mergeMaxUnit = 0;
    for (int i = 0; i < static_cast<int>(map->childs.size()); ++i) map->LongestPathFrom(i);
    // The pairs are indices into childs and name active slots only, so the references below need
    // no null check. childs must not be fetched again between the two.
    for (auto [a, b] : map->NeighborPairs()) {
      auto* o = engine::CreateObject("designer.neighbour", &GetSceneObject().GetTransform());
      auto* line = o->AddComponent<engine::LineRenderer>();
      const glm::vec3 lift(0, 0.05f, 0);
      line->positions = {map->childs[static_cast<size_t>(a)]->GetTransform().Position() + lift,
                         map->childs[static_cast<size_t>(b)]->GetTransform().Position() + lift};
      line->width = 0.06f;
      line->color = {1, 0.15f, 0.1f, 0.8f};
    }
    // A search cut short at 24 on a board set to 20 reads "Longest path at least 24 - mergeMaxUnit
    // 20".
    if (auto* t = label.Need(*this, "label"))
      t->SetText(fmt::format("Longest path {}{} - mergeMaxUnit {}", map->CutShort() ? "at least " : "",
                             map->mergeMaxUnit, board->mergeMaxUnit));
  }
};

void AddDrawModeTool(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();
  auto* gp = e.FindFirst<GPMergeDraw>();
  if (!gp) return;
  engine::Engine::BuildScope scope(e);  // hooks after every field is set
  auto* root = e.CreateObjectIn(scene, "designer.bonusCanvas");
  root->AddComponent<engine::ui::RectTransform>();
  root->AddComponent<engine::ui::Canvas>()->sortOrder = 40;
  auto* panelImg = UIBuilder::CreateImage(e, "designer.bonusPanel", &root->GetTransform(), nullptr, kPanel);
  panelImg->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0}, {0, 120}, {540, 220});
  auto* panel = &panelImg->GetSceneObject().GetTransform();
  // The tool's OnCreate uses levelSelect and drawLineToggle, which are set only further down, so
  // the build scope has to stay open until the end of this function.
  auto* tool = panelImg->GetSceneObject().AddComponent<DrawModeTool>();
  tool->gp = gp;
  // The count of 0 is provisional; DrawModeTool::OnStart replaces it with the number of bonus
  // levels in the database.
  tool->levelSelect = Spinner(e, panel, "bonusLevel", "Bonus", 60, 0);
  auto* toggle = UIBuilder::CreateToggle(e, "designer.drawLine", panel, true);
  toggle->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {-170, -10}, {50, 50});
  auto* label = UIBuilder::CreateText(e, "designer.drawLineLabel", panel, "Show the drawn line", kFont);
  label->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {50, -10}, {380, 50});
  tool->drawLineToggle = toggle;
  auto* pathLabel = UIBuilder::CreateText(e, "designer.longestPath", panel, "", 26);
  pathLabel->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, -70}, {520, 40});
  // Kept on an object of its own outside the canvas, because the lines it creates below itself use
  // the world positions of the slots.
  auto* graph = e.CreateObjectIn(scene, "designer.neighbourGraph")->AddComponent<NeighbourGraphView>();
  graph->gp = gp;
  graph->label = pathLabel;
}

}  // namespace

// Call it once, before the scenes it should extend are loaded: the handler hears only later loads,
// and each call adds another one.
void Enable(engine::Engine& engine, const std::filesystem::path& contentDir) {
  PerEngine<DesignerTag, DesignerState>(engine).contentDir = contentDir;
  AddMainSceneExtension(AddMapMaker);
  engine.Scenes().sceneLoaded.Add([](engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.Name() == "Bonus") AddDrawModeTool(scene);
  });
}

void AddScriptCommands(engine::app::ScriptRunner& runner, engine::Engine&) {
  // The secondary button at a pixel (origin bottom left); the dump's `slots` gives slot pixels.
  runner.AddCommand(
      "secondary",
      [](engine::app::ScriptRunner& r, const std::vector<std::string>& a) {
        if (a.size() != 2) throw engine::app::ScriptError("expected: secondary X Y");
        const glm::vec2 at(engine::app::ScriptRunner::ParseNumber(a[0], "X"),
                           engine::app::ScriptRunner::ParseNumber(a[1], "Y"));
        auto& in = r.GetEngine().GetInput();
        in.QueuePointerMove(at);
        // Press and release are queued in separate frames, so the game gets a frame with the
        // button down. Queued together, both would fall into the same step.
        in.QueueButton(1, true);
        r.StepFrames(1);
        in.QueueButton(1, false);
        r.StepFrames(1);
      },
      "secondary X Y");
  runner.AddDumpField("designer", [] {
    auto* tool = engine::Engine::Current().FindFirst<MapMakerTool>(true);
    const GameDatabase* db = GameDatabase::Instance();
    // "levels" is there even without a database, as an empty array. The other keys appear only
    // when their tool or widget is found, so a reader of the dump must allow for missing ones.
    json j{{"levels", db ? json(db->glds) : json::array()}};
    if (tool) {
      j["currentLevel"] = tool->currentLevel;
      j["active"] = tool->GetSceneObject().ActiveInHierarchy();
      // The raw text of the input field, so a number typed but not yet picked shows here while
      // currentLevel keeps its value.
      if (auto* s = tool->levelSelect.Get()) j["levelPicker"] = s->inputField ? s->inputField->GetText() : "";
      if (auto* t = tool->statusText.Get()) j["status"] = t->text;
    }
    if (auto* draw = engine::Engine::Current().FindFirst<DrawModeTool>()) {
    // NeighbourGraphView adds the MapCreator only when it shows the graph, two frames after its
    // start, so a dump taken earlier may lack this key.
    if (auto* map = engine::Engine::Current().FindFirst<MapCreator>()) j["longestPath"] = map->mergeMaxUnit;
      j["isDrawLine"] = DrawModeTool::IsDrawLine(engine::Engine::Current());
      if (auto* s = draw->levelSelect.Get()) j["bonusPicker"] = s->inputField ? s->inputField->GetText() : "";
    }
    return j;
  });
}

}  // namespace designer
