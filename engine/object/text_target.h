#pragma once
// Anything that shows a string (UI text, 3D text, text mesh). Lets game code set a label
// without knowing which widget kind sits on the object.
#include <string>

namespace dw {

class TextTarget {
 public:
  virtual ~TextTarget() = default;
  virtual void SetText(std::string text) = 0;
  [[nodiscard]] virtual const std::string& GetText() const = 0;
};

}  // namespace dw
