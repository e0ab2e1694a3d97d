#pragma once
// A picture placed in the 3D world (3D text, text mesh, a billboard). A component implementing
// this is drawn by the renderer as a quad of SpriteSize() metres centred on the object.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/draw_list_2d.h"

namespace dw {

class WorldSprite {
 public:
  virtual ~WorldSprite() = default;
  [[nodiscard]] virtual std::shared_ptr<const Image2D> SpriteImage() const = 0;
  [[nodiscard]] virtual Vec2 SpriteSize() const = 0;  // width, height in metres
  [[nodiscard]] virtual Mat4 SpriteMatrix() const = 0;  // world placement of the quad's centre
  [[nodiscard]] virtual Color SpriteTint() const { return {}; }
};

}  // namespace dw
