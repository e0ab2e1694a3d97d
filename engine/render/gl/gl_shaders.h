#pragma once
// Private to the GL renderer: the shader programs and their uniform locations.
#include <epoxy/gl.h>

#include <string>

namespace dw::gl {

// Attribute slots shared by every mesh program.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kJoints = 3, kWeights = 4, kMember = 5, kColor = 6 };
// Per instance: model matrix (four columns), normal matrix (three), two ivec4 of light indices.
enum InstanceAttribute : GLuint { kInstanceModel = 7, kInstanceNormal = 11, kInstanceLights = 14 };
constexpr GLuint kBonesBinding = 0;
constexpr GLuint kSceneLightsBinding = 1;   // batched: the scene's local lights
constexpr GLuint kMemberLightsBinding = 2;  // batched: each member's local light indices
constexpr int kMaxLights = 8;
constexpr int kSceneLights = 128;   // local lights a batched draw can reach; more: pieces drawn one by one
constexpr int kBatchMembers = 256;  // pieces per batched draw (two ivec4 of light indices each)

struct LitProgram {
  GLuint id = 0;
  GLint model = -1, viewProj = -1, normalMatrix = -1;
  GLint color = -1, emissive = -1, specular = -1, texture = -1;
  GLint ambient = -1, cameraPos = -1, lightCount = -1;
  GLint lightPos = -1, lightColor = -1, lightSpot = -1;
  GLint fogColor = -1, fogParams = -1;
};

struct DepthProgram {  // depth pass of merged static pieces
  GLuint id = 0;
  GLint model = -1, viewProj = -1;
};

struct FlatProgram {  // UI quads and world sprites: textured, tinted, unlit
  GLuint id = 0;
  GLint transform = -1, texture = -1, tint = -1;
};

struct Programs {
  LitProgram lit;
  LitProgram skinned;
  LitProgram batched;  // merged static pieces, lit per piece
  LitProgram instanced;  // copies of one mesh and material, placed and lit per instance
  DepthProgram depth;
  FlatProgram flat;
  // Builds every program; false with `error` set when one does not compile or link.
  bool Build(bool gles, std::string* error);
  void Release();
};

}  // namespace dw::gl
