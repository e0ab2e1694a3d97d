# The skin shop: its window, tiles and 3D previews, and the boutique corner of the lobby.
#   scenes.py calls save_shop_templates(save) and places boutique_corner() in the lobby.

def _rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amin),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}
def _stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
            "sizeDelta": [-2 * inset, -2 * inset]}
def _text(size, color=(1, 1, 1, 1), align="MiddleCenter", value=""):
    return {"type": "Text", "font": "Fonts/OskoArial", "text": value, "fontSize": size, "color": list(color),
            "alignment": align, "raycastTarget": False}
def _image(sprite=None, color=None, ray=False, aspect=False):
    i = {"type": "Image", "raycastTarget": ray}
    if sprite: i["sprite"] = sprite
    if color: i["color"] = list(color)
    if aspect: i["preserveAspect"] = True
    return i
def _click(op, comp="SkinsShop", target="#root"):
    return {"type": "Button", "onClick": [{"target": target, "component": comp, "operation": op}]}
def _button(name, bid, pos, size, tid, op, sprite="Textures/UI/button"):
    return {"name": name, "id": bid, "components": [_rt(pos, size), _image(sprite, ray=True), _click(op)],
            "children": [{"name": "Label", "components": [_stretch(), _text(44), {"type": "TranslateUI", "_IDTranslate": tid}]}]}

GREY = "_Duskwell/Materials/PreviewGrey"

def _part(name, mesh, pos, scale, rot=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": mesh, "materials": [GREY]}]}

# Far below the level, where no other camera looks; it draws only into the shop's picture target.
def preview_rig():
    body = {"name": "PreviewBody", "id": "body", "position": [0, 0, 0], "children": [
        _part("Torso", "Primitives/Cube", (0, 1.2, 0), (0.5, 0.62, 0.28)),
        _part("ArmL", "Primitives/Cube", (-0.34, 1.15, 0), (0.14, 0.6, 0.16), (0, 0, -6)),
        _part("ArmR", "Primitives/Cube", (0.34, 1.15, 0), (0.14, 0.6, 0.16), (0, 0, 6)),
        _part("Collar", "Primitives/Cylinder", (0, 1.55, 0), (0.18, 0.05, 0.18))]}
    legs = {"name": "PreviewLegs", "id": "legs", "position": [0, 0, 0], "children": [
        _part("Hips", "Primitives/Cube", (0, 0.92, 0), (0.46, 0.2, 0.26)),
        _part("LegL", "Primitives/Cube", (-0.12, 0.45, 0), (0.17, 0.82, 0.2)),
        _part("LegR", "Primitives/Cube", (0.12, 0.45, 0), (0.17, 0.82, 0.2)),
        _part("ShoeL", "Primitives/Cube", (-0.12, 0.04, -0.05), (0.18, 0.08, 0.3)),
        _part("ShoeR", "Primitives/Cube", (0.12, 0.04, -0.05), (0.18, 0.08, 0.3))]}
    full = {"name": "PreviewFull", "id": "full", "position": [0, 0, 0], "rotation": [0, 180, 0],
            "components": [{"type": "SkinnedMeshRenderer", "mesh": "Models/Humanoid",
                            "materials": [GREY, GREY, GREY]}]}
    return {"name": "PreviewStage", "position": [60, -520, 40], "children": [
        {"name": "PreviewCamera", "id": "cam", "position": [0, 1.0, -3.0], "rotation": [0, 0, 0],
         "components": [{"type": "Camera", "depth": -10, "fieldOfView": 38, "clearFlags": "solidColor",
                         "backgroundColor": [0.16, 0.12, 0.1, 1], "farClipPlane": 12},
                        {"type": "CameraSkinClass"}]},
        {"name": "KeyLight", "position": [-1.2, 2.2, -1.8],
         "components": [{"type": "Light", "lightType": "point", "color": [1.0, 0.9, 0.75], "intensity": 1.6, "range": 8}]},
        {"name": "RimLight", "position": [1.5, 1.6, 1.2],
         "components": [{"type": "Light", "lightType": "point", "color": [0.6, 0.7, 1.0], "intensity": 0.8, "range": 6}]},
        full, body, legs]}

def panel_skins():
    return {"name": "PanelSkins", "id": "root", "layer": "UI",
            "components": [{"type": "Canvas", "sortingOrder": 40, "referenceResolution": [1920, 1080],
                            "matchWidthOrHeight": 0.5},
                           {"type": "SkinsShop", "_CameraSkin": "#cam", "_MeshRendererBody": "#body",
                            "_MeshRendererLegs": "#legs", "_MeshRendererFull": "#full", "_content": "#content",
                            "_ButtonBuy": "#buy", "_ButtonUse": "#use", "_ImageHeroSelect": "#hero",
                            "_TextPrice": "#price", "_TextDesk": "#desk", "_TextMoney": "#coins", "_columns": 5, "_spacing": 12}],
            "children": [
                {"name": "Shade", "components": [_stretch(), _image(color=(0, 0, 0, 0.7), ray=True)]},
                preview_rig(),
                {"name": "Panel", "components": [_rt((0, 0), (1800, 960)), _image("Textures/UI/panel")], "children": [
                    {"name": "Coins", "components": [_rt((-700, 420), (300, 70))], "children": [
                        {"name": "Icon", "components": [_rt((-120, 0), (64, 64)), _image("Textures/UI/coins", aspect=True)]},
                        {"name": "Value", "id": "coins", "components": [_rt((30, 0), (220, 64)),
                                                                       _text(44, (1, 0.85, 0.4, 1), "MiddleLeft")]}]},
                    {"name": "Grid", "components": [_rt((-380, -40), (970, 800)),
                                                    _image(color=(0.05, 0.04, 0.04, 0.55))], "children": [
                        {"name": "Content", "id": "content", "components": [
                            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                             "anchoredPosition": [14, -14], "sizeDelta": [940, 770]}]}]},
                    {"name": "Hero", "id": "hero", "components": [_rt((480, 170), (420, 420)), _image(color=(1, 1, 1, 1), aspect=True)]},
                    {"name": "Price", "id": "price", "components": [_rt((480, -80), (600, 60)), _text(42, (1, 0.85, 0.4, 1))]},
                    {"name": "Desk", "id": "desk", "components": [_rt((480, -220), (600, 220)), _text(34, align="MiddleCenter")]},
                    _button("Buy", "buy", (480, -390), (380, 110), 6, "_BuySkin"),
                    _button("Use", "use", (480, -390), (380, 110), 7, "_UseSelectSkin", "Textures/UI/button_light"),
                    {"name": "Close", "id": "close", "components": [_rt((840, 420), (90, 90)),
                                                                    _image(color=(0.15, 0.1, 0.1, 0.95), ray=True),
                                                                    _click("_Close")],
                     "children": [{"name": "Label", "components": [_stretch(), _text(60, value="✕")]}]}]}]}

