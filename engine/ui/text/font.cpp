/*
 * Loads fonts from JSON manifests and keeps the faces, each opened twice: with FreeType for
 * rasterising and with HarfBuzz for shaping. Each manifest entry is checked, opened and appended
 * to the font's face list, whose positions serve as face numbers elsewhere. The process-wide
 * language setting decides the order in which those faces are tried. Opening and closing FreeType
 * faces goes through one mutex, because they share a single library object.
 */
#include "engine/ui/text/font.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/ui/text/font_private.h"

namespace dw {
namespace text {

// The initialiser runs once, so a failure is remembered: later calls get null too, and OpenFace
// reports it for each face.
FT_Library FreeTypeLibrary() {
  // Lives for the process: faces of cached fonts may outlive any owner we could give it.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
      LogError("FreeType: initialisation failed");
      return static_cast<FT_Library>(nullptr);
    }
    return lib;
  }();
  return library;
}

// Opening and closing faces changes the shared FT_Library: fonts may load on a loader thread while
// the frame thread draws. Glyph loading works on one face and needs no lock.
std::mutex& FaceLifetimeMutex() {
  static std::mutex m;
  return m;
}

// Sole owner of the handles in faces. Both are checked for null before release, and the lock is
// needed because FT_Done_Face changes the shared library.
FontImpl::~FontImpl() {
  std::lock_guard lock(FaceLifetimeMutex());
  for (Face& f : faces) {
    if (f.hb) hb_font_destroy(f.hb);
    if (f.ft) FT_Done_Face(f.ft);
  }
}

namespace {

// 0 untagged, 1 exact language match, 2 same primary language, 3 another language.
int LanguageRank(const Face& face, const std::string& language) {
  if (face.languages.empty()) return 0;
  const std::string primary = language.substr(0, language.find('-'));
  int rank = 3;
  for (const std::string& tag : face.languages) {
    // An exact match returns at once, while a primary match keeps looping because a later tag may
    // still be exact.
    if (!language.empty() && tag == language) return 1;
    if (!primary.empty() && tag.substr(0, tag.find('-')) == primary) rank = 2;
  }
  return rank;
}

// Names must match exactly, including case; anything else passes through unchanged and is treated
// as a code.
std::string NormaliseLanguage(std::string language) {
  // The game knows languages by English name; accept those as well as codes.
  static const std::pair<const char*, const char*> kNames[] = {
      {"Japanese", "ja"}, {"Korean", "ko"}, {"Chinese", "zh"}, {"ChineseSimplified", "zh"},
      {"ChineseTraditional", "zh-Hant"}, {"Arabic", "ar"}, {"Russian", "ru"}, {"English", "en"}};
  for (const auto& [name, code] : kNames)
    if (language == name) return code;
  return language;
}

// A function-local static is constructed on first use, so the setting does not depend on the order
// in which other globals are initialised.
std::string& LanguageSetting() {
  static std::string language;
  return language;
}

// Opens one face; "" on success or what went wrong.
std::string OpenFace(Face& face) {
  FT_Library lib = FreeTypeLibrary();
  if (!lib) return "FreeType is not available";
  // Released straight after the open, so the file check and the HarfBuzz work below do not hold up
  // other threads.
  std::unique_lock lock(FaceLifetimeMutex());
  const FT_Error error = FT_New_Face(lib, face.file.c_str(), face.index, &face.ft);
  lock.unlock();
  if (error != 0) {
    face.ft = nullptr;
    std::error_code ec;
    return std::filesystem::exists(face.file, ec) ? "not a font file FreeType can read (or no face " +
                                                        std::to_string(face.index) + " in it)"
                                                  : "file not found";
  }
  // HarfBuzz reads the file on its own rather than through the FreeType face, so neither handle
  // depends on the other's lifetime.
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(face.file.c_str());
  if (!blob) return "cannot be read";
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(face.index));
  // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face,
  // so our own references can be dropped here and below.
  hb_blob_destroy(blob);
  face.hb = hb_font_create(hbFace);
  // At least 1, because the shaper divides by this value.
  face.unitsPerEm = static_cast<float>(std::max(1u, hb_face_get_upem(hbFace)));
  hb_face_destroy(hbFace);
  const int upem = static_cast<int>(face.unitsPerEm);
  hb_font_set_scale(face.hb, upem, upem);
  hb_font_extents_t ext{};
  // FreeType's metrics stand in when HarfBuzz has none or reports no positive ascender.
  if (hb_font_get_h_extents(face.hb, &ext) && ext.ascender > 0) {
    face.ascender = static_cast<float>(ext.ascender);
    face.descender = static_cast<float>(ext.descender);
    face.lineGap = static_cast<float>(ext.line_gap);
  } else {
    face.ascender = static_cast<float>(face.ft->ascender);
    face.descender = static_cast<float>(face.ft->descender);
    // The height is the baseline distance and the descender is negative: height 1200, ascender 800
    // and descender -200 leave a gap of 200.
    face.lineGap = static_cast<float>(face.ft->height - face.ft->ascender + face.ft->descender);
  }
  return {};
}

}  // namespace

