#pragma once
// Which OpenGL flavour a context is made with. Phones only have OpenGL ES, so a desktop run can
// ask for ES 3.0 to see exactly what they would draw.
namespace dw {

enum class GlApi {
  Any,      // desktop GL 3.3 core, else OpenGL ES 3.0
  Desktop,  // desktop GL 3.3 core only
  Es,       // OpenGL ES 3.0 only
};

}  // namespace dw
