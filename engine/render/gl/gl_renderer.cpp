// The GL renderer: cameras in depth order, lit meshes, world sprites, then the UI.
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/png_file.h"
#include "engine/object/scene.h"
#include "engine/object/scene_system.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/gl/gl_batch.h"
#include "engine/render/gl/gl_instances.h"
#include "engine/render/gl/gl_lights.h"
#include "engine/render/gl/gl_objects.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/gl/gl_ui.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sight_zones.h"
#include "engine/render/static_batch.h"
#include "engine/render/view_volume.h"
#include "engine/render/world_sprite.h"

namespace dw {
namespace {

// Ids start at 1, which leaves 0 to mean that no renderer is the owner.
std::atomic<std::uint64_t> g_nextOwner{1};

// The opaque sort compares these values, so their order here decides which program draws first.
enum class Kind : std::uint8_t { Instanced, Lit, Batched, Skinned };  // program, in draw order

// One indexed draw, gathered afresh for each camera. It holds plain pointers and owns nothing, so
// what they point to must stay put until the camera's draws are done.
struct DrawItem {
  const void* source;                // renderer or batch cell: model, vertex array (and bones) change with it
  const SkinnedMeshRenderer* skin;   // skinned renderer: its bone palette
  const Mesh* mesh;                  // null for a batch cell
  const Material* material;
  std::uint32_t firstIndex;
  std::uint32_t indexCount;
  const Mat4* model;                 // lives as long as the frame
  int lights;                        // light set; -1 until picked
  int members;                       // batch cell: place of its members' light lists; instanced: first instance
  float distance;
  Kind kind;
  int instances = 0;                 // instanced: copies drawn; -1 marks a piece taken into a group
  Vec4 sphere{0};                    // world bounds, to pick lights by
};

// Pieces that one instanced call can draw together.
bool SameDraw(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount && a.material == b.material;
}

// Marks a scene whose meshes and pictures a renderer has sent ahead (its owner id).
struct UploadedAhead final : SceneSystem {
  explicit UploadedAhead(Scene&) {}
  // 0 matches no renderer, so a new scene is always sent on its first frame.
  std::uint64_t owner = 0;
};

// Model matrix of batch cells. Draw items keep its address, so it has to outlive them.
const Mat4 kIdentity(1);
constexpr size_t kDepthPassMembers = 4;  // smaller cells hide little of themselves: no depth pass

class GlRenderer final : public Renderer {
 public:
  // The cache copies owner_ while it is still blank; Init replaces it once the id and the flag are
  // filled in.
  GlRenderer() : images_(owner_) {}
  ~GlRenderer() override {
    *alive_ = false;
    // Init sets this flag last, so a renderer that never got that far leaves before the GL
    // deletes. By now alive_ is false, and objects made through owner_ skip their own deletes.
    if (!initialised_) return;
    batcher_.Release();
    lights_.Release();
    instances_.Release();
    programs_.Release();
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &bones_);
  }

  bool Init(std::string* error) {
    owner_.id = g_nextOwner++;
    owner_.alive = alive_;
    // Points into stats_, which RenderFrame resets by assignment, so the address stays good for
    // the renderer's whole life.
    owner_.uploads = &stats_.uploads;
    images_ = gl::ImageCache(owner_);
    // glGetString gives null when no context is current, which makes it the test for one.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
      *error = "no current GL context";
      return false;
    }
    gles_ = std::strstr(version, "OpenGL ES") != nullptr;
    if (!programs_.Build(gles_, error)) return false;
    if (!batcher_.Init() || !lights_.Init() || !instances_.Init()) {
      *error = "cannot make quad, light or instance buffers";
      return false;
    }
    // Stands in for a missing texture, so that untextured and textured materials can share one
    // program.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with this single level the texture would count
    // as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &bones_);
    glBindBuffer(GL_UNIFORM_BUFFER, bones_);
    // Room for a full palette, whatever number of joints a mesh uses.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Mat4) * Mesh::kMaxJoints, nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::kBonesBinding, bones_);
    defaultMaterial_.color = {0.7f, 0.7f, 0.7f, 1};
    initialised_ = true;
    LogInfo("renderer: {} ({})", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
  }

