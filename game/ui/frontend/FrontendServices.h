#pragma once
// Application facts and services the front end needs beyond the engine: the product name and
// identifier (build settings), the store page, opening an address in the system browser, and
// keeping the screen awake. The platform layer installs the real URL opener; until it does, an
// address is only logged and written to the run trace ("url <address>").
#include <functional>
#include <string>

#include "engine/object/component.h"

namespace duskwell {

struct FrontendServices {
  static inline std::string productName = "Duskwell";
  static inline std::string applicationIdentifier = "com.duskwell.game";
  // True once the consent screen asked that the screen never dims or sleeps.
  static inline bool screenNeverSleeps = false;

  using UrlOpener = std::function<void(const std::string& address)>;
  // nullptr restores the default (log and trace only).
  static void SetUrlOpener(UrlOpener opener);
  static void OpenURL(const std::string& address);

  // The game's page in the platform's app store: the store base address and the identifier.
  [[nodiscard]] static std::string StorePageUrl();

 private:
  static inline UrlOpener opener_;
};

// Plays "Sounds/Standart/click" once at the position of `window`'s object, through the pool.
void PlayClickSound(const dw::Component& window);

}  // namespace duskwell
