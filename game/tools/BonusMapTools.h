#pragma once
// Design tools for bonus (draw) maps: the longest path of neighbouring slots a map allows, moving
// map roots to the origin, the design grid over a canvas, and a map's data as content JSON.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/Wiring.h"

namespace engine {
class SceneObject;
}
class LevelBonusData;

// Depth-first search with backtracking over the simple paths of neighbouring active slots, in
// slot order. Exact, and fast on boards: a branch that cannot beat the longest path found so far
// (its slots still reachable are too few) is skipped, and a path through every slot that can be
// reached ends the search. The work is bounded by maxSteps: past it the search stops, cutShort
// is set and mergeMaxUnit is a lower bound.
struct BonusPathSearch {
  static constexpr long long kMaxSteps = 2'000'000;

  std::vector<glm::vec3> positions;  // world positions, one a slot
  std::vector<bool> active;          // empty: every slot is active
  float neighborDistance = 1;        // inclusive bound
  int mergeMaxUnit = 0;              // running maximum, in slots; not reset by a search
  std::vector<int> visited;          // the path being explored
  int currPathLength = 0;
  long long maxSteps = kMaxSteps;    // slots put on a path, over every search of this object
  long long steps = 0;
  bool cutShort = false;

  bool IsActive(int i) const { return active.empty() || active[static_cast<size_t>(i)]; }
  bool IsNeighborSlot(int a, int b) const;
  void LongestPathFrom(int x);

 private:
  void Explore(int x, int reachableAll);
  // Active slots off the path that can be reached from x's neighbours without crossing it.
  int ReachableBeyond(int x);
  std::vector<std::vector<int>> neighbors_;
  std::vector<char> onPath_;
  std::vector<int> queue_;
  std::vector<char> seen_;
};

// The longest path over the whole map: searched from every slot. `exact` (when given) is false
// when the bound on the work was reached and the figure is only a lower bound.
int MeasureLongestPath(const std::vector<glm::vec3>& positions, float neighborDistance, bool* exact = nullptr);

// A bonus level as its content file reads it (the inverse of the content loader's reading).
nlohmann::json BonusMapJson(const LevelBonusData& map);

// Measures the slots below its object. `childs` holds the slots in the order fetched.
class MapCreator : public engine::Behaviour {
 public:
  int mergeMaxUnit = 0;
  float neighborDistance = 1;
  std::vector<engine::Ref<engine::SceneObject>> childs;

  // Every active object below this one, depth first, parents first, without this object.
  void Fetch();
  // The direct children whose name begins with "S" and that are active in the hierarchy.
  void FetchSpec();
  void LongestPathFrom(int x);
  // Neighbouring pairs of active slots, for drawing the map's graph.
  std::vector<std::pair<int, int>> NeighborPairs() const;
  // The fetched slots as bonus level data: positions, the neighbour distance, the measured path.
  void WriteTo(LevelBonusData& map) const;

  const std::vector<int>& Visited() const { return visited_; }
  int CurrPathLength() const { return currPathLength_; }
  // A search since the last Fetch stopped at its bound: mergeMaxUnit is a lower bound.
  bool CutShort() const { return cutShort_; }

 private:
  BonusPathSearch Search() const;
  std::vector<int> visited_;
  int currPathLength_ = 0;
  bool cutShort_ = false;
  long long stepsUsed_ = 0;
};

// Moves map roots to the world origin while their slots stay where they are in the world.
class MapGDTool : public engine::Behaviour {
 public:
  std::string folderPath;
  std::vector<Required<engine::SceneObject>> levelTemplates;
  std::vector<std::string> icon;

  void Relocate();
  static void Relocate(engine::SceneObject& root);
  void SerializeMapBonusData() {}
};

// A design grid over a canvas (editor drawing only).
class CanvasGraphicDesignGrid : public engine::Behaviour {
 public:
  struct Line {
    glm::vec3 from, to;
    glm::vec4 color;
  };
  int gridSize = 5;  // canvas units, above 0

  // The grid's lines; logs once and returns none when the object has no canvas.
  std::vector<Line> Lines() const;
  // The same for a canvas rectangle of size W x H and horizontal scale s.
  static std::vector<Line> Lines(float width, float height, float scale, int gridSize);
};
