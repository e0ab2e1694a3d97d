#pragma once
// A font resource: font faces in fallback order, read from a JSON manifest ("Fonts/OskoArial"):
//   {"faces": [{"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
//              {"file": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "index": 2,
//               "languages": ["zh"]}]}
// "file" is absolute or relative to the manifest's folder; "index" picks a face of a collection;
// "languages" (optional) marks a face as the preferred style for those languages (Han glyphs look
// different in Japanese, Chinese and Korean). A code point takes the first face that has it.
// Shaping, rasterising and the glyph cache run on the frame thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

namespace text {
struct FontImpl;
}

class Font {
 public:
  static constexpr const char* kResourceKind = "font";

  // Reads a manifest; nullptr (after logging the file and field) when no face can be opened.
  // Faces that fail to open are logged and skipped.
  [[nodiscard]] static std::shared_ptr<const Font> LoadManifest(const std::string& filePath);
  // Engine built-in font names ("Arial.ttf", "LegacyRuntime.ttf") map to the content font
  // "Fonts/OskoArial"; nullptr (logged) for an unknown name.
  [[nodiscard]] static std::shared_ptr<const Font> Builtin(std::string_view name);
  // What a text without a font uses: Builtin("Arial.ttf").
  [[nodiscard]] static std::shared_ptr<const Font> Default();

  // Language of the texts shown (ISO 639-1, "ja", "ko", "zh", ...; "" for none): picks among
  // faces tagged with "languages". Process-wide; set by the game when the language changes.
  static void SetLanguage(std::string language);
  [[nodiscard]] static const std::string& Language();

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  [[nodiscard]] int FaceCount() const;
  [[nodiscard]] std::string FaceFile(int face) const;
  [[nodiscard]] const std::string& SourceFile() const;
  // Internals for the shaper and the glyph cache.
  [[nodiscard]] text::FontImpl& Impl() const { return *impl_; }

 private:
  std::unique_ptr<text::FontImpl> impl_;
};

}  // namespace dw