  // Draws into whatever framebuffer the caller has bound. The order matters: uploads, lights and
  // batches are made ready once for the scene, then each camera uses them, and the UI goes on top.
  void RenderFrame(Scene& scene, const DrawList2D& ui, int width, int height) override {
    // Clears the counters, the upload count behind owner_.uploads included, so this comes before
    // any upload of the frame.
    stats_ = {};
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    output_ = static_cast<GLuint>(bound);
    // At least one pixel each way, so a minimised window causes no empty viewport or division by
    // zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);

    glBindFramebuffer(GL_FRAMEBUFFER, output_);
    glViewport(0, 0, width_, height_);
    // A clear obeys the scissor box and the depth mask, so both are reset in case earlier drawing
    // left them set.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    UploadAhead(scene);
    env_ = scene.System<RenderEnvironment>().settings;
    lights_.Gather(scene);
    batches_ = &scene.System<StaticBatches>();
    sight_ = &scene.System<SightZones>();
    // Auto leaves pieces unmerged: hiding by cells plus instancing draws fewer calls than merged
    // cells in every view measured, with less CPU on the driver side too.
    batches_->Refresh(false, sight_);
    sprites_.clear();
    // Collected once for all cameras; the enabled and layer tests wait until each camera draws.
    scene.ForEachOfType<WorldSprite>([this](Component& c, WorldSprite& s) { sprites_.push_back({&c, &s}); });
    for (Camera* camera : CamerasInRenderOrder(scene)) RenderCamera(*camera);
    batches_ = nullptr;

    // The last camera may have left its own target texture bound.
    glBindFramebuffer(GL_FRAMEBUFFER, output_);
    batcher_.DrawUi(ui, width_, height_, programs_.flat, images_, white_, stats_);
    // Runs after the UI is drawn, when this frame's lookups are over, and lets go of textures
    // whose pictures are gone.
    images_.Collect();
    glBindFramebuffer(GL_FRAMEBUFFER, output_);
    rendered_ = true;
  }

  // Reads the framebuffer and size of the last RenderFrame. A window's back buffer is undefined
  // after a swap, so the call belongs between drawing and swapping. False means nothing has been
  // rendered yet, and out is untouched.
  bool ReadFrame(Image2D& out) override {
    if (!rendered_) return false;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, output_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Blending and clear colours leave arbitrary alpha in the framebuffer; the picture is to be
    // opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    gl::FlipRows(out.rgba, width_, height_);
    // An ImageCache that already holds this picture uploads it again only when the version
    // changes.
    ++out.version;
    return true;
  }

  bool SavePng(const std::string& path) override {
    Image2D frame;
    if (!ReadFrame(frame)) {
      LogError("screenshot {}: nothing rendered yet", path);
      return false;
    }
    return WritePng(path, frame.width, frame.height, frame.rgba);
  }

  RenderStats Stats() const override { return stats_; }
  void SetInstancing(bool on) override { instancing_ = on; }

 private:
  // A scene's first frame sends every mesh and picture its renderers hold, those of inactive
  // objects too (what the night switches on), so that no later frame stalls decoding and
  // uploading them when they first come into view.
  void UploadAhead(Scene& scene) {
    auto& mark = scene.System<UploadedAhead>();
    // The mark lives in the scene, so later frames of the same renderer leave here at once.
    if (mark.owner == owner_.id) return;
    mark.owner = owner_.id;
    for (const MeshRenderer* mr : scene.FindObjectsOfType<MeshRenderer>(true)) {
      if (!mr->mesh || mr->mesh->data.positions.empty()) continue;
      gl::EnsureMesh(owner_, *mr->mesh);
      for (size_t i = 0; i < mr->mesh->subMeshes.size(); ++i)
        if (std::shared_ptr<const Material> m = mr->MaterialAt(static_cast<int>(i)); m && m->texture)
          gl::EnsureTexture(owner_, *m->texture);
    }
  }

