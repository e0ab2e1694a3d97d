/*
 * Drives the hotel "Game" scene through the real frame loop up to a steady night, for the
 * benchmarks to time or count. PrepareHotelProcess puts the global game state back to a fixed
 * start. The constructor then loads the scene, plays the day frames, starts the night, adds the
 * walkers and warms up. A failed step leaves a text in error_ instead of throwing, so callers
 * check Ready() before going on. Much of the state is static and shared by the whole process, so
 * nights are meant to run one after another, not side by side.
 */
#include "bench/hotel/hotel_night.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/game/game_app.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene.h"
#include "engine/object/scene_manager.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "game/ads/ADSOsko.h"
#include "game/characters/BlueMonster.h"
#include "game/characters/ClassPoints.h"
#include "game/core/Personal.h"
#include "game/core/StaticS.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/flow/LoadGame.h"
#include "game/flow/hotel/HotelZones.h"
#include "game/player/CanvasControll.h"
#include "game/player/MySkin.h"

namespace dwbench {
namespace {

// Shared by every walker in the process and not set back for a new HotelNight, so callers take the
// difference of two readings.
long long g_arrivals = 0;

// An extra guest: walks to a patrol point, picks another on arrival, and looks ahead with one
// ray a frame as the night's characters do. Its own generator keeps the game's draws untouched.
class PatrolWalker : public dw::Component {
 public:
  // Borrowed from HotelNight::patrol_, which has to outlive the scene that holds the walkers.
  const std::vector<dw::Vec3>* points = nullptr;
  unsigned state = 1;
  bool looks = true;  // one ray a frame

  // Finds the agent because AddWalkers adds it to the object first.
  void Start() override { agent_ = Object().GetComponent<dw::NavMeshAgent>(); }
  // The ray comes before the early return, so it is paid for in each frame, even while a path is
  // pending. Its hit is not used: only the cost matters.
  void Update() override {
    if (looks) {
      dw::Transform& t = Object().GetTransform();
      dw::RaycastHit hit;
      dw::Physics::Raycast(Object().GetScene(), t.Position() + dw::Vec3(0, 1.2f, 0), t.Forward(), 8, hit);
    }
    if (!agent_ || !points || points->empty() || agent_->pathPending() || agent_->remainingDistance() > 0.5f) return;
    // The state wraps modulo 2^32. The low bits of such a generator repeat after short periods, so
    // the index is taken from bit 8 upwards.
    state = state * 1664525u + 1013904223u;
    agent_->SetDestination((*points)[(state >> 8) % points->size()]);
    ++g_arrivals;
  }

