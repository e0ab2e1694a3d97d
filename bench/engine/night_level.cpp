/*
 * Builds the benchmark hall from one list of boxes and advances it frame by frame. The same boxes
 * become physics colliders, navmesh triangles and the obstacles that walk targets must avoid, so
 * the three views of the level agree. The box and target lists are built on first use and then
 * shared. The NightScene constructor creates colliders, then the navmesh, then the characters;
 * each Frame asks the clock how many physics steps are due and runs the scene's phases, in which
 * the walkers and the player act.
 */
#include "bench/engine/night_level.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"

namespace dwbench {
namespace {

using dw::Vec3;

constexpr float kHalf = 20;  // hall half size [m]

// Tests p against each obstacle grown by margin in x and z, ignoring height. The loop starts at 1
// because box 0 is the floor slab, which would block every point. For the pillar at the origin
// (half size 0.3) and p = (1, 0, 0), d.x is 0.7 and d.z is -0.3, so a margin of 1 blocks it.
bool Blocked(const Vec3& p, float margin) {
  const auto& boxes = LevelBoxes();
  for (size_t i = 1; i < boxes.size(); ++i) {
    const Vec3 d = glm::abs(p - boxes[i].center) - boxes[i].size * 0.5f;
    if (d.x < margin && d.z < margin) return true;
  }
  return false;
}

// Shared by all walkers in the process and not zeroed by a new NightScene, so RayHits() is a
// running total over scenes.
long long g_rayHits = 0;

// A wandering character: walks to the next shared target when it arrives, and looks ahead with
// one ray cast every frame, as the night's characters do.
class Walker : public dw::Component {
 public:
  size_t next = 0;
  void Start() override { agent_ = Object().GetComponent<dw::NavMeshAgent>(); }
  void Update() override {
    dw::Transform& t = Object().GetTransform();
    dw::RaycastHit hit;
    if (dw::Physics::Raycast(Object().GetScene(), t.Position() + Vec3(0, 1.2f, 0), t.Forward(), 8, hit)) ++g_rayHits;
    // While a path is still being planned the distance says nothing about arrival, so the pending
    // test comes first and keeps the walker from skipping targets.
    if (agent_ && !agent_->pathPending() && agent_->remainingDistance() < 0.5f) {
      const auto& targets = WalkTargets();
      agent_->SetDestination(targets[next % targets.size()]);
      // The index grows without bound and is wrapped at the lookup. Walker 0 starts with 5, then
      // takes 12, 19 and so on.
      next += 7;
    }
  }

 private:
  dw::NavMeshAgent* agent_ = nullptr;
};

// The player: circles the hall entrance under gravity with a CharacterController.
class CirclingPlayer : public dw::Component {
 public:
  void Start() override { controller_ = Object().GetComponent<dw::CharacterController>(); }
  void Update() override {
    angle_ += dw::Time::deltaTime * 0.8f;
    // Walking 2.5 m/s while turning 0.8 rad/s traces a circle of about 3.1 m radius. The downward
    // part is a constant 0.981 m/s that holds the player to the floor; it does not build up like a
    // real fall.
    const Vec3 walk(std::sin(angle_) * 2.5f, -9.81f * 0.1f, std::cos(angle_) * 2.5f);
    controller_->Move(walk * dw::Time::deltaTime);
  }

