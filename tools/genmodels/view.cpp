// modelview: renders the generated characters offscreen to look at them.
//   modelview [content folder] [output folder]
// For each character: idle and mid-walk, from the front, the side and behind (one PNG each, plus
// a sheet of all six), and the murderer down a dark corridor at 10 m as the player meets it.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/command_line.h"
#include "engine/animation/animator.h"
#include "engine/animation/register.h"
#include "engine/core/log.h"
#include "engine/core/png_file.h"
#include "engine/object/scene.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/register.h"
#include "engine/render/renderer.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"

namespace {

// Every render and tile has this pixel size. Sheet copies by these constants and not by each
// image's own size, so all pictures must share them.
constexpr int kW = 480, kH = 640;

// One character to photograph. The idle and walk strings are handed to Animator::Play as state
// names, so they must match states in the named controller; the pets use "Run" as their walk.
struct Subject {
  const char* model;       // Models/<model>
  const char* controller;  // Models/<controller>
  const char* idle;
  const char* walk;
  // Sets the aim point (half of it) and the eye distance (2.6 times it) in the plain shots, so
  // every subject fills the same share of the picture: a 0.5 m cat is shot from 1.3 m, the 2.2 m
  // murderer from 5.72 m.
  float height;  // metres, for framing
  // Entry i goes to the renderer's material slot i, so the order must follow the slots of the
  // mesh.
  std::vector<std::string> materials;  // resource paths; "#rrggbb" makes a plain colour
};

// A leading '#' picks the plain colour path; any other reference, an empty one included, goes to
// the resource loader.
std::shared_ptr<const dw::Material> MaterialFor(const std::string& ref) {
  if (!ref.empty() && ref[0] == '#') {
    // Stays 0, which is black, if sscanf finds no hex digits.
    unsigned rgb = 0;
    std::sscanf(ref.c_str() + 1, "%x", &rgb);
    // Cuts one byte out of the packed colour and scales it to 0..1. For "#d9b39a", c(16) takes
    // 0xd9 = 217 and gives about 0.85.
    auto c = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xff) / 255.0f; };
    return dw::Material::Solid({c(16), c(8), c(0), 1}, ref);
  }
  return dw::Resources::Load<dw::Material>(ref);
}

// The direction need not have unit length, because Shoot normalizes it, but it must not be zero.
struct View {
  const char* name;
  dw::Vec3 direction;  // from the model towards the eye
};

// Builds a new scene for each shot, so no lights, fog or animation state carry over from one
// picture to the next.
class Viewer {
 public:
  Viewer(dw::OffscreenContext& ctx, dw::Renderer& renderer) : ctx_(ctx), renderer_(renderer) {}

