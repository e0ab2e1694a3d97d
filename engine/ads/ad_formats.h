#pragma once
// The three ad formats of the local network. Create one with a unit id, set its event handlers,
// load it with a request, show it once it reports loaded, destroy it (or let it go out of scope).
// Every event arrives through AdNetwork::Deliver on the frame loop, never inside these calls.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_network.h"

namespace dw::ads {

struct AdSize {
  int widthDp = 320;
  int heightDp = 50;
  // A banner as wide as asked for, of a fixed height.
  static AdSize Flexible(int widthDp, int heightDp) { return {widthDp, heightDp}; }
};
enum class AdPosition { Top, Bottom };

struct Reward {
  std::string type;
  double amount = 0;
};

// The handlers a format may raise; a banner never raises the full-screen ones.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string&)> failedToLoad;
  std::function<void()> returnedToApplication;
  std::function<void()> leftApplication;
  std::function<void()> clicked;
  std::function<void()> shown;
  std::function<void()> dismissed;
  std::function<void(const std::optional<std::string>&)> impression;  // raw data, or none
  std::function<void(const std::string&)> failedToShow;
  std::function<void(const Reward&)> rewarded;
};

enum class Format { Banner, Interstitial, Rewarded };

namespace detail {
struct AdState;
}

class Ad {
 public:
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;
  virtual ~Ad();

  AdEvents events;
  void LoadAd(const AdRequest& request);
  [[nodiscard]] bool IsLoaded() const;
  // Banner: shows the loaded banner. Full-screen formats: takes the screen once.
  void Show();
  // Removes the ad (and its picture); no event of it arrives afterwards.
  void Destroy();
  [[nodiscard]] bool Destroyed() const { return !state_; }
  [[nodiscard]] bool Showing() const;
  [[nodiscard]] const std::string& UnitId() const { return unit_; }
  [[nodiscard]] Format Kind() const { return format_; }

 protected:
  Ad(Format format, std::string unitId);
  std::shared_ptr<detail::AdState> state_;
  std::string unit_;
  Format format_;
};

class BannerView : public Ad {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  [[nodiscard]] AdSize Size() const { return size_; }
  [[nodiscard]] AdPosition Position() const { return position_; }

 private:
  AdSize size_;
  AdPosition position_;
};

class InterstitialAd : public Ad {
 public:
  explicit InterstitialAd(std::string unitId) : Ad(Format::Interstitial, std::move(unitId)) {}
};

class RewardedAd : public Ad {
 public:
  explicit RewardedAd(std::string unitId) : Ad(Format::Rewarded, std::move(unitId)) {}
};

// How many ads of the network are on screen now (tests and the trace).
[[nodiscard]] int AdsOnScreen();

}  // namespace dw::ads
