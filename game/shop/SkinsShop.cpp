/*
 * Runs the skin shop: it builds a tile for each material of a folder, pictures the tiles from a 3D
 * preview and lets the player buy or wear the selected skin. Start prepares the preview and the
 * tiles, then Update works through the missing pictures. A tile's click reaches Select, which
 * keeps the tile's path in _SelectHero; buying and using find the tile again by that path.
 * Ownership is held in the tile's data copy and in StaticS::_SkinDictionary, so a purchase has to
 * change both.
 */
#include "game/shop/SkinsShop.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/object/sequence.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/core/save/LoadSaveClass.h"
#include "game/player/CanvasControll.h"
#include "game/ui/messages/GiftWindows.h"

namespace duskwell {
namespace {
constexpr const char* kClick = "Sounds/Standart/click";
constexpr const char* kGiftTemplate = "UI/ImageGift";
constexpr float kNoCoinsSeconds = 3;
constexpr int kTextPrice = 0, kTextHealth = 1, kTextSpeed = 2, kTextStrength = 3, kTextCooldown = 4, kTextJump = 5,
              kTextNoCoins = 16;

// Does nothing when the handle yields no text, so callers can pass optional fields such as
// _TextMoney unchecked.
void SetText(const dw::Handle<dw::Text>& text, const std::string& value) {
  if (dw::Text* t = text.Get()) t->SetText(value);
}
void Show(const dw::Handle<dw::SceneObject>& object, bool shown) {
  if (dw::SceneObject* o = object.Get()) o->SetActive(shown);
}
// Creates the dictionary if there is none, even for a plain lookup. _BuySkin depends on this:
// after a null result it pushes into the dictionary without checking it. The returned entry stays
// owned by the dictionary.
SkinClasses* SkinEntry(const std::string& path) {
  if (!StaticS::_SkinDictionary) StaticS::_SkinDictionary = std::make_shared<SkinList>();
  for (const auto& entry : *StaticS::_SkinDictionary)
    if (entry && entry->_PrefabMaterialPath == path) return entry.get();
  return nullptr;
}
}  // namespace

std::vector<std::string> SkinsShop::MaterialNames(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  const fs::path dir = fs::path(dw::Resources::ContentRoot()) / folder;
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable folder from throwing. The loop ends at
  // the first error, and the names gathered so far are still sorted and returned.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".mat") names.push_back(it->path().stem().string());
  if (ec) dw::LogError("skin shop: cannot list '{}': {}", folder, ec.message());
  // At most nine digits count as a number, so the largest value, 999999999, fits an int and
  // std::stoi cannot overflow. Longer digit strings are ordered as text.
  const auto number = [](const std::string& s) {
    return !s.empty() && s.size() < 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // Numbers come first in numeric order, then the other names in text order: "10", "gold", "2"
  // becomes "2", "10", "gold".
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    if (number(a) && number(b)) return std::stoi(a) < std::stoi(b);
    if (number(a) != number(b)) return number(a);
    return a < b;
  });
  return names;
}

std::optional<SkinValues> SkinsShop::ReadSkinData(const std::string& path, const std::string& name) {
  if (dw::Resources::FindFile<dw::Template>(path + name).empty()) {
    dw::LogError("No prefab files! {}{}", path, name);
    return std::nullopt;
  }
  const SkinData* data = SkinData::Find(path + name);
  if (!data) return std::nullopt;
  // The first skin is free by design; any other skin without a price is a content fault.
  if (data->moneyToUnlock == 0 && path + name != LoadSaveClass::kFirstSkin) dw::LogError("No prefab data!");
  // The values are matched by position, so their order must follow the field order of SkinValues.
  // Several neighbours are floats, and swapping two of them would still compile.
  return SkinValues{data->nameSkin, data->lifes, data->speed, data->power, data->coolDown,
                    data->jumpHeight, data->moneyToUnlock, data->stateUnlock};
}

