#pragma once
// The two advertising calls the front end makes, on the scene's orchestrator when one lives.
namespace duskwell {

// An interstitial if one is loaded (Play in the main menu).
void FrontendShowInterstitial();
// Removes the banner (while the language window is up).
void FrontendDestroyBanner();

}  // namespace duskwell