  // One renderer drawn on its own: culled by its own sphere, lit by its own lights.
  void GatherRenderer(const LooseRenderer& loose, const Camera& camera, const ViewVolume& frustum, const Vec3& eye) {
    const MeshRenderer& mr = *loose.renderer;
    const bool skinned = loose.skinned;
    const Vec4& sphere = loose.sphere;
    // The cheap tests come first: the layer, then the sphere against the view volume, and only
    // then the sight cells.
    if (!camera.DrawsLayer(mr.Object().Layer()) || !frustum.Touches(sphere)) return;
    if (sight_->Active() && sight_->HidesIn(loose.sightCells, sphere)) return;
    // Counts renderers, not sub-meshes, to match DrawableCount in the statistics.
    ++cameraDrawn_;
    const Mat4* model = &mr.GetTransform().LocalToWorld();
    const float distance = glm::distance(eye, Vec3(sphere));
    int lights = -1;  // opaque pieces get theirs once it is known which are instanced
    const auto* skin = skinned ? static_cast<const SkinnedMeshRenderer*>(&mr) : nullptr;
    for (size_t i = 0; i < mr.mesh->subMeshes.size(); ++i) {
      std::shared_ptr<const Material> m = mr.MaterialAt(static_cast<int>(i));
      const Material* material = m ? m.get() : &defaultMaterial_;
      if (material->invisible) continue;
      // Transparent pieces are never instanced, so their lights can be picked now. The first one
      // picks the set and the renderer's other transparent sub-meshes reuse it.
      if (material->transparent && lights < 0) lights = lights_.PickSet(sphere);
      const SubMesh& sub = mr.mesh->subMeshes[i];
      // An opaque piece keeps -1 as its light set, which is how FormInstances finds those still to
      // be lit.
      DrawItem item{&mr, skin, mr.mesh.get(), material, sub.firstIndex, sub.indexCount, model, material->transparent ? lights : -1, -1, distance,
                    skinned ? Kind::Skinned : Kind::Lit, 0, sphere};
      (material->transparent ? transparent_ : opaque_).push_back(item);
    }
  }