void SkinsShop::Start() {
  // All three models are hidden first, so the flags alone decide what is seen, whatever state the
  // template was saved in. More than one flag may be on.
  for (auto* model : {&_MeshRendererBody, &_MeshRendererLegs, &_MeshRendererFull}) Show(*model, false);
  if (_SetupFull) Show(_MeshRendererFull, true);
  if (_SetupLegs) Show(_MeshRendererLegs, true);
  if (_SetupBody) Show(_MeshRendererBody, true);
  if (dw::Camera* camera = _CameraSkin.Get()) {
    // The filter accepts only cameras whose object carries CameraSkinClass, so the picture of
    // another camera never ends up on a tile.
    capture_.Attach(*camera, kPictureSize, kPictureSize, "ScreenMemory",
                    [](const dw::Camera& drawn) { return drawn.Object().GetComponent<CameraSkinClass>() != nullptr; });
  } else {
    dw::LogError("skin shop '{}': _CameraSkin is not set; tiles stay without pictures", Object().Name());
  }
  MakeTiles();
}

void SkinsShop::MakeTiles() {
  dw::TemplatePtr tile = PrefabS::Load(kItemTemplate);
  if (!tile) {
    dw::LogError("skin shop: no tile template '{}'", kItemTemplate);
    return;
  }
  // Without a _content object the tiles become children of the shop's own transform.
  dw::Transform* grid = _content ? &_content.Get()->GetTransform() : &GetTransform();
  for (const std::string& name : MaterialNames(_path)) {
    dw::SceneObject* object = dw::Instantiate(tile, grid);
    auto* item = object ? object->GetComponent<PanelSkinItem>() : nullptr;
    if (!item) {
      dw::LogError("skin shop: '{}' has no PanelSkinItem", kItemTemplate);
      if (object) dw::Destroy(object);
      // Every tile comes from the same template, so one without the component ends the whole build
      // instead of repeating the error for each material.
      return;
    }
    item->_PrefabMaterialPath = _path + name;
    item->_Material = dw::Resources::Load<dw::Material>(item->_PrefabMaterialPath);
    // A tile whose data cannot be read is still listed. It has no price, counts as not owned and
    // is refused by _BuySkin.
    item->_SkinData = ReadSkinData(_path, name);
    item->_SkinsShop = dw::Handle<SkinsShop>(this);
    if (item->_SkinData) SetText(item->_Text, std::to_string(item->_SkinData->moneyToUnlock));
    _SkinItems.emplace_back(item);
    // The saved ownership is carried into the tile's copy here, because Owned() looks only at that
    // copy and not at the dictionary.
    if (const SkinClasses* owned = SkinEntry(item->_PrefabMaterialPath); owned && owned->stateUnlock) {
      item->ShowOwned();
      if (item->_SkinData) item->_SkinData->stateUnlock = true;
    }
    if (!itemFirstSelect_) itemFirstSelect_ = dw::Handle<PanelSkinItem>(item);
  }
  // The padding tiles are optional, but they must be added before LayOutGrid runs, since they take
  // up cells like the real tiles.
  if (dw::TemplatePtr pad = PrefabS::Load(kItemNullTemplate))
    for (int i = 0; i < kPaddingTiles; ++i) dw::Instantiate(pad, grid);
  LayOutGrid(*grid);
}

// Rows of `_columns` cells from the top left, each cell keeping its own size.
void SkinsShop::LayOutGrid(dw::Transform& grid) const {
  // At least one column, because the count is used as a divisor below.
  const int columns = std::max(1, _columns);
  int index = 0;
  for (dw::Transform* child : grid.Children()) {
    auto* rect = child->Object().GetComponent<dw::RectTransform>();
    // A child without a RectTransform is skipped and uses up no cell, as index does not advance.
    if (!rect) continue;
    const int column = index % columns, row = index / columns;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    // Anchor and pivot sit at the top left, so y goes negative downwards. With 4 columns, spacing
    // 12 and cells of 100 by 120, index 5 is column 1, row 1 and lands at (112, -132).
    rect->anchoredPosition = {column * (rect->sizeDelta.x + _spacing), -row * (rect->sizeDelta.y + _spacing)};
    ++index;
  }
}

