#include "engine/render/gl/gl_shaders.h"

#include <vector>

namespace dw::gl {
namespace {

// Written for both GLSL 3.30 core and GLSL ES 3.00: only the first lines differ.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef SKINNED
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
layout(std140) uniform Bones { mat4 uBones[128]; };
#endif
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 n = aNormal;
#ifdef SKINNED
  mat4 skin = aWeights.x * uBones[int(aJoints.x)] + aWeights.y * uBones[int(aJoints.y)] +
              aWeights.z * uBones[int(aJoints.z)] + aWeights.w * uBones[int(aJoints.w)];
  p = skin * p;
  n = mat3(skin) * n;
#endif
  vec4 world = uModel * p;
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * n;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uSpecular;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz: position, or direction towards the light; w: 0 directional, 1 point, 2 spot
uniform vec4 uLightColor[8];  // rgb: colour * intensity; w: range
uniform vec4 uLightSpot[8];   // xyz: spot direction; w: cosine of the half cone
uniform vec4 uFogColor;       // rgb; a: 1 when fog is on
uniform vec4 uFogParams;      // x: mode (0 linear, 1 exp, 2 exp2), y: density, z: start, w: end
layout(location = 0) out vec4 fragColor;

float FogAmount(float d) {
  if (uFogColor.a < 0.5) return 0.0;
  float visible;
  if (uFogParams.x < 0.5) visible = (uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 1e-4);
  else if (uFogParams.x < 1.5) visible = exp(-uFogParams.y * d);
  else visible = exp(-(uFogParams.y * d) * (uFogParams.y * d));
  return 1.0 - clamp(visible, 0.0, 1.0);
}

void main() {
  vec4 albedo = uColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  vec3 toEye = uCameraPos - vWorldPos;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  if (dot(n, v) < 0.0) n = -n;  // two-sided planes stay lit on both sides
  vec3 diffuse = uAmbient;
  vec3 spec = vec3(0.0);
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 l;
    float att = 1.0;
    if (uLightPos[i].w < 0.5) {
      l = uLightPos[i].xyz;
    } else {
      vec3 d = uLightPos[i].xyz - vWorldPos;
      float len = length(d);
      l = d / max(len, 1e-4);
      float x = clamp(len / max(uLightColor[i].w, 1e-4), 0.0, 1.0);
      att = (1.0 - x * x) * (1.0 - x * x);
      if (uLightPos[i].w > 1.5) {
        float c = dot(-l, uLightSpot[i].xyz);
        att *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.2), c);
      }
    }
    float ndl = max(dot(n, l), 0.0);
    diffuse += uLightColor[i].rgb * ndl * att;
    vec3 h = normalize(l + v);
    spec += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), 32.0) * uSpecular * att * step(0.0, ndl);
  }
  vec3 lit = albedo.rgb * diffuse + spec + uEmissive;
  fragColor = vec4(mix(lit, uFogColor.rgb, FogAmount(dist)), albedo.a);
}
)";

const char* const kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

const char* const kFlatFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * uTint * texture(uTexture, vUv); }
)";

GLuint Compile(GLenum kind, const std::string& source, std::string* error) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(bool gles, const std::string& defines, const char* vs, const char* fs, std::string* error) {
  const std::string head = std::string(gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n") + defines;
  GLuint v = Compile(GL_VERTEX_SHADER, head + vs, error);
  GLuint f = v ? Compile(GL_FRAGMENT_SHADER, head + fs, error) : 0;
  if (!f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

bool BuildLit(LitProgram& out, bool gles, bool skinned, std::string* error) {
  out.id = Link(gles, skinned ? "#define SKINNED 1\n" : "", kLitVertex, kLitFragment, error);
  if (!out.id) return false;
  const GLuint p = out.id;
  out.model = glGetUniformLocation(p, "uModel");
  out.viewProj = glGetUniformLocation(p, "uViewProj");
  out.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
  out.color = glGetUniformLocation(p, "uColor");
  out.emissive = glGetUniformLocation(p, "uEmissive");
  out.specular = glGetUniformLocation(p, "uSpecular");
  out.texture = glGetUniformLocation(p, "uTexture");
  out.ambient = glGetUniformLocation(p, "uAmbient");
  out.cameraPos = glGetUniformLocation(p, "uCameraPos");
  out.lightCount = glGetUniformLocation(p, "uLightCount");
  out.lightPos = glGetUniformLocation(p, "uLightPos");
  out.lightColor = glGetUniformLocation(p, "uLightColor");
  out.lightSpot = glGetUniformLocation(p, "uLightSpot");
  out.fogColor = glGetUniformLocation(p, "uFogColor");
  out.fogParams = glGetUniformLocation(p, "uFogParams");
  glUseProgram(p);
  glUniform1i(out.texture, 0);
  if (skinned) {
    const GLuint block = glGetUniformBlockIndex(p, "Bones");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(p, block, kBonesBinding);
  }
  return true;
}

}  // namespace

bool Programs::Build(bool gles, std::string* error) {
  std::string e;
  const auto fail = [&](const char* which) {
    if (error) *error = std::string(which) + " program: " + e;
    Release();
    return false;
  };
  if (!BuildLit(lit, gles, false, &e)) return fail("lit");
  if (!BuildLit(skinned, gles, true, &e)) return fail("skinned");
  flat.id = Link(gles, "", kFlatVertex, kFlatFragment, &e);
  if (!flat.id) return fail("flat");
  flat.transform = glGetUniformLocation(flat.id, "uTransform");
  flat.texture = glGetUniformLocation(flat.id, "uTexture");
  flat.tint = glGetUniformLocation(flat.id, "uTint");
  glUseProgram(flat.id);
  glUniform1i(flat.texture, 0);
  glUseProgram(0);
  return true;
}

void Programs::Release() {
  for (GLuint* p : {&lit.id, &skinned.id, &flat.id}) {
    if (*p) glDeleteProgram(*p);
    *p = 0;
  }
}

}  // namespace dw::gl
