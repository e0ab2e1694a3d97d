#pragma once
// The language window: each button picks one of the twelve languages for this process; the
// main menu is then reloaded so its start-up step refills both string tables.
#include <string>

#include "engine/object/component.h"

namespace duskwell {

class CanvasLanguages : public dw::Component {
 public:
  static constexpr float kReloadWait = 1.0f;  // seconds: shorter than the usual scene change

  void OnCreate() override;

  void _Russian() { Choose("Russian"); }
  void _English() { Choose("English"); }
  void _Turkish() { Choose("Turkish"); }
  void _Spanish() { Choose("Spanish"); }
  void _Portuguese() { Choose("Portuguese"); }
  void _Arabic() { Choose("Arabic"); }
  void _German() { Choose("German"); }
  void _Japanese() { Choose("Japanese"); }
  void _Korean() { Choose("Korean"); }
  void _French() { Choose("French"); }
  void _Chinese() { Choose("Chinese"); }
  void _Italian() { Choose("Italian"); }
  // Reloads the main menu; closing without a choice reloads it too.
  void _Close();

 private:
  void Choose(const char* language);
};

}  // namespace duskwell
