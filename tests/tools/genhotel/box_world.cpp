/*
 * Turns a parsed template into world-space boxes, then samples them into a grid of surfaces a
 * character could stand on. Collect walks the node tree, carrying a transform down and emitting a
 * box for each BoxCollider it meets. The WalkGrid constructor drops triggers, sorts the solids
 * into coarse plan buckets, and then looks for surfaces, in that order because the search reads
 * the buckets. NodeUnder turns a point into a node index and Reach floods from it; an index has
 * meaning only within the grid that gave it.
 */
#include "box_world.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include <glm/gtc/matrix_transform.hpp>

namespace hoteltest {

using dw::Mat4;
using dw::Quat;
using dw::Vec2;
using dw::Vec3;

namespace {

Vec3 ReadVec3(const nlohmann::json& j, Vec3 fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

struct Frame {
  Mat4 m{1};
  Quat rot{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
};

void Walk(const dw::TemplateNode& node, const Frame& parent, const std::string& path, std::vector<WorldBox>& boxes,
          std::vector<Marker>* markers) {
  // For a nested template the body is that template's root: the placing node's position, rotation
  // and scale win where set, and the root's own values fill in the rest.
  const dw::TemplateNode& body = node.nested ? node.nested->Root() : node;
  const Vec3 pos = node.position ? *node.position : body.position.value_or(Vec3(0));
  const Quat rot = node.rotation ? *node.rotation : body.rotation.value_or(Quat(1, 0, 0, 0));
  const Vec3 scale = node.scale ? *node.scale : body.scale.value_or(Vec3(1));
  Frame f;
  f.m = parent.m * glm::translate(Mat4(1), pos) * glm::mat4_cast(rot) * glm::scale(Mat4(1), scale);
  f.rot = parent.rot * rot;
  f.scale = parent.scale * scale;
  const std::string name = node.nameSet || !node.nested ? node.name : body.name;
  const std::string here = path.empty() ? name : path + "/" + name;

  std::vector<const dw::TemplateComponent*> comps;
  for (const auto& c : body.components) comps.push_back(&c);
  // The placing node's added components follow the root's. Without nesting, body is node itself,
  // so adding them again would double its boxes.
  if (node.nested)
    for (const auto& c : node.components) comps.push_back(&c);
  for (const dw::TemplateComponent* c : comps) {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [info, value] : c->fields) fields[info->name] = value;
    if (markers) markers->push_back({here, c->type->name, Vec3(f.m * dw::Vec4(0, 0, 0, 1)), fields});
    if (c->type->name != "BoxCollider") continue;
    WorldBox b;
    b.path = here;
    b.center = Vec3(f.m * dw::Vec4(ReadVec3(fields.value("center", nlohmann::json()), Vec3(0)), 1));
    // The absolute value keeps a mirrored scale usable: size 4 at scale -0.5 becomes a half extent
    // of 1.
    b.half = glm::abs(ReadVec3(fields.value("size", nlohmann::json()), Vec3(1)) * f.scale) * 0.5f;
    b.rotation = f.rot;
    b.trigger = fields.value("isTrigger", false);
    boxes.push_back(b);
  }
  for (const dw::TemplateNode& child : body.children) Walk(child, f, here, boxes, markers);
}

}  // namespace

Vec3 WorldBox::AabbMin() const {
  const glm::mat3 r = glm::mat3_cast(rotation);
  // Each local axis adds its absolute reach along the world axes. Half (2, 0.5, 1) turned 90
  // degrees about Y gives e = (1, 0.5, 2).
  const Vec3 e = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
  return center - e;
}

Vec3 WorldBox::AabbMax() const { return center * 2.0f - AabbMin(); }

// The value compared is the cosine between the box's Y axis and world Y. An upside-down box passes
// too, and the tolerance admits a tilt of about 2.5 degrees.
bool WorldBox::Level() const { return std::abs(std::abs(glm::mat3_cast(rotation)[1].y) - 1) < 1e-3f; }

bool WorldBox::ContainsXZ(float x, float z) const {
  const Vec3 local = glm::inverse(rotation) * (Vec3(x, center.y, z) - center);
  return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
}

bool WorldBox::Contains(const Vec3& p) const {
  const Vec3 local = glm::inverse(rotation) * (p - center);
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

void Collect(const dw::Template& t, std::vector<WorldBox>& boxes, std::vector<Marker>* components) {
  Walk(t.Root(), Frame{}, "", boxes, components);
}

WalkGrid::WalkGrid(const std::vector<WorldBox>& boxes, Vec2 lo, Vec2 hi, float cell, Agent agent)
    : lo_(lo), cell_(cell), agent_(agent) {
  for (const WorldBox& b : boxes)
    if (!b.trigger) solids_.push_back(b);
  // Buckets are 1 m wide, and the extra one holds what lies exactly on hi: a plan from -1 to 22
  // has 24, and x = 22 falls in index 23.
  bw_ = static_cast<int>(std::ceil(hi.x - lo.x)) + 1;
  bh_ = static_cast<int>(std::ceil(hi.y - lo.y)) + 1;
  buckets_.resize(static_cast<size_t>(bw_ * bh_));
  for (size_t i = 0; i < solids_.size(); ++i) {
    const Vec3 a = solids_[i].AabbMin(), b = solids_[i].AabbMax();
    for (int bx = std::max(0, static_cast<int>(a.x - lo.x)); bx <= std::min(bw_ - 1, static_cast<int>(b.x - lo.x)); ++bx)
      for (int bz = std::max(0, static_cast<int>(a.z - lo.y)); bz <= std::min(bh_ - 1, static_cast<int>(b.z - lo.y)); ++bz)
        buckets_[static_cast<size_t>(bz * bw_ + bx)].push_back(static_cast<int>(i));
  }
  cols_ = static_cast<int>((hi.x - lo.x) / cell);
  rows_ = static_cast<int>((hi.y - lo.y) / cell);
  byColumn_.resize(static_cast<size_t>(cols_ * rows_));
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      const float x = lo.x + (static_cast<float>(c) + 0.5f) * cell, z = lo.y + (static_cast<float>(r) + 0.5f) * cell;
      std::vector<float> tops;
      for (int i : Candidates({x, 0, z}, {x, 0, z}))
        if (solids_[static_cast<size_t>(i)].Level() && solids_[static_cast<size_t>(i)].ContainsXZ(x, z))
          tops.push_back(solids_[static_cast<size_t>(i)].AabbMax().y);
      std::sort(tops.begin(), tops.end());
      float last = -1e9f;
      for (float t : tops) {
        // Tops less than 1 cm above the last distinct one count as the same surface, so
        // overlapping slabs don't produce twin nodes.
        if (t - last < 0.01f) continue;
        last = t;
        // The body check starts just above climb height, so a neighbouring stair step doesn't
        // block the one below it. With the default agent, a floor at 0 needs 0.31 to 1.8 free.
        if (!Clear(x, z, t + agent_.climb + 0.01f, t + agent_.height)) continue;
        byColumn_[static_cast<size_t>(r * cols_ + c)].push_back(static_cast<int>(nodes_.size()));
        nodes_.push_back({r * cols_ + c, t});
      }
    }
}

std::vector<int> WalkGrid::Candidates(const Vec3& a, const Vec3& b) const {
  std::vector<int> out;
  for (int bx = std::max(0, static_cast<int>(a.x - lo_.x)); bx <= std::min(bw_ - 1, static_cast<int>(b.x - lo_.x)); ++bx)
    for (int bz = std::max(0, static_cast<int>(a.z - lo_.y)); bz <= std::min(bh_ - 1, static_cast<int>(b.z - lo_.y)); ++bz)
      for (int i : buckets_[static_cast<size_t>(bz * bw_ + bx)]) out.push_back(i);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// No solid overlaps the agent's box from y0 to y1 around (x, z).
bool WalkGrid::Clear(float x, float z, float y0, float y1) const {
  const Vec3 a{x - agent_.radius, y0, z - agent_.radius}, b{x + agent_.radius, y1, z + agent_.radius};
  for (int i : Candidates(a, b)) {
    const Vec3 lo = solids_[static_cast<size_t>(i)].AabbMin(), hi = solids_[static_cast<size_t>(i)].AabbMax();
    // Strict comparisons let the agent touch a wall. A turned solid blocks with its whole
    // world-aligned bounds, not its true outline.
    if (lo.x < b.x && hi.x > a.x && lo.y < b.y && hi.y > a.y && lo.z < b.z && hi.z > a.z) return false;
  }
  return true;
}

int WalkGrid::NodeUnder(const Vec3& p, float below) const {
  const int c = static_cast<int>((p.x - lo_.x) / cell_), r = static_cast<int>((p.z - lo_.y) / cell_);
  if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return -1;
  int best = -1;
  for (int n : byColumn_[static_cast<size_t>(r * cols_ + c)]) {
    const float t = nodes_[static_cast<size_t>(n)].top;
    // Of several surfaces in the window the highest wins. The 0.05 of upward slack accepts a point
    // placed slightly below its floor.
    if (t <= p.y + 0.05f && t >= p.y - below && (best < 0 || t > nodes_[static_cast<size_t>(best)].top)) best = n;
  }
  return best;
}

// Breadth-first flood over the four neighbouring columns, giving one flag per node, indexed like
// nodes_. A negative start gives all zeros. The start itself is not held against maxHeight or the
// avoided rectangle.
std::vector<char> WalkGrid::Reach(int start, float maxHeight, Vec2 avoidLo, Vec2 avoidHi) const {
  std::vector<char> seen(nodes_.size(), 0);
  if (start < 0) return seen;
  std::deque<int> open{start};
  seen[static_cast<size_t>(start)] = 1;
  while (!open.empty()) {
    const Node n = nodes_[static_cast<size_t>(open.front())];
    open.pop_front();
    const int c = n.column % cols_, r = n.column / cols_;
    const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const int nc = c + dc[k], nr = r + dr[k];
      if (nc < 0 || nr < 0 || nc >= cols_ || nr >= rows_) continue;
      const float x = lo_.x + (static_cast<float>(nc) + 0.5f) * cell_, z = lo_.y + (static_cast<float>(nr) + 0.5f) * cell_;
      if (x >= avoidLo.x && x <= avoidHi.x && z >= avoidLo.y && z <= avoidHi.y) continue;
      for (int m : byColumn_[static_cast<size_t>(nr * cols_ + nc)]) {
        const float t = nodes_[static_cast<size_t>(m)].top;
        // The height difference is absolute, so a drop is limited like a climb. Marking a node
        // when it is pushed keeps it from being queued twice.
        if (seen[static_cast<size_t>(m)] || std::abs(t - n.top) > agent_.climb || t > maxHeight) continue;
        seen[static_cast<size_t>(m)] = 1;
        open.push_back(m);
      }
    }
  }
  return seen;
}

}  // namespace hoteltest