void SkinsShop::DressPreviews(const std::shared_ptr<const dw::Material>& material) {
  if (!material) return;
  for (auto* model : {&_MeshRendererBody, &_MeshRendererLegs, &_MeshRendererFull}) {
    dw::SceneObject* root = model->Get();
    if (!root) continue;
    // Every material slot is replaced, so no part of a model keeps the previous skin. A renderer
    // with an empty list still gets slot 0.
    for (dw::MeshRenderer* r : root->GetComponentsInChildren<dw::MeshRenderer>(true))
      for (size_t slot = 0; slot < std::max<size_t>(r->materials.size(), 1); ++slot)
        r->SetMaterial(static_cast<int>(slot), material);
  }
}

void SkinsShop::Update() {
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
  SetText(_TextMoney, std::to_string(StaticS::_Money));
  // At most one unfinished tile is handled per frame, because all tiles share the same preview
  // models and capture. The first frame dresses the models and requests a picture; a later frame
  // finds it through Take, stores it and marks the tile ready. The return below then leaves the
  // next tile for the next frame. When all living tiles are ready, the loop changes nothing.
  for (const auto& handle : _SkinItems) {
    PanelSkinItem* item = handle.Get();
    if (!item) continue;
    if (item->_ReadyRender) {
      // This flag makes the first selection start only once. It is set on the first frame that
      // meets a ready tile, so later tiles may still be waiting for their pictures.
      if (!allSkinsRendered_) {
        allSkinsRendered_ = true;
        StartSequence(FirstSelection());
      }
      continue;
    }
    DressPreviews(item->_Material);
    if (std::shared_ptr<dw::Image2D> picture = capture_.Take()) {
      if (dw::Image* image = item->_Image.Get()) {
        image->SetSprite(dw::Sprite::FromImage(std::move(picture)));
        // Picked before its picture was ready: the large picture follows.
        if (dw::Image* big = _ImageHeroSelect.Get(); big && item->_PrefabMaterialPath == _SelectHero)
          big->SetSprite(image->sprite);
      }
      item->_ReadyRender = true;
    } else if (capture_.Hooked()) {
      // Asked again on each frame until Take delivers, while the same tile stays first in line.
      capture_.Request();
    } else {
      item->_ReadyRender = true;  // no preview camera: the tile keeps its template picture
    }
    return;
  }
}

dw::Sequence SkinsShop::FirstSelection() {
  co_await dw::Wait(kFirstSelectDelay);
  // The handle is read after the wait, as the tile may have been destroyed in the meantime.
  if (PanelSkinItem* first = itemFirstSelect_.Get()) first->_Click();
}

// Covers a window that is destroyed without going through _Close, which detaches the capture
// itself.
void SkinsShop::OnDestroy() { capture_.Detach(); }

void SkinsShop::ClickSound() { PrefabS::LoadAsync(kClick, GetTransform().Position()); }

// Searches by path on each call instead of keeping a pointer, so a destroyed tile yields null
// rather than a dangling address.
PanelSkinItem* SkinsShop::SelectedItem() const {
  for (const auto& handle : _SkinItems)
    if (PanelSkinItem* item = handle.Get(); item && item->_PrefabMaterialPath == _SelectHero) return item;
  return nullptr;
}

// Shows the tile's picture, price and values and remembers it as the choice. The Buy and Use
// buttons exclude each other: both are hidden, then the one matching Owned() is shown.
void SkinsShop::Select(PanelSkinItem& item) {
  if (dw::Image* big = _ImageHeroSelect.Get())
    if (dw::Image* picture = item._Image.Get()) big->SetSprite(picture->sprite);
  Show(_ButtonBuy, false);
  Show(_ButtonUse, false);
  Show(item.Owned() ? _ButtonUse : _ButtonBuy, true);
  // The dash stays for an owned skin and for a tile without data; otherwise the price replaces it.
  SetText(_TextPrice, " - ");
  if (item._SkinData && !item.Owned())
    SetText(_TextPrice, TranslateTex::Text(kTextPrice) + ":  " + std::to_string(item._SkinData->moneyToUnlock));
  // The values are listed only in a whole-body shop; for body or legs alone the text is cleared.
  if (_SetupFull && item._SkinData) {
    const SkinValues& s = *item._SkinData;
    SetText(_TextDesk, fmt::format("{}: {}\n{}: {}\n{}: {}\n{}: {}\n{}: {}", TranslateTex::Text(kTextHealth), s.lifes,
                                   TranslateTex::Text(kTextSpeed), s.speed, TranslateTex::Text(kTextStrength), s.power,
                                   TranslateTex::Text(kTextCooldown), s.coolDown, TranslateTex::Text(kTextJump),
                                   s.jumpHeight));
  } else {
    SetText(_TextDesk, "");
  }
  _SelectHero = item._PrefabMaterialPath;
  PrefabS::LoadAsync(kClick, item.GetTransform().Position());
}

