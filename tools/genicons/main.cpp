// Writes every item kind's icon to <content>/Textures/Items/<kind>.png; with a second argument
// also a contact sheet of all of them on a grey ground, for looking them over.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/command_line.h"
#include "engine/ui/software_blit.h"
#include "tools/genicons/icons.h"

int main(int argc, char** argv) {
  // The built-in folder is only the default. Both options have names without dashes, which makes
  // them positional: content first, then sheet.
  std::string content = DW_CONTENT_DIR, sheetFile;
  CLI::App app{"Writes every item kind's icon to <content>/Textures/Items/<kind>.png.", "genicons"};
  dw::ConfigureCommandLine(app);
  app.add_option("content", content, "Content folder")->capture_default_str();
  app.add_option("sheet", sheetFile, "Also write a contact sheet of all icons here, for looking them over")
      ->type_name("PNG");
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  const std::filesystem::path folder = std::filesystem::path(content) / "Textures" / "Items";
  std::error_code ec;
  // A folder that already exists is no error here; ec is set only when the path cannot be created.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "genicons: cannot create %s: %s\n", folder.string().c_str(), ec.message().c_str());
    return 1;
  }
  int written = 0;
  dw::Image2D sheet;
  // The grid has 54 cells over both recipe lists, and a 55th icon would be placed below the
  // sheet's last row.
  const int columns = 9, rows = 6;
  sheet.width = columns * icons::kIconSize;
  sheet.height = rows * icons::kIconSize;
  sheet.rgba.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
  dw::ClearImage(sheet, {0.3f, 0.3f, 0.33f, 1});
  dw::DrawList2D list2d;
  for (const auto& list : {icons::GearRecipes(), icons::GoodsRecipes()}) {
    for (const icons::Recipe& r : list) {
      icons::Painter painter(icons::kIconSize);
      r.draw(painter);
      const std::string file = (folder / (r.kind + ".png")).string();
      // The first failed write ends the run, leaving the icons written before it in place.
      if (!dw::WritePng(painter.Image(), file)) return 1;
      // The painter dies with this iteration but the quads are drawn after the loops, so each
      // needs a copy of the image that it keeps alive.
      auto image = std::make_shared<dw::Image2D>(painter.Image());
      // Cells fill left to right, then down: icon 10 has index 9 and lands in column 0 of row 1.
      const float x = static_cast<float>(written % columns * icons::kIconSize);
      const float y = static_cast<float>(written / columns * icons::kIconSize);
      dw::Quad2D quad;
      quad.x0 = x, quad.y0 = y, quad.x1 = x + icons::kIconSize, quad.y1 = y + icons::kIconSize;
      quad.image = image;
      list2d.quads.push_back(quad);
      ++written;
    }
  }
  if (!sheetFile.empty()) {
    dw::BlitDrawList(list2d, sheet);
    if (!dw::WritePng(sheet, sheetFile)) return 1;
  }
  std::printf("genicons: %d icons in %s\n", written, folder.string().c_str());
  return 0;
}
