#pragma once
// The gift message after a reward ("UI/CanvasMessageReward", made by StaticS::_MessageGiftReward)
// and the received-item window ("UI/ImageGift"). Both show the picture of a camera in their
// template through a 1920 x 1080 picture buffer named "ScreenMemory".
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Camera;
class Image;
class RawImage;
class RenderTexture;
class Text;
struct Image2D;
}  // namespace dw

namespace duskwell {

// A camera drawing into a picture buffer that a raw image shows; released with its owner.
class ScreenMemory {
 public:
  static constexpr int kWidth = 1920, kHeight = 1080;
  ScreenMemory() = default;
  ScreenMemory(const ScreenMemory&) = delete;
  ScreenMemory& operator=(const ScreenMemory&) = delete;
  ~ScreenMemory();
  void Attach(const dw::Handle<dw::Camera>& camera, const dw::Handle<dw::RawImage>& image);
  [[nodiscard]] const dw::RenderTexture* Target() const { return target_.get(); }

 private:
  std::shared_ptr<dw::RenderTexture> target_;
  std::shared_ptr<dw::Image2D> picture_;
  int hook_ = -1;
};

class CanvasMessageReward : public dw::Component {
 public:
  static inline std::string _SendText;  // what the next gift message shows
  dw::Handle<dw::Text> _textTmp;
  dw::Handle<dw::Image> _Ico;
  dw::Handle<dw::Camera> _Camera;
  dw::Handle<dw::RawImage> _RawImage;

  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void _Close();
  [[nodiscard]] const ScreenMemory& Picture() const { return _RenderTexture; }

 private:
  ScreenMemory _RenderTexture;
};

class ImageGift : public dw::Component {
 public:
  dw::Handle<dw::Camera> _Camera;
  dw::Handle<dw::RawImage> _RawImage;
  dw::Handle<dw::Image> _ImageGift;  // set by the opener: the item's icon or the skin's picture

  void OnCreate() override;
  void Update() override;
  void _Close();
  [[nodiscard]] const ScreenMemory& Picture() const { return _RenderTexture; }

 private:
  ScreenMemory _RenderTexture;
};

}  // namespace duskwell