  // One frame of `s` playing `state` at `normalizedTime`, eye `distance` metres along `dir`.
  bool Shoot(const Subject& s, const char* state, float normalizedTime, dw::Vec3 dir, float distance, bool corridor,
             dw::Image2D& out) {
    dw::Scene scene("ModelView");
    dw::Scene::SetActive(&scene);
    dw::EnvironmentSettings& env = scene.System<dw::RenderEnvironment>().settings;
    env.ambientColor = corridor ? dw::Color{0.03f, 0.03f, 0.04f, 1} : dw::Color{0.22f, 0.22f, 0.25f, 1};
    env.fog = corridor;
    env.fogColor = {0.01f, 0.01f, 0.015f, 1};
    env.fogDensity = 0.04f;

    dw::SceneObject* model = scene.CreateObject("Model");
    auto* smr = model->AddComponent<dw::SkinnedMeshRenderer>();
    smr->mesh = dw::Resources::Load<dw::Mesh>(std::string("Models/") + s.model);
    for (size_t i = 0; i < s.materials.size(); ++i) smr->SetMaterial(static_cast<int>(i), MaterialFor(s.materials[i]));
    auto* animator = model->AddComponent<dw::Animator>();
    animator->controller = dw::Resources::Load<dw::AnimatorController>(std::string("Models/") + s.controller);
    animator->model = dw::Resources::Load<dw::AnimatedModel>(std::string("Models/") + s.model);
    // Mesh, controller and animated model are all needed for a posed picture. Materials are not
    // checked here.
    if (!smr->mesh || !animator->controller || !animator->model) return false;

    const dw::Vec3 target(0, s.height * (corridor ? 0.6f : 0.5f), 0);
    // The corridor eye ignores dir and the subject's height: it stands at a fixed 1.6 m, a little
    // off centre, `distance` metres along +Z.
    const dw::Vec3 eyePos = corridor ? dw::Vec3(0.3f, 1.6f, distance) : target + glm::normalize(dir) * distance;
    dw::SceneObject* eye = scene.CreateObject("Eye");
    eye->GetTransform().SetPosition(eyePos);
    eye->GetTransform().LookAt(corridor ? dw::Vec3(0, 1.3f, 0) : target);
    auto* cam = eye->AddComponent<dw::Camera>();
    cam->fieldOfView = corridor ? 60 : 30;
    cam->nearClipPlane = 0.05f;
    cam->backgroundColor = corridor ? dw::Color{0.01f, 0.01f, 0.015f, 1} : dw::Color{0.30f, 0.32f, 0.36f, 1};

    if (corridor) {  // the player's torch, and a dim ceiling lamp behind the murderer
      // The torch sits on the eye object itself, so it shares the camera's position and aim. Its
      // range of 18 reaches past the model when the eye is 10 m away.
      auto* torch = eye->AddComponent<dw::Light>();
      torch->type = dw::LightType::Spot;
      torch->color = {1.0f, 0.92f, 0.8f, 1};
      torch->intensity = 2.2f;
      torch->range = 18;
      torch->spotAngle = 40;
      dw::SceneObject* lamp = scene.CreateObject("Lamp");
      // Negative Z is the far side of the model from the corridor eye, so this light catches the
      // figure's outline from behind.
      lamp->GetTransform().SetPosition({0, 2.6f, -2.5f});
      auto* l = lamp->AddComponent<dw::Light>();
      l->type = dw::LightType::Point;
      l->color = {0.9f, 0.75f, 0.5f, 1};
      l->intensity = 1.2f;
      l->range = 6;
    } else {
      dw::SceneObject* key = scene.CreateObject("Key");
      key->GetTransform().SetEulerAngles({40, 150, 0});
      auto* k = key->AddComponent<dw::Light>();
      k->type = dw::LightType::Directional;
      k->color = {1, 0.96f, 0.9f, 1};
      k->intensity = 1.0f;
      dw::SceneObject* fill = scene.CreateObject("Fill");
      fill->GetTransform().SetEulerAngles({20, -40, 0});
      auto* f = fill->AddComponent<dw::Light>();
      f->type = dw::LightType::Directional;
      f->color = {0.6f, 0.65f, 0.8f, 1};
      f->intensity = 0.45f;
    }

    // The order matters: start the components, choose the state and its time, then advance by zero
    // seconds to apply the pose. A positive step would move the clip past the requested moment.
    scene.RunStarts();
    animator->Play(state, -1, normalizedTime);
    animator->Advance(0);
    ctx_.MakeCurrent();
    // Left empty, so nothing is drawn over the picture.
    dw::DrawList2D ui;
    renderer_.RenderFrame(scene, ui, kW, kH);
    // Reads back the frame just rendered, so it has to follow RenderFrame. Its result is what
    // Shoot reports.
    const bool ok = renderer_.ReadFrame(out);
    dw::Scene::SetActive(nullptr);
    return ok;
  }

 private:
  // Borrowed, not owned: the context and the renderer must outlive the Viewer.
  dw::OffscreenContext& ctx_;
  dw::Renderer& renderer_;
};

bool WritePng(const std::string& file, const dw::Image2D& img) { return dw::WritePng(file, img.width, img.height, img.rgba); }

