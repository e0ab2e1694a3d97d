#pragma once
// The skin shop window: a tile per skin of a folder, each pictured from a 3D preview; the chosen
// skin is bought with coins or applied to the whole body, the body or the legs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/camera_capture.h"
#include "game/shop/PanelSkinItem.h"

namespace dw {
class Camera;
class Image;
class Text;
struct Sprite;
}  // namespace dw

namespace duskwell {

class SkinsShop : public dw::Component {
 public:
  static constexpr const char* kTemplate = "Skins/UI/PanelSkins";
  static constexpr const char* kItemTemplate = "Skins/UI/PanelSkinItem";
  static constexpr const char* kItemNullTemplate = "Skins/UI/PanelSkinItemNull";
  static constexpr int kPictureSize = 256;
  static constexpr int kPaddingTiles = 3;
  static constexpr float kFirstSelectDelay = 0.3f;  // [s]

  // Set by the opener (ShopTrigger); the main menu keeps the defaults (whole body).
  std::string _path = "Skins/Players/";
  bool _SetupBody = false, _SetupLegs = false, _SetupFull = true;
  // Set in the template.
  dw::Handle<dw::Camera> _CameraSkin;
  dw::Handle<dw::SceneObject> _MeshRendererBody, _MeshRendererLegs, _MeshRendererFull;
  dw::Handle<dw::SceneObject> _content;
  dw::Handle<dw::SceneObject> _ButtonBuy, _ButtonUse;
  dw::Handle<dw::Image> _ImageHeroSelect;
  dw::Handle<dw::Text> _TextPrice, _TextDesk;
  dw::Handle<dw::Text> _TextMoney;  // the player's coins, optional
  int _columns = 4;
  float _spacing = 12;  // between tiles, canvas units

  // Kept by the shop.
  std::string _SelectHero;
  std::vector<dw::Handle<PanelSkinItem>> _SkinItems;
  dw::Handle<dw::SceneObject> _MessageWindow;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void _BuySkin();
  void _UseSelectSkin();
  void _Close();
  void Select(PanelSkinItem& item);  // what a tile's click does

  [[nodiscard]] const dw::CameraCapture& Capture() const { return capture_; }
  [[nodiscard]] bool AllSkinsRendered() const { return allSkinsRendered_; }

  // The skin data of the template at `path` + `name`; none (logged) when it cannot be read.
  [[nodiscard]] static std::optional<SkinValues> ReadSkinData(const std::string& path, const std::string& name);
  // Names of the materials in a content folder, numbers in numeric order ("2" before "10").
  [[nodiscard]] static std::vector<std::string> MaterialNames(const std::string& folder);

 private:
  void MakeTiles();
  void LayOutGrid(dw::Transform& grid) const;
  void DressPreviews(const std::shared_ptr<const dw::Material>& material);
  void ClickSound();
  dw::Sequence FirstSelection();
  [[nodiscard]] PanelSkinItem* SelectedItem() const;

  dw::CameraCapture capture_;
  dw::Handle<PanelSkinItem> itemFirstSelect_;
  bool allSkinsRendered_ = false;
};

}  // namespace duskwell
