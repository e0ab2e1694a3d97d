#pragma once
// Global game state and the start-up component every scene carries. Its start-up step runs
// before any other component of the scene starts (lowest execution order).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/core/records.h"

namespace duskwell {

class FPSController;
class Bots;

class StaticS : public dw::Component {
 public:
  // Process-wide state; ResetStatics() restores these defaults (tests).
  static inline bool initialization = false;
  static inline dw::Handle<dw::SceneObject> _Canvas;
  static inline int _GameMode = 1;  // 0 ghost, 1 normal, 2 hard
  static inline bool _GamePause = false;
  static inline bool _AutoShoot = false;
  static inline dw::Handle<FPSController> _FPSController;
  static inline std::shared_ptr<TaskList> _Tasks;
  static inline std::shared_ptr<BackPackList> _BackPack;
  static inline std::shared_ptr<PetList> _Pets;
  static inline std::shared_ptr<SkinList> _SkinDictionary;
  static inline std::shared_ptr<std::vector<dw::Handle<Bots>>> _BotsOnScene;
  static inline int _TaskCurrentID = 0;
  static inline int _LevelPlayer = 0;
  static inline int _Money = 0;
  static inline int _Lifes = 0;
  static inline int _Food = 100;
  static inline int _Water = 100;
  static inline std::string _StatePlayer = "normal";
  static inline int _Setup_FPS_view = 0;
  static inline float _Setup_Sensitivity = 1.0f;
  static inline std::string _Language;
  static inline std::string _Device = "mobile";

  bool initializationLocal = false;
  static inline bool _pausedByFocus = false;  // the game was running when the focus went

  int ExecutionOrder() const override { return -1000; }
  void Start() override;
  // For a scene's own start-up (a level, the promotional scene): the scene's start-up component,
  // added to `host` when the scene carries none (one bus per scene), and started now, since what
  // the caller sets up next needs its state.
  static StaticS& StartUpOn(dw::SceneObject& host);
  // Focus lost or the app in the background: the game pauses until it comes back, then is as it
  // was (a window that paused it keeps it paused).
  void OnApplicationPause(bool paused) override;

  // Restores every static field above to its default (and forgets the lists).
  static void ResetStatics();

  // Message factory.
  static dw::SceneObject* _Message(const std::string& text, float lifetime, const std::string& iconPath);
  static dw::SceneObject* _MessageGiftReward(const std::string& text, const std::string& iconPath);
  static void _MessageDialogLeft(const std::string& text, float lifetime);
  static void _MessageDialogRight(const std::string& text, float lifetime);
  static dw::SceneObject* _Message3D(dw::SceneObject* follow, dw::Transform* parent, const dw::Vec3& localPosition,
                                     const std::string& text, float lifetime);
  static void _CreateLoading();
  static dw::SceneObject* _CreateLoadings();
};

}  // namespace duskwell