  // Batch cells in view, then the renderers drawn on their own in the camera's layers.
  void Gather(const Camera& camera, const ViewVolume& frustum, const Vec3& eye) {
    opaque_.clear();
    transparent_.clear();
    // The zones must be set up for this camera first, because the lights use them right away to
    // leave out those that reach nothing in sight.
    sight_->BeginCamera(eye, frustum);
    lights_.BeginCamera(sight_);
    cameraDrawn_ = 0;
    // A cell's mesh holds its index ranges once per view direction; this picks the set for the way
    // the camera faces.
    const int direction = BatchCell::DirectionOf(camera.GetTransform().Forward());
    depthDirection_ = direction;
    for (const BatchCell& cell : batches_->Cells()) {
      if (!cell.mesh || !camera.DrawsLayer(cell.layer) || !frustum.Touches(cell.sphere)) continue;
      // The cell's sphere bounds all its members' vertices.
      if (sight_->HidesIn(cell.sightCells, cell.sphere)) continue;
      const int members = lights_.PickMembers(cell);
      // Too many local lights for a batched draw: the members go through the path for single
      // renderers, each with its own culling and light set.
      if (members < 0) {
        for (MeshRenderer* mr : cell.members) GatherRenderer(LooseRenderer::Of(*mr, false, sight_), camera, frustum, eye);
        continue;
      }
      ++stats_.batchesDrawn;
      cameraDrawn_ += static_cast<int>(cell.members.size());
      const float distance = glm::distance(eye, Vec3(cell.sphere));
      // The uniform arrays carry the directional lights only; local ones reach each member through
      // the list at place members.
      const int lights = lights_.DirectionalSet();
      const size_t groups = cell.materials.size();
      for (size_t i = 0; i < groups; ++i) {
        const Material* material = cell.materials[i] ? cell.materials[i].get() : &defaultMaterial_;
        // Ranges are laid out direction by direction, one per material. With 3 materials and
        // direction 2, they are sub-meshes 6, 7 and 8.
        const SubMesh& sub = cell.mesh->subMeshes[static_cast<size_t>(direction) * groups + i];
        opaque_.push_back({&cell, nullptr, nullptr, material, sub.firstIndex, sub.indexCount, &kIdentity, lights, members, distance,
                           Kind::Batched});
      }
    }
    lights_.UploadMembers();
    // Keeps the layers that both hold loose renderers and are seen by the camera, so the others
    // are not walked at all.
    const std::uint32_t layers = batches_->LooseLayers() & static_cast<std::uint32_t>(camera.cullingMask);
    for (int layer = 0; layer < Layers::kCount; ++layer) {
      if (!(layers >> layer & 1u)) continue;
      for (const LooseRenderer& r : batches_->Loose(layer)) GatherRenderer(r, camera, frustum, eye);
    }
    stats_.objectsDrawn += cameraDrawn_;
    // Summed over cameras: with 100 drawables, of which one camera draws 30 and another 10, the
    // frame reports 40 drawn and 160 culled.
    stats_.objectsCulled += batches_->DrawableCount() - cameraDrawn_;
  }

