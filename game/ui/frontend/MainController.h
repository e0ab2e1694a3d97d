#pragma once
// The main scene's director: frees the cursor, shows the backdrop and title at once (a black
// screen for seconds reads as a hang), fades the scene in, and shows the menu buttons (and, for a
// returning player, the rating window) 4 s after the scene starts.
#include <string>

#include "engine/object/component.h"

namespace duskwell {

class MainController : public dw::Component {
 public:
  static constexpr float kMenuDelay = 4.0f;  // seconds
  static constexpr const char* kMenuTemplate = "Engine/Scenes/Main/CanvasMainScene";
  static constexpr const char* kBackdropTemplate = "Engine/Scenes/Main/CanvasMainBackdrop";
  static constexpr const char* kRateTemplate = "UI/CanvasRate";
  static constexpr const char* kFadeTemplate = "UI/CanvasFxBlackWhite";

  static constexpr int kNoSoundTextId = 87;       // TranslateTex: no sound device
  static constexpr float kNoSoundSeconds = 5.0f;
  // Set by the launcher when a windowed run found no sound device: the first menu says so once,
  // or the silence looks like a fault of the game.
  static inline bool _soundMissingNotice = false;

  // Start, not OnCreate: the string tables are filled by the start-up step first.
  void Start() override;
  void OnDestroy() override;

 private:
  dw::Sequence ShowMenu();
};

// The font language (ISO 639-1) for a language key of the string tables: picks the CJK face
// matching the texts. "" for a key with no preference.
[[nodiscard]] const char* FontLanguageFor(const std::string& languageKey);

}  // namespace duskwell
