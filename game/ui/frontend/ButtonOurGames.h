#pragma once
// The games-portal button and the bridge to a web games portal. Only a web build would create
// the bridge; here none exists, so the button has no visible effect.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace duskwell {

class SDKLANG : public dw::Component {
 public:
  static inline dw::Handle<SDKLANG> _instance;
  static inline bool _SoundOff = false;  // not read
  static inline std::string _tld = "com";  // the portal's country domain (a setting)

  void OnCreate() override;
  void OnDestroy() override;
  // Opens the address through the portal; on this platform it does nothing.
  void _OpenUrl(std::string address);

  // The maker's developer page on the portal, in the portal's country domain.
  [[nodiscard]] static std::string DeveloperPageUrl();
};

class ButtonOurGames : public dw::Component {
 public:
  void _Click();
};

}  // namespace duskwell
