#pragma once
// The solid boxes of a parsed template, in world space, and a walkability grid over them that
// stands in for a character with the navmesh agent's size: it tells which floor surfaces can
// be stood on and which of them connect by steps no higher than the agent climbs.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/resources/template.h"

namespace hoteltest {

struct WorldBox {
  std::string path;  // object names from the root, "/"-joined
  dw::Vec3 center;
  dw::Vec3 half;     // half extents along the box's own axes
  dw::Quat rotation;
  bool trigger = false;
  [[nodiscard]] dw::Vec3 AabbMin() const;
  [[nodiscard]] dw::Vec3 AabbMax() const;
  [[nodiscard]] bool Level() const;  // turned only about +Y, so its top is flat
  [[nodiscard]] bool ContainsXZ(float x, float z) const;
  [[nodiscard]] bool Contains(const dw::Vec3& p) const;
};

struct Marker {
  std::string path;
  std::string component;  // "Light", "MeshRenderer", ...
  dw::Vec3 position;
  nlohmann::json fields;  // the component's fields as written
};

// Every BoxCollider (nested templates included) and every component's object position.
void Collect(const dw::Template& t, std::vector<WorldBox>& boxes, std::vector<Marker>* components = nullptr);

struct Agent {
  float radius = 0.3f;
  float height = 1.8f;
  float climb = 0.3f;
};

class WalkGrid {
 public:
  // Solid (non-trigger) boxes only are obstacles and floors; `lo`/`hi` bound the plan.
  WalkGrid(const std::vector<WorldBox>& boxes, dw::Vec2 lo, dw::Vec2 hi, float cell = 0.25f, Agent agent = {});

  // The standable surface under `p` whose top lies within [p.y - below, p.y + 0.05]; -1 if none.
  [[nodiscard]] int NodeUnder(const dw::Vec3& p, float below = 0.3f) const;
  [[nodiscard]] float Height(int node) const { return nodes_[static_cast<size_t>(node)].top; }
  [[nodiscard]] size_t NodeCount() const { return nodes_.size(); }
  // Nodes reachable from `start` without entering surfaces higher than `maxHeight` or columns
  // inside the plan rectangle [avoidLo, avoidHi].
  [[nodiscard]] std::vector<char> Reach(int start, float maxHeight = 1e9f, dw::Vec2 avoidLo = dw::Vec2(1e9f),
                                        dw::Vec2 avoidHi = dw::Vec2(-1e9f)) const;

 private:
  struct Node {
    int column;
    float top;
  };
  std::vector<int> Candidates(const dw::Vec3& lo, const dw::Vec3& hi) const;
  [[nodiscard]] bool Clear(float x, float z, float y0, float y1) const;
  std::vector<WorldBox> solids_;
  std::vector<std::vector<int>> buckets_;  // 1 m plan buckets of solid indices
  dw::Vec2 lo_;
  int bw_ = 0, bh_ = 0;
  float cell_;
  int cols_ = 0, rows_ = 0;
  Agent agent_;
  std::vector<Node> nodes_;
  std::vector<std::vector<int>> byColumn_;
};

}  // namespace hoteltest