// Buys the selected skin when the coins suffice; an exact match is enough, so 100 coins buy a skin
// for 100 and leave 0. With too few coins a message appears, unless an earlier one is still up.
void SkinsShop::_BuySkin() {
  PanelSkinItem* item = SelectedItem();
  if (!item) {
    ClickSound();
    return;
  }
  // A tile without readable data has no price: it cannot be bought.
  if (item->_SkinData && !item->Owned() && StaticS::_Money >= item->_SkinData->moneyToUnlock) {
    // Coins, tile and dictionary are all updated before _SaveData, so the save is made with the
    // payment and the ownership together.
    StaticS::_Money -= item->_SkinData->moneyToUnlock;
    item->_SkinData->stateUnlock = true;
    item->ShowOwned();
    Show(_ButtonBuy, false);
    Show(_ButtonUse, true);
    SetText(_TextPrice, " - ");
    // An existing entry is unlocked in place, which avoids a second entry for the same path.
    if (SkinClasses* entry = SkinEntry(_SelectHero))
      entry->stateUnlock = true;
    else
      StaticS::_SkinDictionary->push_back(std::make_shared<SkinClasses>(SkinClasses{_SelectHero, true}));
    LoadSaveClass::_SaveData();
    EventManager::TriggerEvent("changeMoney");
    if (dw::SceneObject* gift = dw::Instantiate(PrefabS::Load(kGiftTemplate), GetScene()))
      if (auto* window = gift->GetComponent<ImageGift>())
        if (dw::Image* shown = window->_ImageGift.Get())
          if (dw::Image* picture = item->_Image.Get()) shown->SetSprite(picture->sprite);
  } else if (item->_SkinData && !item->Owned() && !_MessageWindow) {
    _MessageWindow = StaticS::_Message(TranslateTex::Text(kTextNoCoins), kNoCoinsSeconds, "");
  }
  ClickSound();
}

void SkinsShop::_UseSelectSkin() {
  const PanelSkinItem* item = SelectedItem();
  // Only an owned skin goes on the player; the Use button shows for nothing else.
  if (!item || !item->Owned()) {
    ClickSound();
    return;
  }
  // The whole-body choice sets all three paths. The two checks below set a single part and leave
  // the other one as it was.
  if (_SetupFull) MySkin::_PrefabPlayer = MySkin::_PrefabPlayerBody = MySkin::_PrefabPlayerLegs = _SelectHero;
  if (_SetupBody) MySkin::_PrefabPlayerBody = _SelectHero;
  if (_SetupLegs) MySkin::_PrefabPlayerLegs = _SelectHero;
  // The new paths must be in place before this event, so that a listener reading MySkin finds the
  // new choice.
  EventManager::TriggerEvent("changeMySkin");
  LoadSaveClass::_SaveData();
  _Close();
}

// Stops the capture, removes the window and gives the cursor back to the game on devices other
// than mobile.
void SkinsShop::_Close() {
  capture_.Detach();
  Object().SetActive(false);
  dw::Destroy(&Object());
  ClickSound();
  if (CanvasControll* controls = CanvasControll::instance.Get(); controls && StaticS::_Device != "mobile")
    controls->_hideCursor();
  // The message is held by its own handle, so it is destroyed here explicitly and does not outlast
  // the shop.
  if (dw::SceneObject* message = _MessageWindow.Get()) dw::Destroy(message);
}

void PanelSkinItem::_Click() {
  if (SkinsShop* shop = _SkinsShop.Get()) shop->Select(*this);
}

// Hides the price by switching off the text's object, so the string itself is kept.
void PanelSkinItem::ShowOwned() {
  Show(_ImageLock, false);
  if (dw::Text* t = _Text.Get()) t->Object().SetActive(false);
}

}  // namespace duskwell
