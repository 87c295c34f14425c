#include "game/tools/BonusMapTools.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/data/LevelBonusData.h"

bool BonusPathSearch::IsNeighborSlot(int a, int b) const {
  const glm::vec3 d = positions[static_cast<size_t>(a)] - positions[static_cast<size_t>(b)];
  return glm::dot(d, d) <= neighborDistance * neighborDistance;
}

void BonusPathSearch::LongestPathFrom(int x) {
  if (!IsActive(x) || std::find(visited.begin(), visited.end(), x) != visited.end()) return;
  visited.push_back(x);
  ++currPathLength;
  for (int i = 0; i < static_cast<int>(positions.size()); ++i)
    if (IsActive(i) && std::find(visited.begin(), visited.end(), i) == visited.end() && IsNeighborSlot(x, i))
      LongestPathFrom(i);
  mergeMaxUnit = std::max(mergeMaxUnit, currPathLength);
  --currPathLength;
  visited.pop_back();
}

int MeasureLongestPath(const std::vector<glm::vec3>& positions, float neighborDistance) {
  BonusPathSearch s;
  s.positions = positions;
  s.neighborDistance = neighborDistance;
  for (int i = 0; i < static_cast<int>(positions.size()); ++i) s.LongestPathFrom(i);
  return s.mergeMaxUnit;
}

nlohmann::json BonusMapJson(const LevelBonusData& map) {
  nlohmann::json pos = nlohmann::json::array();
  for (const glm::vec3& p : map.childPos) pos.push_back({p.x, p.y, p.z});
  nlohmann::json out = {{"relatedNormalLevel", map.relatedNormalLevel},
                        {"mergeMaxUnit", map.mergeMaxUnit},
                        {"neighborDist", map.neighborDist},
                        {"childPos", pos}};
  if (!map.icon.empty()) out["icon"] = map.icon;
  if (map.oneHit) out["oneHit"] = true;
  return out;
}

namespace {
void CollectActive(engine::Transform& t, std::vector<engine::Ref<engine::SceneObject>>& out) {
  for (engine::Transform* child : t.Children()) {
    engine::SceneObject& o = child->GetSceneObject();
    if (!o.ActiveInHierarchy()) continue;
    out.emplace_back(&o);
    CollectActive(*child, out);
  }
}
}  // namespace

void MapCreator::Fetch() {
  childs.clear();
  CollectActive(GetSceneObject().GetTransform(), childs);
}

void MapCreator::FetchSpec() {
  childs.clear();
  for (engine::Transform* child : GetSceneObject().GetTransform().Children()) {
    engine::SceneObject& o = child->GetSceneObject();
    if (o.Name().starts_with("S") && o.ActiveInHierarchy()) childs.emplace_back(&o);
  }
}

BonusPathSearch MapCreator::Search() const {
  BonusPathSearch s;
  s.neighborDistance = neighborDistance;
  for (const auto& c : childs) {
    engine::SceneObject* o = c.Get();
    // A destroyed slot reads as inactive, so a stale list never breaks the search.
    s.positions.push_back(o ? o->GetTransform().Position() : glm::vec3(0));
    s.active.push_back(o && o->ActiveInHierarchy());
  }
  return s;
}

void MapCreator::LongestPathFrom(int x) {
  if (x < 0 || x >= static_cast<int>(childs.size())) return;
  BonusPathSearch s = Search();
  s.mergeMaxUnit = mergeMaxUnit;
  s.LongestPathFrom(x);
  mergeMaxUnit = s.mergeMaxUnit;
  visited_ = s.visited;
  currPathLength_ = s.currPathLength;
}

std::vector<std::pair<int, int>> MapCreator::NeighborPairs() const {
  const BonusPathSearch s = Search();
  std::vector<std::pair<int, int>> out;
  for (int a = 0; a < static_cast<int>(childs.size()); ++a)
    for (int b = a + 1; b < static_cast<int>(childs.size()); ++b)
      if (s.IsActive(a) && s.IsActive(b) && s.IsNeighborSlot(a, b)) out.emplace_back(a, b);
  return out;
}

void MapCreator::WriteTo(LevelBonusData& map) const {
  const BonusPathSearch s = Search();
  map.childPos.clear();
  for (size_t i = 0; i < s.positions.size(); ++i)
    if (s.active[i]) map.childPos.push_back(s.positions[i]);
  map.neighborDist = neighborDistance;
  map.mergeMaxUnit = MeasureLongestPath(map.childPos, neighborDistance);
}

void MapGDTool::Relocate() {
  for (const auto& t : levelTemplates)
    if (engine::SceneObject* root = t.Get()) Relocate(*root);
}

void MapGDTool::Relocate(engine::SceneObject& root) {
  std::vector<engine::Ref<engine::SceneObject>> all;
  // Every descendant, active or not: relocation keeps hidden slots in place too.
  struct Walk {
    static void Add(engine::Transform& t, std::vector<engine::Ref<engine::SceneObject>>& out) {
      for (engine::Transform* c : t.Children()) {
        out.emplace_back(&c->GetSceneObject());
        Add(*c, out);
      }
    }
  };
  Walk::Add(root.GetTransform(), all);
  const glm::vec3 p = root.GetTransform().Position();
  root.GetTransform().SetPosition(glm::vec3(0));
  for (const auto& d : all)
    if (engine::SceneObject* o = d.Get()) o->GetTransform().SetPosition(o->GetTransform().Position() + p);
}

std::vector<CanvasGraphicDesignGrid::Line> CanvasGraphicDesignGrid::Lines(float width, float height, float scale,
                                                                          int gridSize) {
  std::vector<Line> out;
  if (gridSize <= 0) return out;
  auto colour = [](int o) { return glm::vec4(0.5f, 0.5f, 0.5f, o % 4 == 0 ? 0.5f : 0.125f); };
  const float s = scale, w = width, h = height;
  for (int o = 0; o < h / 2; o += gridSize) {
    for (float y : {s * (h / 2 + o), s * (h / 2 - o)}) out.push_back({{0, y, 0}, {s * w, y, 0}, colour(o)});
    if (o > 2000) break;
  }
  for (int o = 0; o < w / 2; o += gridSize) {
    for (float x : {s * (w / 2 + o), s * (w / 2 - o)}) out.push_back({{x, 0, 0}, {x, s * h, 0}, colour(o)});
    if (o > 2000) break;
  }
  return out;
}

std::vector<CanvasGraphicDesignGrid::Line> CanvasGraphicDesignGrid::Lines() const {
  auto* canvas = GetComponent<engine::ui::Canvas>();
  if (!canvas) {
    engine::Log::Warning("Canvas Graphic Design Grid should go on an object with a canvas!!");
    return {};
  }
  const glm::vec2 screen(engine::Screen::Width(), engine::Screen::Height());
  const glm::vec2 size = canvas->RootLayout(screen).rectSize;
  return Lines(size.x, size.y, GetSceneObject().GetTransform().LossyScale().x, gridSize);
}