  // Draws the scene for one camera: gather what is in view, group copies, sort, then depth pass,
  // opaque, transparent and sprites. The grouping has to come before the sort, since it replaces
  // items and gives the rest their lights.
  void RenderCamera(Camera& camera) {
    GLuint fbo = output_;
    int tw = width_, th = height_;
    if (camera.targetTexture) {
      gl::GpuTarget& target = gl::EnsureTarget(owner_, *camera.targetTexture);
      // Without a usable framebuffer the camera is skipped altogether, its after-render hooks
      // included.
      if (!target.Complete()) return;
      fbo = target.fbo;
      tw = target.width;
      th = target.height;
    }
    ++stats_.cameras;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // The rectangle is in fractions of the target. (0.5, 0, 0.5, 1) on 1280x720 gives a viewport
    // at 640, 0 of 640x720 pixels.
    const Vec4 r = glm::clamp(camera.rect, Vec4(0), Vec4(1));
    const int vx = static_cast<int>(std::lround(r.x * static_cast<float>(tw)));
    const int vy = static_cast<int>(std::lround(r.y * static_cast<float>(th)));
    const int vw = std::max(static_cast<int>(std::lround(r.z * static_cast<float>(tw))), 1);
    const int vh = std::max(static_cast<int>(std::lround(r.w * static_cast<float>(th))), 1);
    glViewport(vx, vy, vw, vh);
    if (camera.clearFlags != ClearFlags::Nothing) {
      // A clear ignores the viewport; without the scissor box it would wipe the areas of other
      // cameras on the same target.
      glEnable(GL_SCISSOR_TEST);
      glScissor(vx, vy, vw, vh);
      glDepthMask(GL_TRUE);
      // Flags other than SolidColor and Nothing clear the depth alone, so the camera draws over
      // the existing picture.
      GLbitfield bits = GL_DEPTH_BUFFER_BIT;
      if (camera.clearFlags == ClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
      }
      glClear(bits);
      glDisable(GL_SCISSOR_TEST);
    }

    // The aspect ratio is that of the viewport in pixels, not of the whole target.
    const Mat4 viewProj = camera.ProjectionMatrix(static_cast<float>(vw) / static_cast<float>(vh)) * camera.ViewMatrix();
    const Vec3 eye = camera.GetTransform().Position();
    const ViewVolume frustum(viewProj);

    Gather(camera, frustum, eye);
    FormInstances();
    // Kind first, to change programs rarely, then near to far, so that hidden pixels fail the
    // depth test. Source breaks ties in distance and keeps the pieces of one renderer or cell
    // together, which Draw needs to skip repeated setup and DepthPass needs to draw each cell
    // once.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.kind != b.kind) return a.kind < b.kind;
      if (a.distance != b.distance) return a.distance < b.distance;
      if (a.source != b.source) return a.source < b.source;
      return a.material < b.material;
    });
    // Far to near, as blending needs. Being stable, it leaves the sub-meshes of one renderer, all
    // at the same distance, in their own order.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    // Equal depths must pass: the lit pass draws cells again at the depths DepthPass has already
    // written.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Sprites, hooks and the previous camera have changed the GL state, so nothing remembered
    // about it holds any more.
    lastSource_ = nullptr;
    lastLights_ = -1;
    lastProgram_ = nullptr;
    lastMaterial_ = nullptr;
    lastTexture_ = kNoTexture;
    DepthPass(viewProj);
    for (const DrawItem& item : opaque_) Draw(item, viewProj, eye);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent pieces are still hidden by opaque ones but do not hide each other.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent_) Draw(item, viewProj, eye);
    glDepthMask(GL_TRUE);
    // Later index buffer bindings would otherwise be recorded in the last mesh's vertex array.
    glBindVertexArray(0);

    spriteDraws_.clear();
    for (const auto& [c, s] : sprites_) {
      if (!c->Enabled() || !camera.DrawsLayer(c->Object().Layer())) continue;
      const Mat4 m = s->SpriteMatrix();
      // Column 3 of the matrix is the sprite's position.
      spriteDraws_.push_back({s->SpriteImage(), m, s->SpriteSize(), s->SpriteTint(), glm::distance(eye, Vec3(m[3]))});
    }
    batcher_.DrawSprites(spriteDraws_, viewProj, programs_.flat, images_, white_, stats_);
    glDisable(GL_BLEND);

    Camera::RunAfterRenderHooks(camera);
    // Puts the camera's framebuffer back, whatever the hooks left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  }

  // Merged cells hold whole rooms in one draw, so their own order cannot keep far walls from
  // being shaded first: their depths go down first (one draw per cell, no colour), and the lit
  // pass then shades only what is seen.
  void DepthPass(const Mat4& viewProj) {
    const BatchCell* last = nullptr;
    bool started = false;
    for (const DrawItem& item : opaque_) {
      // The sort has put the items of a cell side by side, so comparing with the last one is
      // enough to handle each cell once.
      if (item.kind != Kind::Batched || item.source == last) continue;
      last = static_cast<const BatchCell*>(item.source);
      if (last->members.size() < kDepthPassMembers) continue;
      // The state changes wait for the first cell that qualifies; a view without one costs
      // nothing.
      if (!started) {
        started = true;
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glUseProgram(programs_.depth.id);
        glUniformMatrix4fv(programs_.depth.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(programs_.depth.model, 1, GL_FALSE, glm::value_ptr(kIdentity));
      }
      const size_t groups = last->materials.size();
      const SubMesh& first = last->mesh->subMeshes[static_cast<size_t>(depthDirection_) * groups];
      const SubMesh& end = last->mesh->subMeshes[static_cast<size_t>(depthDirection_) * groups + groups - 1];
      // One range covers all materials, which relies on the groups of a direction lying back to
      // back in the index buffer. If the first starts at 300 and the last holds 150 indices from
      // 900, that is 900 + 150 - 300 = 750.
      const std::uint32_t count = end.firstIndex + end.indexCount - first.firstIndex;
      glBindVertexArray(gl::EnsureBatch(owner_, *last).vao);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(first.firstIndex) * sizeof(std::uint32_t)));
      ++stats_.drawCalls;
      stats_.triangles += count / 3;
    }
    if (!started) return;
    // The lit pass needs colour writes back, and forgetting the program makes it bind its own in
    // place of the depth one.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    lastProgram_ = nullptr;
    lastSource_ = nullptr;
  }

  // Camera and fog values are sent only on a change of program. This is enough because
  // RenderCamera forgets the program at its start, so a new camera always sends its own. The
  // texture is not forgotten, as its binding belongs to the context.
  void UseProgram(const gl::LitProgram& p, const Mat4& viewProj, const Vec3& eye) {
    if (lastProgram_ == &p) return;
    lastProgram_ = &p;
    lastSource_ = nullptr;
    lastLights_ = -1;
    lastMaterial_ = nullptr;  // uniforms belong to the program
    ++stats_.stateChanges;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(p.ambient, env_.ambientColor.r, env_.ambientColor.g, env_.ambientColor.b);
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(eye));
    // The fourth component is the fog switch, 1 or 0.
    glUniform4f(p.fogColor, env_.fogColor.r, env_.fogColor.g, env_.fogColor.b, env_.fog ? 1.0f : 0.0f);
    glUniform4f(p.fogParams, static_cast<float>(env_.fogMode), env_.fogDensity, env_.fogStart, env_.fogEnd);
  }

  // Issues one draw and sends only what differs from the previous one. It expects the light set to
  // be picked already, since lights is used as an index.
  void Draw(const DrawItem& item, const Mat4& viewProj, const Vec3& eye) {
    const gl::LitProgram& p = item.kind == Kind::Skinned     ? programs_.skinned
                              : item.kind == Kind::Batched   ? programs_.batched
                              : item.kind == Kind::Instanced ? programs_.instanced
                                                             : programs_.lit;
    UseProgram(p, viewProj, eye);
    if (lastLights_ != item.lights) {
      lastLights_ = item.lights;
      const gl::LightSet& lights = lights_.Set(item.lights);
      glUniform1i(p.lightCount, lights.count);
      // With no lights the count alone is enough, and the arrays may keep old values.
      if (lights.count > 0) {
        glUniform4fv(p.lightPos, lights.count, glm::value_ptr(lights.pos[0]));
        glUniform4fv(p.lightColor, lights.count, glm::value_ptr(lights.color[0]));
        glUniform4fv(p.lightSpot, lights.count, glm::value_ptr(lights.spot[0]));
      }
    }
    if (item.kind == Kind::Instanced) {
      lastSource_ = nullptr;  // the next single piece sets its own model and vertex array
      BindVertexArray(gl::EnsureMesh(owner_, *item.mesh).vao);
      // Here members is the place of the group's first copy in the instance buffer, not a light
      // list.
      instances_.Point(item.members);
    } else if (lastSource_ != item.source) {
      lastSource_ = item.source;
      glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(*item.model));
      // The inverse transpose keeps normals at right angles to their surface under uneven scale: a
      // model stretched by 2 along x scales normal x by 0.5.
      const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(*item.model)));
      glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
      if (item.kind == Kind::Batched) {
        lights_.BindMembers(item.members);
        BindVertexArray(gl::EnsureBatch(owner_, *static_cast<const BatchCell*>(item.source)).vao);
      } else {
        // Inside the source test, so several sub-meshes of one skinned renderer share a single
        // palette upload.
        if (item.skin) UploadBones(*item.skin);
        BindVertexArray(gl::EnsureMesh(owner_, *item.mesh).vao);
      }
    }
    UseMaterial(p, *item.material);
    // With an index buffer bound, GL takes this pointer as a byte offset into it.
    const auto* first = reinterpret_cast<const void*>(static_cast<size_t>(item.firstIndex) * sizeof(std::uint32_t));
    if (item.kind == Kind::Instanced) {
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT, first, item.instances);
      ++stats_.instancedDraws;
      stats_.instances += item.instances;
      // The cast comes before the product, so many copies of a large mesh cannot overflow an int.
      // 36 indices in 10 copies count as 120 triangles.
      stats_.triangles += static_cast<long long>(item.indexCount / 3) * item.instances;
    } else {
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT, first);
      stats_.triangles += item.indexCount / 3;
    }
    ++stats_.drawCalls;
  }

  void BindVertexArray(GLuint vao) {
    glBindVertexArray(vao);
    ++stats_.stateChanges;
  }

  // Colour, glow, shine and texture, sent only when they differ from the previous draw's.
  void UseMaterial(const gl::LitProgram& p, const Material& m) {
    // Compares addresses, not values, so a material must not change while a camera's items are
    // being drawn.
    if (lastMaterial_ != &m) {
      lastMaterial_ = &m;
      ++stats_.stateChanges;
      const Color a = m.Albedo();
      glUniform4f(p.color, a.r, a.g, a.b, a.a);
      glUniform3fv(p.emissive, 1, glm::value_ptr(m.emissive));
      glUniform1f(p.specular, m.specular);
    }
    const GLuint texture = m.texture ? gl::EnsureTexture(owner_, *m.texture).name : white_;
    if (texture == lastTexture_) return;
    lastTexture_ = texture;
    ++stats_.stateChanges;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }

  // Opaque pieces that share mesh, sub-mesh and material become one instanced draw, nearest
  // copy first, when there are at least two and the scene's local lights can be listed per
  // instance; every other opaque piece gets its light set (one per renderer).
  void FormInstances() {
    // The buffer is refilled for each camera, since both the copies in view and their order depend
    // on it.
    instances_.Clear();
    order_.clear();
    if (instancing_ && lights_.Listable())
      for (size_t i = 0; i < opaque_.size(); ++i)
        if (opaque_[i].kind == Kind::Lit) order_.push_back(i);
    // Sorts places, not the items themselves, by the same four fields SameDraw compares, so equal
    // pieces become neighbours. Distance comes last and puts the nearest copy at the front of its
    // run.
    std::sort(order_.begin(), order_.end(), [this](size_t x, size_t y) {
      const DrawItem& a = opaque_[x];
      const DrawItem& b = opaque_[y];
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex;
      if (a.indexCount != b.indexCount) return a.indexCount < b.indexCount;
      if (a.material != b.material) return a.material < b.material;
      return a.distance < b.distance;
    });
    groups_.clear();
    // Walks the runs of equal pieces, [a, b). For keys A A A B C it forms one group of three and
    // leaves B and C as single draws.
    for (size_t a = 0; a < order_.size();) {
      size_t b = a + 1;
      while (b < order_.size() && SameDraw(opaque_[order_[a]], opaque_[order_[b]])) ++b;
      if (b - a >= 2) {
        // Copied from the nearest piece, so the group is sorted by that distance.
        DrawItem group = opaque_[order_[a]];
        group.kind = Kind::Instanced;
        group.source = nullptr;
        group.skin = nullptr;
        group.model = nullptr;
        // Taken before the copies are added, so it is the first one's place: groups of 3 and 2
        // copies start at 0 and 3.
        group.members = instances_.Count();
        group.instances = static_cast<int>(b - a);
        group.lights = lights_.DirectionalSet();
        for (size_t k = a; k < b; ++k) {
          DrawItem& piece = opaque_[order_[k]];
          gl::InstanceData& d = instances_.Add(*piece.model);
          // Local lights differ from copy to copy, so each carries its own list; only the
          // directional set is shared by the whole draw.
          lights_.PickList(piece.sphere, d.lights);
          piece.instances = -1;
        }
        groups_.push_back(group);
      }
      a = b;
    }
    instances_.Upload();
    // Must wait until the grouping is over, because order_ holds places in opaque_ that an erase
    // would shift.
    std::erase_if(opaque_, [](const DrawItem& item) { return item.instances < 0; });
    const void* lastSource = nullptr;
    int lastSet = -1;
    for (DrawItem& item : opaque_) {
      // Batch cells already have their directional set.
      if (item.lights >= 0) continue;
      // Pieces of one renderer still follow each other here, in the order they were gathered, so
      // one set is picked for all of them.
      if (item.source != lastSource) {
        lastSource = item.source;
        lastSet = lights_.PickSet(item.sphere);
      }
      item.lights = lastSet;
    }
    // Added after the loop above; the sort in RenderCamera then puts them in their place.
    opaque_.insert(opaque_.end(), groups_.begin(), groups_.end());
  }

  void UploadBones(const SkinnedMeshRenderer& r) {
    const std::vector<Mat4>& palette = r.BonePalette();
    const size_t joints = std::min(r.mesh->skin.jointNodes.size(), static_cast<size_t>(Mesh::kMaxJoints));
    // Joints the palette does not cover stay at identity, and the buffer always has its full size.
    bonesScratch_.assign(Mesh::kMaxJoints, Mat4(1));
    for (size_t i = 0; i < joints && i < palette.size(); ++i) bonesScratch_[i] = palette[i];
    // A fresh store per skinned draw: rewriting a uniform buffer the previous draw still reads
    // makes tiled mobile drivers wait or copy.
    glBindBuffer(GL_UNIFORM_BUFFER, bones_);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(bonesScratch_.size() * sizeof(Mat4)), bonesScratch_.data(),
                 GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::kBonesBinding, bones_);
  }

  // Shared with every object made through owner_, which hold it weakly; either a false value or
  // its end tells them the context is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Has to stay above images_, whose initialiser reads it.
  gl::Maker owner_;
  gl::Programs programs_;
  gl::QuadBatcher batcher_;
  gl::ImageCache images_;
  GLuint white_ = 0;
  GLuint bones_ = 0;
  bool gles_ = false;
  bool initialised_ = false;
  bool rendered_ = false;
  GLuint output_ = 0;
  int width_ = 1;
  int height_ = 1;
  RenderStats stats_;
  EnvironmentSettings env_;
  // For sub-meshes and cell groups without a material of their own.
  Material defaultMaterial_;
  gl::FrameLights lights_;
  StaticBatches* batches_ = nullptr;  // the scene's, during RenderFrame
  SightZones* sight_ = nullptr;       // the scene's, during RenderFrame
  // Renderers drawn by the current camera, batch members included.
  int cameraDrawn_ = 0;
  std::vector<std::pair<Component*, WorldSprite*>> sprites_;
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> transparent_;
  std::vector<gl::SpriteDraw> spriteDraws_;
  std::vector<Mat4> bonesScratch_;
  // From here to lastTexture_, the state of the previous draw that Draw and its helpers compare
  // against. Code that changes GL state between draws has to reset the matching field.
  const void* lastSource_ = nullptr;
  int lastLights_ = -1;
  // Stored by Gather so that DepthPass reads the same index ranges as the lit pass.
  int depthDirection_ = 0;
  const gl::LitProgram* lastProgram_ = nullptr;
  const Material* lastMaterial_ = nullptr;
  // Differs from 0, which GL uses for no texture, so the first draw always binds.
  static constexpr GLuint kNoTexture = ~GLuint(0);
  GLuint lastTexture_ = kNoTexture;
  bool instancing_ = true;
  gl::InstanceBuffer instances_;
  std::vector<size_t> order_;      // opaque pieces by mesh and material, while grouping
  std::vector<DrawItem> groups_;   // this camera's instanced draws
};

}  // namespace

// Needs a current GL context. Returns null after logging the reason when setup fails; otherwise
// the caller owns the renderer, whose destructor makes GL calls and so needs that context current
// too.
std::unique_ptr<Renderer> CreateGlRenderer() {
  auto r = std::make_unique<GlRenderer>();
  std::string error;
  if (!r->Init(&error)) {
    LogError("renderer: {}", error);
    return nullptr;
  }
  return r;
}

}  // namespace dw
