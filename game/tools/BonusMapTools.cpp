/*
 * Finds the longest chain of neighbouring slots a bonus map allows, and turns maps into level
 * data, JSON and design grid lines. MapCreator gathers slots from the scene and copies them into a
 * fresh BonusPathSearch for each query, so the search works on positions and active flags alone.
 * There LongestPathFrom prepares the neighbour lists and Explore recurses, asking ReachableBeyond
 * how far a path could still grow. Slots must be fetched before they are measured, and
 * MapCreator::LongestPathFrom spends one step budget over its calls until the next fetch.
 */
#include "game/tools/BonusMapTools.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/data/LevelBonusData.h"

// Compares squared lengths: with neighborDistance 1.5 the limit is 2.25, so slots (1, 0, 1) apart,
// squared length 2, are neighbours, and slots 2 apart, squared length 4, are not.
bool BonusPathSearch::IsNeighborSlot(int a, int b) const {
  const glm::vec3 d = positions[static_cast<size_t>(a)] - positions[static_cast<size_t>(b)];
  return glm::dot(d, d) <= neighborDistance * neighborDistance;
}

// Floods outward from x's neighbours, treating slots on the path as walls. Nothing is removed from
// queue_, head only moves along it, so its final size is the number of slots reached. One path may
// not be able to visit them all, so the count is an upper limit for pruning, not a path length.
int BonusPathSearch::ReachableBeyond(int x) {
  seen_.assign(positions.size(), 0);
  queue_.clear();
  for (int n : neighbors_[static_cast<size_t>(x)])
    if (!onPath_[static_cast<size_t>(n)] && !seen_[static_cast<size_t>(n)]) {
      seen_[static_cast<size_t>(n)] = 1;
      queue_.push_back(n);
    }
  for (size_t head = 0; head < queue_.size(); ++head)
    for (int n : neighbors_[static_cast<size_t>(queue_[head])])
      if (!onPath_[static_cast<size_t>(n)] && !seen_[static_cast<size_t>(n)]) {
        seen_[static_cast<size_t>(n)] = 1;
        queue_.push_back(n);
      }
  return static_cast<int>(queue_.size());
}

void BonusPathSearch::Explore(int x, int reachableAll) {
  if (cutShort) return;
  // Counted before x goes on the path, so a cut leaves nothing to undo here and the callers still
  // take their own slots off as they return.
  if (++steps > maxSteps) {
    cutShort = true;
    return;
  }
  visited.push_back(x);
  onPath_[static_cast<size_t>(x)] = 1;
  ++currPathLength;
  mergeMaxUnit = std::max(mergeMaxUnit, currPathLength);
  // Nothing longer than every slot reachable from the start exists; a branch whose remaining
  // slots cannot lift the path past the best one is left out.
  if (mergeMaxUnit < reachableAll) {
    // Computed once, because each recursive call restores onPath_ before returning; mergeMaxUnit
    // is read again for each neighbour, as the last call may have raised it. With 3 slots on the
    // path and 4 reachable the bound is 7, so once a path of 7 is known the other neighbours are
    // skipped.
    const int bound = currPathLength + ReachableBeyond(x);
    for (int i : neighbors_[static_cast<size_t>(x)]) {
      if (bound <= mergeMaxUnit || mergeMaxUnit >= reachableAll || cutShort) break;
      if (!onPath_[static_cast<size_t>(i)]) Explore(i, reachableAll);
    }
  }
  --currPathLength;
  onPath_[static_cast<size_t>(x)] = 0;
  visited.pop_back();
}

void BonusPathSearch::LongestPathFrom(int x) {
  const int n = static_cast<int>(positions.size());
  if (x < 0 || x >= n || !IsActive(x) || std::find(visited.begin(), visited.end(), x) != visited.end()) return;
  // Neighbours in slot order, as the search visits them.
  neighbors_.assign(positions.size(), {});
  // Inactive slots appear in no list, which is why Explore and ReachableBeyond do not test for
  // them.
  for (int a = 0; a < n; ++a)
    if (IsActive(a))
      for (int b = 0; b < n; ++b)
        if (b != a && IsActive(b) && IsNeighborSlot(a, b)) neighbors_[static_cast<size_t>(a)].push_back(b);
  onPath_.assign(positions.size(), 0);
  for (int v : visited) onPath_[static_cast<size_t>(v)] = 1;
  const int reachableAll = currPathLength + 1 + ReachableBeyond(x);
  if (mergeMaxUnit >= reachableAll) return;
  Explore(x, reachableAll);
}

// One search object serves every start, so a long path found early prunes the later starts and the
// step budget covers the whole map. An empty map gives 0 and counts as exact.
int MeasureLongestPath(const std::vector<glm::vec3>& positions, float neighborDistance, bool* exact) {
  BonusPathSearch s;
  s.positions = positions;
  s.neighborDistance = neighborDistance;
  for (int i = 0; i < static_cast<int>(positions.size()) && !s.cutShort; ++i) s.LongestPathFrom(i);
  if (exact) *exact = !s.cutShort;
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

// Renews the step budget but leaves mergeMaxUnit alone; set it to 0 before measuring another map,
// or the old maximum stays.
void MapCreator::Fetch() {
  childs.clear();
  cutShort_ = false;
  stepsUsed_ = 0;
  CollectActive(GetSceneObject().GetTransform(), childs);
}

void MapCreator::FetchSpec() {
  childs.clear();
  cutShort_ = false;
  stepsUsed_ = 0;
  for (engine::Transform* child : GetSceneObject().GetTransform().Children()) {
    engine::SceneObject& o = child->GetSceneObject();
    if (o.Name().starts_with("S") && o.ActiveInHierarchy()) childs.emplace_back(&o);
  }
}

// Reads positions and active states afresh at each call. A destroyed slot still gets an entry, so
// index i keeps meaning childs[i].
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
  // One bound for all the searches since the last fetch (a designer measures from every slot).
  s.maxSteps = BonusPathSearch::kMaxSteps - stepsUsed_;
  s.LongestPathFrom(x);
  // A cut search counts one step past its limit; the clamp keeps the budget left for the next call
  // from going below 0.
  stepsUsed_ = std::min(BonusPathSearch::kMaxSteps, stepsUsed_ + s.steps);
  mergeMaxUnit = s.mergeMaxUnit;
  cutShort_ = cutShort_ || s.cutShort;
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
  // Measured anew from the active slots just written, with its own step budget, and not taken from
  // this object's mergeMaxUnit.
  map.mergeMaxUnit = MeasureLongestPath(map.childPos, neighborDistance);
}

void MapGDTool::Relocate() {
  for (const auto& t : levelTemplates)
    if (engine::SceneObject* root = t.Need(*this, "levelTemplates")) Relocate(*root);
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
  // Tests the offset, not the line's number: with a step of 5 the lines at 0, 20 and 40 are the
  // stronger ones.
  auto colour = [](int o) { return glm::vec4(0.5f, 0.5f, 0.5f, o % 4 == 0 ? 0.5f : 0.125f); };
  const float s = scale, w = width, h = height;
  // Lines go outward from the middle in mirrored pairs. Height 20, scale 1 and step 5 give y = 10
  // twice, then 15 and 5; offset 10 is the edge and is left out. The break at 2000 limits the
  // number of lines on a huge canvas.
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