 private:
  dw::NavMeshAgent* agent_ = nullptr;
};

// More than a lookup: each call deletes the folder with all it holds and makes it again empty. The
// process id in the name keeps benchmarks running at the same time apart.
std::string ScratchSaveDir() {
  const auto dir = std::filesystem::temp_directory_path() / ("dw-bench-hotel-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace

// The static's initialiser runs on the first call only; everything after it runs on each call, so
// a later night does not inherit statics, clock, input or random draws from the one before.
void PrepareHotelProcess() {
  static const bool once = [] {
    dw::SetLogSink([](dw::LogLevel, std::string_view) {});
    // Once only: setting the root drops the resource cache.
    dw::Resources::SetContentRoot(DW_CONTENT_DIR);
    duskwell::RegisterEverything();
    dw::AudioDevice::Init(true);
    std::atexit([] { std::filesystem::remove_all(ScratchSaveDir()); });
    return true;
  }();
  (void)once;
  duskwell::StaticS::ResetStatics();
  duskwell::MySkin::ResetStatics();
  duskwell::LoadGame::ResetStatics();
  duskwell::ADSOsko::ResetStatics();
  duskwell::CanvasControll::_showCursorAlways = false;
  dw::Time::Reset();
  dw::Input::Reset();
  dw::SceneManager::ClearRequest();
  dw::Random::Seed(1);
  duskwell::SPlayerPrefs::ResetForTests();
  duskwell::SPlayerPrefs::SetSaveDir(ScratchSaveDir());
  duskwell::Personal::LoadSettings();
  // Set after LoadSettings, so loading cannot replace it.
  duskwell::StaticS::_Device = "desktop";
}

HotelNight::HotelNight(int walkers, float warmSeconds, float daySeconds, bool agentsOnly, bool night) {
  PrepareHotelProcess();
  dw::PlatformOptions platform;
  platform.headless = true;
  hooks_ = dw::PlatformHooks::Create(platform);
  dw::LoopOptions options;
  options.startScene = "Game";
  loop_ = std::make_unique<dw::FrameLoop>(options);
  loop_->SetHooks(hooks_.get());
  if (!loop_->LoadScene("Game")) {
    error_ = "scene Game did not load";
    return;
  }
  // With 1.5 s this is about 90 frames; 0 skips the day.
  for (float t = 0; t < daySeconds; t += kFrame) Frame();
  if (!night) return;
  dw::Scene* scene = GetScene();
  auto* zone = scene ? scene->FindObjectOfType<duskwell::DuskwellStartGame>() : nullptr;
  if (!zone) {
    error_ = "no start zone in Game";
    return;
  }
  // Read before StartNight, so LivesLost counts from the very start of the night.
  livesAtNight_ = duskwell::StaticS::_Lifes;
  zone->StartNight();
  // A player standing still is found and killed within the minute, and the life-loss window then
  // pauses the night. Out of the murderer's sight it patrols for the whole run; its sight ray is
  // still cast every frame (the state is checked after the ray).
  duskwell::StaticS::_StatePlayer = "unseen";
  for (duskwell::ClassPoints0* p : scene->FindObjectsOfType<duskwell::ClassPoints0>())
    patrol_.push_back(p->GetTransform().Position());
  if (walkers > 0 && patrol_.empty()) {
    error_ = "no patrol points in Game";
    return;
  }
  AddWalkers(walkers, agentsOnly);
  for (float t = 0; t < warmSeconds; t += kFrame) Frame();
  // The scene is checked first: after a scene change there would be no walkers to count, and the
  // second message would hide the real cause.
  if (!StillInGame()) error_ = "the night ended during the warm-up";
  else if (WalkersOnNavMesh() < walkers) error_ = "not every walker stands on the navmesh";
}

// The loop goes first, since it holds a plain pointer to the hooks and its scene's walkers point
// at patrol_. Left to the members' own order, patrol_ would be destroyed before the loop.
HotelNight::~HotelNight() {
  loop_.reset();
  hooks_.reset();
  dw::Resources::ClearCache();
}

void HotelNight::Frame() { loop_->RunFrame(kFrame); }

dw::Scene* HotelNight::GetScene() const { return loop_ ? loop_->ActiveScene() : nullptr; }

// Needs an active scene and, for a count above 0, a non-empty patrol_, which the modulo divides
// by; the constructor checks the latter.
void HotelNight::AddWalkers(int count, bool agentsOnly) {
  dw::Scene& scene = *GetScene();
  for (int k = 0; k < count; ++k) {
    dw::SceneObject* o = scene.CreateObject("BenchWalker");
    // Spread over the markers, a little off each so the crowd does not start stacked.
    const dw::Vec3 at = patrol_[static_cast<size_t>(k) % patrol_.size()] +
                        dw::Vec3(0.4f * static_cast<float>(k / patrol_.size() % 3) - 0.4f, 0,
                                 0.4f * static_cast<float>(k / patrol_.size() / 3 % 3) - 0.4f);
    o->GetTransform().SetPosition(at);
    auto* agent = o->AddComponent<dw::NavMeshAgent>();
    agent->radius = 0.3f;
    agent->height = 1.8f;
    agent->speed = 1.5f;
    if (!agentsOnly) {
      auto* capsule = o->AddComponent<dw::CapsuleCollider>();
      capsule->radius = 0.3f;
      capsule->height = 1.8f;
      // Half the height, so the capsule's lower end is at the object's position.
      capsule->center = {0, 0.9f, 0};
    }
    auto* walker = o->AddComponent<PatrolWalker>();
    walker->looks = !agentsOnly;
    walker->points = &patrol_;
    // The multiplier is odd, so different walkers get different seeds.
    walker->state = 2654435761u * static_cast<unsigned>(k + 1);
  }
}

int HotelNight::WalkersOnNavMesh() const {
  int n = 0;
  if (dw::Scene* scene = GetScene())
    for (PatrolWalker* w : scene->FindObjectsOfType<PatrolWalker>())
      if (auto* agent = w->Object().GetComponent<dw::NavMeshAgent>()) n += agent->isOnNavMesh();
  return n;
}

long long HotelNight::WalkerArrivals() const { return g_arrivals; }

// Means something only after the night has started; before that livesAtNight_ is 0.
int HotelNight::LivesLost() const { return livesAtNight_ - duskwell::StaticS::_Lifes; }

bool HotelNight::StillInGame() const {
  const dw::Scene* scene = GetScene();
  return scene && scene->Name() == "Game";
}

int HotelNight::MurdererState() const {
  dw::Scene* scene = GetScene();
  auto* murderer = scene ? scene->FindObjectOfType<duskwell::BlueMonster>() : nullptr;
  return murderer ? murderer->_State : -2;
}

}  // namespace dwbench

namespace dwbench {

// Also false when there is no scene or no navigation system.
bool HotelNight::NavMeshFromBake() const {
  dw::Scene* scene = GetScene();
  auto* nav = scene ? scene->FindSystem<dw::NavigationSystem>() : nullptr;
  return nav && nav->LastSource() == dw::NavigationSystem::Source::Baked;
}

}  // namespace dwbench
