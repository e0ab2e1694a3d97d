#pragma once
// Ambient talk: BotAnyDialog floats a line over a character every 40 to 69 s; OskoSay speaks
// a monologue with a flapping mouth (one speaker at a time); Selka and Tavo play a voice line
// once when the player first comes within 3 m (Tavo waves all along).
#include <memory>
#include <string>
#include <vector>

#include "game/characters/Bots.h"
#include "game/core/EventManager.h"

namespace dw {
class Material;
class SkinnedMeshRenderer;
}  // namespace dw

namespace duskwell {

class BotAnyDialog : public dw::Component {
 public:
  static constexpr int kIntervalMin = 40;  // [s]
  static constexpr int kIntervalMax = 69;  // [s], inclusive
  static constexpr const char* kBubbleTemplate = "UI3D/Message3DV2";

  int _IDtranslate = 0;
  float _timer = 0;

  void Start() override;
  dw::Sequence _ShowDialog();
};

class OskoSay : public Bots {
 public:
  static constexpr float kLineSpacing = 4;    // [s]
  static constexpr float kLineShown = 4;      // [s]
  static constexpr float kMouthMin = 0.2f;    // [s]
  static constexpr float kMouthMax = 0.4f;    // [s]
  static constexpr float kHandOver = 0.1f;    // the previous speaker stops first [s]
  static constexpr const char* kEndEvent = "EndOskoSay";

  dw::Handle<dw::SkinnedMeshRenderer> _SkinnedMeshRenderer;
  std::vector<int> _idTranslate;
  std::vector<std::shared_ptr<const dw::Material>> _Material;
  std::string _animation = "idle";
  float _timerStart = 0;
  float _TimeSay = 0;
  float _ScriptStart = 0;
  dw::Handle<dw::SceneObject> _Message;
  bool _StartSay = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  dw::Sequence _Start(float delay);
  dw::Sequence _ShowMessage(int id, float delay);
  void EndOskoSay(const EventData& data);
  void _SayVoid(const std::shared_ptr<const dw::Material>& material);

 private:
  void SayRandom();
};

// Plays the voice line template once the player is within 3 m.
bool PlayVoiceNearPlayer(dw::Component& speaker, int& state, const char* sound);

class Selka : public dw::Component {
 public:
  int _StateSound = 0;
  void Update() override;
};

class Tavo : public Bots {
 public:
  int _StateSound = 0;
  void Update() override;
};

}  // namespace duskwell