 private:
  dw::CharacterController* controller_ = nullptr;
  float angle_ = 0;
};

}  // namespace

const std::vector<LevelBox>& LevelBoxes() {
  static const std::vector<LevelBox> boxes = [] {
    std::vector<LevelBox> b;
    // Must stay first, since Blocked skips index 0. Half its 0.5 m thickness above y = -0.25 puts
    // the walking surface at y = 0.
    b.push_back({{0, -0.25f, 0}, {2 * kHalf, 0.5f, 2 * kHalf}});
    // Pillars on a 6 m grid and short wall pieces between some of them.
    for (int gx = -3; gx <= 3; ++gx)
      for (int gz = -3; gz <= 3; ++gz) {
        // For gx = 1, gz = -1 the pillar stands at (6, -6) and the sum is 0, so a 2 m wall is
        // centred at x = 9, halfway to the next pillar.
        const float x = static_cast<float>(gx) * 6, z = static_cast<float>(gz) * 6;
        b.push_back({{x, 1.5f, z}, {0.6f, 3, 0.6f}});
        if ((gx + gz) % 3 == 0) b.push_back({{x + 3, 1.5f, z}, {2.0f, 3, 0.2f}});
      }
    // Outer walls.
    b.push_back({{0, 1.5f, kHalf}, {2 * kHalf, 3, 0.2f}});
    b.push_back({{0, 1.5f, -kHalf}, {2 * kHalf, 3, 0.2f}});
    b.push_back({{kHalf, 1.5f, 0}, {0.2f, 3, 2 * kHalf}});
    b.push_back({{-kHalf, 1.5f, 0}, {0.2f, 3, 2 * kHalf}});
    return b;
  }();
  return boxes;
}

void LevelTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) {
  // Corner numbers are bit masks: 1 is high x, 2 is high y, 4 is high z, as the vertex loop below
  // writes them. Each face is wound so its normal points out of the box; flipping the top face {2,
  // 6, 7, 3} would make the floor count as unwalkable for Recast.
  static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const LevelBox& box : LevelBoxes()) {
    const Vec3 lo = box.center - box.size * 0.5f, hi = box.center + box.size * 0.5f;
    // Indices are offset by what is already in the vector, so the function appends: 8 vertices and
    // 36 indices per box.
    const int base = static_cast<int>(vertices.size());
    for (int k = 0; k < 8; ++k) vertices.push_back({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
    for (const auto& f : faces)
      indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }
}

const std::vector<Vec3>& WalkTargets() {
  static const std::vector<Vec3> targets = [] {
    std::vector<Vec3> t;
    // A scrambled walk over a 1.3 m grid so consecutive targets lie far apart.
    for (int k = 0; k < 4096 && t.size() < 256; ++k) {
      // The unsigned product wraps at 32 bits by design. k = 1 gives 2654435761 % 900 = 61, which
      // is column 1, row 2, or the point (-17.23, -15.96).
      const int cell = (k * 2654435761u) % 900;
      const Vec3 p(-18.5f + static_cast<float>(cell % 30) * 1.27f, 0, -18.5f + static_cast<float>(cell / 30) * 1.27f);
      if (!Blocked(p, 1.0f)) t.push_back(p);
    }
    return t;
  }();
  return targets;
}

void FrameClock::Reset() {
  // The time fields are process-wide, so without this a new world would start at the previous
  // world's time.
  dw::Time::Reset();
  accumulator_ = 0;
}

int FrameClock::Advance(float dt) {
  dw::Time::deltaTime = dt;
  dw::Time::time += dt;
  ++dw::Time::frameCount;
  accumulator_ += dt;
  int steps = 0;
  // With a 0.02 s step, six 60 Hz frames yield 0, 1, 1, 1, 1, 1 steps. The small tolerance keeps
  // rounding from pushing the step that lands exactly on the sixth frame into the next one. After
  // 8 steps the loop stops and the remaining time waits in the accumulator.
  while (accumulator_ >= dw::Time::fixedDeltaTime - 1e-6 && steps < 8) {
    accumulator_ -= dw::Time::fixedDeltaTime;
    ++steps;
  }
  return steps;
}

NightScene::NightScene(int walkers) : scene_(std::make_unique<dw::Scene>("Night")) {
  clock_.Reset();
  dw::Scene& scene = *scene_;
  for (const LevelBox& box : LevelBoxes()) {
    dw::SceneObject* o = scene.CreateObject("Static");
    o->GetTransform().SetPosition(box.center);
    o->AddComponent<dw::BoxCollider>()->size = box.size;
  }
  std::vector<Vec3> v;
  std::vector<int> i;
  LevelTriangles(v, i);
  // Construction goes on even if the build fails, so callers must check Ready() before timing
  // frames.
  ready_ = scene.System<dw::NavigationSystem>().BuildFromTriangles(v, i, {});

  const auto& targets = WalkTargets();
  for (int k = 0; k < walkers; ++k) {
    dw::SceneObject* o = scene.CreateObject("Walker");
    // The strides 13 here and 31 below match RawWorld, so both worlds start walkers from the same
    // targets. The list holds at most 256 points, so 500 walkers share some starts.
    o->GetTransform().SetPosition(targets[static_cast<size_t>(k * 13) % targets.size()]);
    auto* agent = o->AddComponent<dw::NavMeshAgent>();
    agent->radius = 0.4f;
    agent->height = 1.8f;
    auto* capsule = o->AddComponent<dw::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    o->AddComponent<Walker>()->next = static_cast<size_t>(k) * 31 + 5;
  }
  dw::SceneObject* player = scene.CreateObject("Player");
  player->GetTransform().SetPosition({1.5f, 0.05f, -1.5f});
  auto* controller = player->AddComponent<dw::CharacterController>();
  controller->radius = 0.35f;
  controller->height = 1.8f;
  controller->center = {0, 0.9f, 0};
  player->AddComponent<CirclingPlayer>();
}

NightScene::~NightScene() = default;

void NightScene::Frame() {
  dw::Scene& scene = *scene_;
  const int steps = clock_.Advance();
  // Starts run before any update because Walker and CirclingPlayer look up their components there,
  // and the player uses its controller without a null test. The second call below covers objects
  // that appear during the fixed steps.
  scene.RunStarts();
  for (int s = 0; s < steps; ++s) {
    dw::Time::inFixedStep = true;
    scene.RunFixedUpdates();
    dw::Time::inFixedStep = false;
  }
  scene.RunStarts();
  scene.RunUpdates();
  scene.RunSequences(dw::Time::time, dw::Time::frameCount);
  scene.RunLateUpdates();
  scene.FlushDestroyed();
}

int NightScene::ActiveAgents() const { return scene_->System<dw::NavigationSystem>().ActiveAgentCount(); }

long long NightScene::RayHits() const { return g_rayHits; }

}  // namespace dwbench
