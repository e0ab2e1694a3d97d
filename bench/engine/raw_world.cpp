/*
 * Plays the same night level directly on Bullet, Recast and Detour, without scene objects or
 * components, to give the cost the engine is measured against. The constructor fills State with
 * the static boxes and the player, then builds the navmesh, and adds the crowd and its walkers
 * only if that succeeds. Each Frame steps physics with the walkers' previous positions, updates
 * the crowd, casts the look-ahead rays, retargets walkers that arrived and sweeps the player.
 * Frame uses the crowd unchecked, so call it only when Ready() returns true.
 */
#include "bench/engine/raw_world.h"

#include <DetourCrowd.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

#include "bench/engine/night_level.h"
#include "engine/core/math.h"

namespace dwbench {
namespace {

using dw::Vec3;

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }

// Owns the intermediate Recast results, so each early return in BuildNavMesh releases whatever was
// made so far. The free functions accept null, which covers the stages not reached.
struct RecastParts {
  rcContext ctx{false};
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* mesh = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);
    rcFreePolyMesh(mesh);
    rcFreePolyMeshDetail(detail);
  }
};

// One solo tile over the whole hall, with the engine's default agent and voxel sizes.
dtNavMesh* BuildNavMesh() {
  std::vector<Vec3> v;
  std::vector<int> idx;
  LevelTriangles(v, idx);
  rcConfig cfg{};
  cfg.cs = 0.2f;
  cfg.ch = 0.1f;
  cfg.walkableSlopeAngle = 45;
  // Recast wants these in cells. Height and radius round up and climb rounds down, so the mesh
  // never promises more room than the agent needs: 2.0 m is 20 cells, 0.4 m is 4, and 0.5 m is 2.5
  // rounded to 3, which keeps agents 0.6 m from walls.
  cfg.walkableHeight = static_cast<int>(std::ceil(2.0f / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(0.4f / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(0.5f / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas are in cells of 0.2 x 0.2 m: regions below 64 cells (2.56 m²) are dropped if isolated,
  // and those below 400 cells (16 m²) are merged into neighbours where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // Reads the vector as one packed float array, which relies on Vec3 being exactly three floats.
  const float* verts = &v[0].x;
  const int nv = static_cast<int>(v.size()), nt = static_cast<int>(idx.size() / 3);
  rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
  // Needs the bounds computed on the line above.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  RecastParts r;
  // Zero means unwalkable. The marking call below only raises triangles flatter than the slope
  // limit, so walls keep the zero they get here.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  r.solid = rcAllocHeightfield();
  if (!rcCreateHeightfield(&r.ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return nullptr;
  rcMarkWalkableTriangles(&r.ctx, cfg.walkableSlopeAngle, verts, nv, idx.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&r.ctx, verts, nv, idx.data(), areas.data(), nt, *r.solid, cfg.walkableClimb)) return nullptr;
  // The three filters change which spans of the solid heightfield are walkable, so they have to
  // run before the compact one is built from it.
  rcFilterLowHangingWalkableObstacles(&r.ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&r.ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&r.ctx, cfg.walkableHeight, *r.solid);
  r.chf = rcAllocCompactHeightfield();
  if (!rcBuildCompactHeightfield(&r.ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf)) return nullptr;
  // Shrinks the walkable area by the agent radius so that paths can treat an agent as a point. It
  // comes before the distance field and regions, which are computed from the cells that remain.
  if (!rcErodeWalkableArea(&r.ctx, cfg.walkableRadius, *r.chf)) return nullptr;
  if (!rcBuildDistanceField(&r.ctx, *r.chf)) return nullptr;
  if (!rcBuildRegions(&r.ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
  r.contours = rcAllocContourSet();
  if (!rcBuildContours(&r.ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours)) return nullptr;
  r.mesh = rcAllocPolyMesh();
  if (!rcBuildPolyMesh(&r.ctx, *r.contours, cfg.maxVertsPerPoly, *r.mesh)) return nullptr;
  r.detail = rcAllocPolyMeshDetail();
  if (!rcBuildPolyMeshDetail(&r.ctx, *r.mesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.detail))
    return nullptr;
  // The default dtQueryFilter accepts a polygon only if it shares a flag bit with the filter, and
  // Recast leaves the flags at 0. Without this no query would find a polygon.
  for (int i = 0; i < r.mesh->npolys; ++i) r.mesh->flags[i] = 1;

  dtNavMeshCreateParams p{};
  p.verts = r.mesh->verts;
  p.vertCount = r.mesh->nverts;
  p.polys = r.mesh->polys;
  p.polyAreas = r.mesh->areas;
  p.polyFlags = r.mesh->flags;
  p.polyCount = r.mesh->npolys;
  p.nvp = r.mesh->nvp;
  p.detailMeshes = r.detail->meshes;
  p.detailVerts = r.detail->verts;
  p.detailVertsCount = r.detail->nverts;
  p.detailTris = r.detail->tris;
  p.detailTriCount = r.detail->ntris;
  // Metres here, unlike the cell counts in cfg, and unrounded.
  p.walkableHeight = 2.0f;
  p.walkableRadius = 0.5f;
  p.walkableClimb = 0.4f;
  rcVcopy(p.bmin, r.mesh->bmin);
  rcVcopy(p.bmax, r.mesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  // Copies everything into one block of its own, so the Recast parts can be freed when this
  // function returns.
  if (!dtCreateNavMeshData(&p, &data, &size)) return nullptr;
  dtNavMesh* nav = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the navmesh frees the block itself once init succeeds. After a failed
  // init the block is still ours and is freed here.
  if (dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(nav);
    return nullptr;
  }
  return nav;
}

}  // namespace

// Member order matters: the world points at the configuration, dispatcher, broadphase and solver,
// so they are declared before it and destroyed after it. Shapes and bodies are declared after the
// world and die first, which is why the destructor takes the bodies out of the world.
struct RawWorld::State {
  // Physics.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btBoxShape>> boxShapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  // Bullet's capsule height excludes the round ends: 1.0 + 2 * 0.4 = 1.8 m here and 1.1 + 2 * 0.35
  // = 1.8 m for the player, the heights NightScene uses.
  btCapsuleShape agentShape{0.4f, 1.0f};
  btCapsuleShape playerShape{0.35f, 1.1f};
  std::vector<std::unique_ptr<btCollisionObject>> agentBodies;
  btCollisionObject player;
  Vec3 playerPos{1.5f, 0.05f, -1.5f};
  float playerAngle = 0;
  // Navigation.
  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  // agents, next, lastPos and agentBodies run in parallel: entry k of each belongs to walker k, so
  // they must grow together. The values in agents are crowd slots, not walker numbers.
  std::vector<int> agents;
  std::vector<size_t> next;
  std::vector<Vec3> lastPos;
  FrameClock clock;
  long long hits = 0;

  ~State() {
    for (auto& o : statics) world.removeCollisionObject(o.get());
    for (auto& o : agentBodies) world.removeCollisionObject(o.get());
    world.removeCollisionObject(&player);
    // The crowd and the query both refer to the navmesh, so it goes last. After a failed build all
    // three are null, which the free functions accept.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(nav);
  }

  void Retarget(size_t k) {
    const auto& targets = WalkTargets();
    const Vec3 target = targets[next[k] % targets.size()];
    // Advances even when the lookup below fails, so a target with no polygon nearby is passed over
    // at the next attempt instead of being retried forever.
    next[k] += 7;
    const float ext[3] = {2, 3, 2};
    dtPolyRef ref = 0;
    float nearest[3];
    // The search can succeed and still find nothing within the box of 2 m sideways and 3 m up and
    // down; ref is then 0, so both are tested.
    if (dtStatusSucceed(query->findNearestPoly(&target.x, ext, &filter, &ref, nearest)) && ref)
      crowd->requestMoveTarget(agents[k], ref, nearest);
  }
  // Distance left along the corridor's straight path, as NavMeshAgent::remainingDistance reads it.
  float Remaining(size_t k) const {
    const dtCrowdAgent* a = crowd->getAgent(agents[k]);
    // A request still being planned reports a huge distance, so Frame does not replace the target
    // again before the path exists.
    if (a->targetState == DT_CROWDAGENT_TARGET_REQUESTING || a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH ||
        a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE)
      return 1e9f;
    // An agent that has never had a target counts as arrived, and this is how each walker gets its
    // first destination in the first Frame.
    if (a->targetState == DT_CROWDAGENT_TARGET_NONE) return 0;
    // Measured straight from the agent to its target, not summed over the path's corners. Near the
    // target, where the 0.5 m arrival test matters, the two are close.
    return dtVdist(a->npos, a->corridor.getTarget());
  }
};

RawWorld::RawWorld(int walkers) : s_(std::make_unique<State>()) {
  State& s = *s_;
  s.clock.Reset();
  for (const LevelBox& box : LevelBoxes()) {
    // btBoxShape takes half extents, hence the 0.5. The body keeps a plain pointer to the shape,
    // so the shape is stored in State for as long as the body.
    auto shape = std::make_unique<btBoxShape>(Bt(box.size * 0.5f));
    auto body = std::make_unique<btCollisionObject>();
    body->setCollisionShape(shape.get());
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(box.center)));
    s.world.addCollisionObject(body.get());
    s.boxShapes.push_back(std::move(shape));
    s.statics.push_back(std::move(body));
  }
  s.player.setCollisionShape(&s.playerShape);
  s.player.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  // playerPos is the point at the feet. The capsule's origin is its centre, so 0.9 m, half the
  // height, is added wherever a transform is set from it.
  s.player.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(s.playerPos + Vec3(0, 0.9f, 0))));
  s.world.addCollisionObject(&s.player);

  s.nav = BuildNavMesh();
  // Leaves crowd null, which is what Ready() tests.
  if (!s.nav) return;
  s.query = dtAllocNavMeshQuery();
  s.query->init(s.nav, 2048);
  s.crowd = dtAllocCrowd();
  // The crowd has a fixed number of slots: 640 covers the 500 walkers of the largest benchmark.
  // The second value is the largest agent radius it must support.
  s.crowd->init(640, 2.0f, s.nav);
  // Edits a copy of profile 0 and writes it back. The agents below leave their avoidance type at
  // 0, so they all use this profile.
  dtObstacleAvoidanceParams avoid = *s.crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  s.crowd->setObstacleAvoidanceParams(0, &avoid);

  const auto& targets = WalkTargets();
  for (int k = 0; k < walkers; ++k) {
    const Vec3 start = targets[static_cast<size_t>(k * 13) % targets.size()];
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 1.8f;
    p.maxAcceleration = 8;
    p.maxSpeed = 3.5f;
    // In metres for the 0.4 m radius: neighbours are considered within 4.8 m, and path shortcuts
    // are looked for within 12 m.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.separationWeight = 2;
    const float ext[3] = {2, 3, 2};
    dtPolyRef ref = 0;
    float nearest[3];
    // Snaps the start onto the navmesh. The snapped point, not the raw target, becomes the agent's
    // position and places its body.
    s.query->findNearestPoly(&start.x, ext, &s.filter, &ref, nearest);
    s.agents.push_back(s.crowd->addAgent(nearest, &p));
    s.next.push_back(static_cast<size_t>(k) * 31 + 5);
    s.lastPos.push_back({nearest[0], nearest[1], nearest[2]});
    auto body = std::make_unique<btCollisionObject>();
    body->setCollisionShape(&s.agentShape);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(s.lastPos.back() + Vec3(0, 0.9f, 0))));
    s.world.addCollisionObject(body.get());
    s.agentBodies.push_back(std::move(body));
  }
}

RawWorld::~RawWorld() = default;

bool RawWorld::Ready() const { return s_->crowd != nullptr; }

int RawWorld::ActiveAgents() const {
  int n = 0;
  // getAgentCount returns the pool size, not the number of walkers, so unused slots are filtered
  // out by the active flag.
  for (int i = 0; s_->crowd && i < s_->crowd->getAgentCount(); ++i) n += s_->crowd->getAgent(i)->active ? 1 : 0;
  return n;
}

void RawWorld::Frame() {
  State& s = *s_;
  const int steps = s.clock.Advance();
  const float dt = 1.0f / 60.0f;
  // Physics steps: bodies follow where the crowd put them.
  for (int st = 0; st < steps; ++st) {
    for (size_t k = 0; k < s.agents.size(); ++k)
      s.agentBodies[k]->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(s.lastPos[k] + Vec3(0, 0.9f, 0))));
    // Zero substeps makes Bullet advance by exactly the 0.02 s passed in. The clock has already
    // split the frame into fixed steps, so Bullet's own accumulator must stay out of it.
    s.world.stepSimulation(0.02f, 0, 0.02f);
  }
  // The crowd moves.
  s.crowd->update(dt, nullptr);
  // Refreshed before the rays below, which start from the new positions. The bodies stay where the
  // last physics step put them until the next one, so rays meet other walkers slightly behind.
  for (size_t k = 0; k < s.agents.size(); ++k) {
    const dtCrowdAgent* a = s.crowd->getAgent(s.agents[k]);
    s.lastPos[k] = {a->npos[0], a->npos[1], a->npos[2]};
  }
  // Each walker looks ahead and picks a new target on arrival.
  for (size_t k = 0; k < s.agents.size(); ++k) {
    const dtCrowdAgent* a = s.crowd->getAgent(s.agents[k]);
    Vec3 dir(a->vel[0], 0, a->vel[2]);
    const float len = glm::length(dir);
    // A walker standing still has no direction, and dividing by its zero length would give NaN, so
    // it looks along +Z.
    dir = len > 1e-4f ? dir / len : Vec3(0, 0, 1);
    const Vec3 from = s.lastPos[k] + Vec3(0, 1.2f, 0);
    btCollisionWorld::ClosestRayResultCallback cb(Bt(from), Bt(from + dir * 8.0f));
    s.world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (cb.hasHit()) ++s.hits;
    // Runs after this walker's ray, so a new target affects its movement from the next crowd
    // update on.
    if (s.Remaining(k) < 0.5f) s.Retarget(k);
  }
  // The player: one capsule sweep along this frame's walk, then placed at the reached point.
  s.playerAngle += dt * 0.8f;
  // A displacement for this frame, not a speed: 2.5 m/s over 1/60 s is about 4.2 cm sideways, with
  // about 1.6 cm down.
  const Vec3 walk = Vec3(std::sin(s.playerAngle) * 2.5f, -9.81f * 0.1f, std::cos(s.playerAngle) * 2.5f) * dt;
  const btTransform from(btQuaternion::getIdentity(), Bt(s.playerPos + Vec3(0, 0.9f, 0)));
  const btTransform to(btQuaternion::getIdentity(), Bt(s.playerPos + walk + Vec3(0, 0.9f, 0)));
  btCollisionWorld::ClosestConvexResultCallback sweep(from.getOrigin(), to.getOrigin());
  sweep.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
  s.world.convexSweepTest(&s.playerShape, from, to, sweep);
  // A hit cuts the whole step short, downward part included: a fraction of 0.25 keeps a quarter of
  // the walk and drops the rest, with no sliding along the surface.
  s.playerPos += walk * (sweep.hasHit() ? sweep.m_closestHitFraction : 1.0f);
  s.player.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(s.playerPos + Vec3(0, 0.9f, 0))));
}

}  // namespace dwbench
