#pragma once
// Text placed in the 3D world (Text3D, and TextMesh under its other name). The text is laid out
// and drawn into its own picture, which the renderer shows as a quad centred on the object:
// the quad spans the object's local X (right) and Y (up) and reads correctly when seen looking
// along the object's +Z. One em is characterSize * fontSize / 10 metres.
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/text_target.h"
#include "engine/render/world_sprite.h"
#include "engine/ui/text/text_layout.h"

namespace dw {

class Text3D : public Component, public WorldSprite, public TextTarget {
 public:
  std::string text;
  std::shared_ptr<const Font> font;
  int fontSize = 32;
  float characterSize = 0.1f;
  TextAnchor alignment = TextAnchor::MiddleCenter;  // which point of the text sits on the object
  Color color;
  float lineSpacing = 1;
  bool faceCamera = false;  // turn the quad to the camera each time it is drawn

  // Where the renderer's camera is; set once per frame before drawing (faceCamera uses it).
  static void SetCameraPosition(const Vec3& position) { cameraPosition_ = position; }

  void SetText(std::string value) override { text = std::move(value); }
  [[nodiscard]] const std::string& GetText() const override { return text; }

  [[nodiscard]] std::shared_ptr<const Image2D> SpriteImage() const override;
  [[nodiscard]] Vec2 SpriteSize() const override;
  [[nodiscard]] Mat4 SpriteMatrix() const override;
  [[nodiscard]] Color SpriteTint() const override { return color; }
  // The placement turned so that +Z points from `camera` to the object (the text faces it).
  [[nodiscard]] Mat4 MatrixFacing(const Vec3& camera) const;

 private:
  void Refresh() const;
  static inline Vec3 cameraPosition_{0, 0, 0};
  // The picture is remade when the text or its look changes.
  mutable std::shared_ptr<Image2D> image_;
  mutable Vec2 offset_{0, 0};  // quad centre from the object, in metres (alignment)
  mutable std::string builtText_;
  mutable std::shared_ptr<const Font> builtFont_;
  mutable int builtSize_ = -1;
  mutable TextAnchor builtAlignment_ = TextAnchor::MiddleCenter;
  mutable float builtSpacing_ = -1;
};

class TextMesh : public Text3D {};

}  // namespace dw