def panel_skin_item():
    return {"name": "PanelSkinItem", "id": "root", "layer": "UI",
            "components": [_rt(size=(176, 176)), _image("Textures/UI/button_square", ray=True),
                           _click("_Click", "PanelSkinItem"),
                           {"type": "PanelSkinItem", "_Image": "#pic", "_Text": "#price", "_ImageLock": "#lock"}],
            "children": [
                {"name": "Picture", "id": "pic", "components": [_stretch(8), _image(color=(1, 1, 1, 1))]},
                {"name": "Lock", "id": "lock", "components": [_rt((52, 52), (54, 54)), _image("_Duskwell/SelectMurder/lock")]},
                {"name": "PriceBand", "components": [_rt((0, -66), (160, 40)), _image(color=(0, 0, 0, 0.6))], "children": [
                    {"name": "Price", "id": "price", "components": [_stretch(), _text(30, (1, 0.85, 0.4, 1))]}]}]}

def panel_skin_item_null():
    return {"name": "PanelSkinItemNull", "layer": "UI",
            "components": [_rt(size=(176, 176)), _image("Textures/UI/button_square", color=(0.3, 0.3, 0.35, 0.3))]}

def save_shop_templates(save):
    save(GREY + ".mat", {"color": [0.6, 0.6, 0.62, 1], "specular": 0.1})
    save("_Duskwell/Materials/BoutiqueRail.mat", {"color": [0.55, 0.4, 0.18, 1], "specular": 0.6})
    save("Skins/UI/PanelSkins.json", panel_skins())
    save("Skins/UI/PanelSkinItem.json", panel_skin_item())
    save("Skins/UI/PanelSkinItemNull.json", panel_skin_item_null())

# Three dressed mannequins along the lobby's north wall, east of the selection board; stepping
# onto a rug opens that shop.
BOUTIQUE = [("WholeBody", 9.2, {"_SetupFull": True}, "Skins/Players/7"),
            ("Body", 10.5, {"_SetupBody": True}, "Skins/Players/4"),
            ("Legs", 11.8, {"_SetupLegs": True}, "Skins/Players/9")]

def boutique_corner():
    stands = []
    for name, x, flags, look in BOUTIQUE:
        stands.append({"name": f"Shop{name}", "position": [x, 0, 9.2], "children": [
            {"name": "Area", "position": [0, 0, -0.55],
             "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.9, 0], "size": [1.0, 1.8, 0.9]},
                            dict({"type": "ShopTrigger", "_path": "Skins/Players/"}, **flags)]},
            {"name": "Rug", "position": [0, 0.01, -0.55], "scale": [1.0, 0.02, 0.8],
             "components": [{"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [look]}]},
            {"name": "Mannequin", "position": [0, 0, 0.35], "rotation": [0, 180, 0],
             "components": [{"type": "SkinnedMeshRenderer", "mesh": "Models/Humanoid", "materials": [look, look, look]}]},
            {"name": "Rail", "position": [0, 2.0, 0.35], "scale": [1.1, 0.05, 0.05], "components": [
                {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": ["_Duskwell/Materials/BoutiqueRail"]}]},
            {"name": "Spot", "position": [0, 2.3, -0.3], "components": [
                {"type": "Light", "lightType": "point", "color": [1.0, 0.85, 0.6], "intensity": 0.9, "range": 3}]}]})
    return {"name": "Boutique", "children": stands}