// Pastes `tiles` (all one size) into a grid `columns` wide.
dw::Image2D Sheet(const std::vector<dw::Image2D>& tiles, int columns) {
  dw::Image2D sheet;
  // Rounds up so that a part-filled last row still gets space: 6 tiles in 3 columns give (6 + 2) /
  // 3 = 2 rows, 7 tiles give 3. The column count must be above zero.
  const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  sheet.width = kW * columns;
  sheet.height = kH * rows;
  // Four bytes a pixel, all zero, so cells without a tile stay fully transparent.
  sheet.rgba.assign(static_cast<size_t>(sheet.width * sheet.height * 4), 0);
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Cells fill left to right, then down. With 3 columns, tile 4 lands at x = 4 % 3 * 480 = 480
    // and y = 4 / 3 * 640 = 640.
    const int ox = static_cast<int>(i) % columns * kW, oy = static_cast<int>(i) / columns * kH;
    // Goes row by row because a sheet row is `columns` times as long as a tile row; one block copy
    // would smear the tile across its neighbours.
    for (int y = 0; y < kH; ++y)
      std::copy_n(&tiles[i].rgba[static_cast<size_t>(y * kW * 4)], kW * 4,
                  &sheet.rgba[static_cast<size_t>(((oy + y) * sheet.width + ox) * 4)]);
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = "content", outDir = "modelview";
  CLI::App app{"Writes offscreen pictures of each character in idle and its other clips.", "modelview"};
  dw::ConfigureCommandLine(app);
  app.add_option("content", content, "Content folder")->capture_default_str();
  app.add_option("out", outDir, "Folder for the pictures")->capture_default_str();
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  std::filesystem::create_directories(outDir);
  // Component types, loaders and the content root are all set up before the first Shoot, which
  // creates components and loads resources.
  dw::RegisterRenderComponents();
  dw::RegisterAnimationComponents();
  dw::RegisterResourceLoaders();
  dw::Resources::SetContentRoot(content);

  std::string error;
  // The renderer is made after this because it needs a GL context to work in.
  auto ctx = dw::OffscreenContext::Create(kW, kH, &error);
  if (!ctx) {
    dw::LogError("modelview: no offscreen GL context: {}", error);
    return 1;
  }
  auto renderer = dw::CreateGlRenderer();
  if (!renderer) return 1;

  const std::string enemy = "Bots/Enemy/Materials/Murderer";
  // The corridor shot further down takes the murderer as subjects[1], so keep that entry second.
  const std::vector<Subject> subjects = {
      {"Humanoid", "Humanoid", "idle", "walk", 1.8f, {"Skins/Players/0", "Skins/Players/0", "#d9b39a"}},
      {"Murderer", "Murderer", "idle", "walk", 2.2f, {enemy + "Legs", enemy + "Body", enemy + "Head"}},
      {"Doorman", "Character", "idle", "walk", 1.8f, {"#1f1f29", "#731419", "#dbb399"}},
      {"Fox", "Pet", "Idle_A", "Run", 0.6f, {"#d96b26"}},
      {"Cat", "Pet", "Idle_A", "Run", 0.5f, {"#5a5452"}},
      {"Dog", "Pet", "Idle_A", "Run", 0.7f, {"#9e754c"}},
  };
  // The small Y parts lift the eye slightly: for a 1.8 m subject the front view stands 4.68 m off
  // and about 0.37 m above the aim point. The back view is also turned a little to one side.
  const View views[] = {{"front", {0, 0.08f, 1}}, {"side", {1, 0.08f, 0}}, {"back", {0.35f, 0.15f, -1}}};
  Viewer viewer(*ctx, *renderer);
  // A failed tile sets this to 1 but does not stop the run, so the other pictures are still made.
  int rc = 0;
  for (const Subject& s : subjects) {
    std::vector<dw::Image2D> tiles;
    for (int pose = 0; pose < 2; ++pose)
      for (const View& v : views) {
        dw::Image2D img;
        const char* state = pose == 0 ? s.idle : s.walk;
        // Walk: a quarter of the cycle has the legs at full stride.
        if (!viewer.Shoot(s, state, pose == 0 ? 0.2f : 0.25f, v.direction, s.height * 2.6f, false, img)) {
          dw::LogError("modelview: cannot render {}", s.model);
          rc = 1;
          continue;
        }
        const std::string file = outDir + "/" + s.model + "_" + (pose == 0 ? "idle" : "walk") + "_" + v.name + ".png";
        if (!WritePng(file, img)) rc = 1;
        tiles.push_back(std::move(img));
      }
    // Only a full set makes a sheet. With a tile missing, the later ones would slide into the
    // wrong cells; with all six, idle is the top row and walk the bottom one.
    if (tiles.size() == 6 && WritePng(outDir + "/" + s.model + "_sheet.png", Sheet(tiles, 3)))
      std::printf("%s/%s_sheet.png\n", outDir.c_str(), s.model);
  }
  dw::Image2D corridor;
  if (viewer.Shoot(subjects[1], "walk", 0.25f, {0, 0, 1}, 10, true, corridor) &&
      WritePng(outDir + "/Murderer_corridor_10m.png", corridor))
    std::printf("%s/Murderer_corridor_10m.png\n", outDir.c_str());
  // The renderer is destroyed while its context is still alive and current, so GL calls made
  // during its clean-up have a context to act on.
  ctx->MakeCurrent();
  renderer.reset();
  return rc;
}