// Returns indices into faces and leaves the faces themselves in place, since glyphs and atlas keys
// refer to them by position. The reference stays valid, but its contents change on the first call
// after a language switch.
const std::vector<int>& FontImpl::FaceOrder() {
  const std::string& language = Font::Language();
  if (language == orderLanguage) return order;
  orderLanguage = language;
  order.clear();
  for (int i = 0; i < static_cast<int>(faces.size()); ++i) order.push_back(i);
  // The sort must be stable: faces of equal rank keep their manifest order, which is the fallback
  // order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return LanguageRank(faces[static_cast<size_t>(a)], language) < LanguageRank(faces[static_cast<size_t>(b)], language);
  });
  return order;
}

}  // namespace text

Font::Font() : impl_(std::make_unique<text::FontImpl>()) {}
Font::~Font() = default;

int Font::FaceCount() const { return static_cast<int>(impl_->faces.size()); }
std::string Font::FaceFile(int face) const {
  return face >= 0 && face < FaceCount() ? impl_->faces[static_cast<size_t>(face)].file : std::string();
}
const std::string& Font::SourceFile() const { return impl_->source; }

void Font::SetLanguage(std::string language) { text::LanguageSetting() = text::NormaliseLanguage(std::move(language)); }
const std::string& Font::Language() { return text::LanguageSetting(); }

// Problems with the document itself end the load, while a bad entry costs only that face. The load
// succeeds if at least one face opens.
std::shared_ptr<const Font> Font::LoadManifest(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    LogError("font '{}': cannot open the file", filePath);
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // With exceptions off, a syntax error yields a discarded value, which the next check turns into
  // a logged failure.
  const nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    LogError("font '{}': malformed JSON", filePath);
    return nullptr;
  }
  if (!doc.is_object() || !doc.contains("faces") || !doc["faces"].is_array()) {
    LogError("font '{}': field 'faces': expected an array of faces", filePath);
    return nullptr;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "faces") LogError("font '{}': unknown field '{}' (ignored)", filePath, key);

  auto font = std::make_shared<Font>();
  text::FontImpl& impl = font->Impl();
  impl.source = filePath;
  const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  const nlohmann::json& faces = doc["faces"];
  for (size_t i = 0; i < faces.size(); ++i) {
    const nlohmann::json& entry = faces[i];
    const std::string where = "faces[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
      LogError("font '{}': field '{}.file': expected a file name", filePath, where);
      continue;
    }
    text::Face face;
    std::filesystem::path file(entry["file"].get<std::string>());
    // An absolute path is used as it stands; a relative one is resolved against the manifest's
    // folder, not the working directory.
    face.file = (file.is_absolute() ? file : folder / file).string();
    // Unlike an unknown top-level field, a bad or unknown field here rejects the whole face. The
    // loop carries on regardless, so each bad field of the entry is logged in one pass.
    bool ok = true;
    for (const auto& [key, value] : entry.items()) {
      if (key == "file") continue;
      if (key == "index" && value.is_number_integer() && value.get<int>() >= 0) {
        face.index = value.get<int>();
      } else if (key == "languages" && value.is_array() &&
                 std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_string(); })) {
        for (const auto& v : value) face.languages.push_back(v.get<std::string>());
      } else {
        LogError("font '{}': field '{}.{}': {}", filePath, where, key,
                 key == "index" ? "expected a face number >= 0" : key == "languages" ? "expected an array of language codes" : "unknown field");
        ok = false;
      }
    }
    if (!ok) continue;
    if (std::string err = text::OpenFace(face); !err.empty()) {
      LogError("font '{}': field '{}.file' ('{}'): {}", filePath, where, face.file, err);
      // The face never reached the font, so its destructor will not release these handles.
      // OpenFace has already let go of the mutex, so taking it here cannot deadlock.
      if (face.hb) hb_font_destroy(face.hb);
      std::lock_guard lock(text::FaceLifetimeMutex());
      if (face.ft) FT_Done_Face(face.ft);
      continue;
    }
    // Face has no destructor, so the move just hands the raw handles to the font, which closes
    // them from now on. Skipped entries leave no gap: if faces[0] fails, the entry at faces[1]
    // becomes face 0.
    impl.faces.push_back(std::move(face));
  }
  if (impl.faces.empty()) {
    LogError("font '{}': field 'faces': no usable face", filePath);
    return nullptr;
  }
  return font;
}

std::shared_ptr<const Font> Font::Builtin(std::string_view name) {
  // Both names lead to the same resource; the match is exact and case-sensitive.
  if (name == "Arial.ttf" || name == "LegacyRuntime.ttf") return Resources::Load<Font>("Fonts/OskoArial");
  LogError("font '{}': not a built-in font name", name);
  return nullptr;
}

std::shared_ptr<const Font> Font::Default() { return Builtin("Arial.ttf"); }

}  // namespace dw
