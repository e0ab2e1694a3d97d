# The level interface with its counters, the hint button, the reward and need windows, the gift
# windows, the item marker of the hint and the house advertisements.
#   python3 hudads_ui.py <content folder>
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_parts
from ui_parts import save_to, rt, stretch, text, image, canvas, click

C = sys.argv[1]
def save(p, d): save_to(C, p, d)
def label(tid, size, color=(1, 1, 1, 1)): return ui_parts.label(tid, size, color=color)
def button(name, bid, pos, size, tid, target, comp, op, sprite="Textures/UI/button"):
    return ui_parts.button(name, bid, pos, size, target, comp, op, tid=tid, sprite=sprite)
def shade(alpha=0.6):
    return {"name": "Shade", "components": [stretch(), image(color=(0, 0, 0, alpha), ray=True)]}

# --- Level interface ------------------------------------------------------------------------------
def counter(kind, icon, x, coins=0):
    tid = kind.lower()
    kids = [{"name": "Icon", "components": [rt((-70, 0), (72, 72)), image(icon, aspect=True)]},
            {"name": "Value", "id": tid, "components": [rt((30, 0), (120, 72)), text(46, align="MiddleLeft")],
             "children": []}]
    comp = {"type": kind, "_text": "#" + tid}
    if coins:
        kids[1]["children"] = [{"name": f"Coin{i}", "id": f"coin{i}",
                                "components": [rt((0, 0), (80, 80)), image(icon, aspect=True)]} for i in range(coins)]
        comp["_coins"] = [f"#coin{i}" for i in range(coins)]
        kids[1]["components"].append(comp)
        comp = None
    else:
        kids[1]["components"].append(comp)
    return {"name": kind, "components": [rt((x, -150), (220, 90), (0, 1), (0, 1)),
                                         image(color=(0, 0, 0, 0.45))], "children": kids}

def canvas_main():
    return {
        "name": "CanvasMain", "layer": "UI",
        # Above the controls layer, whose look area covers the right half: the settings button,
        # the hint and the belt's backpack button must take the finger before it.
        "components": [canvas(3, thumb=True), {"type": "CanvasMain"}],
        "children": [
            {"name": "SetupIco", "id": "setup",
             "components": [rt((-85, -85), (130, 130), (1, 1)), image("Textures/UI/button_light", ray=True),
                            click("#setup", "SetupIco", "_CLick"), {"type": "SetupIco"}],
             "children": [{"name": "Label", "components": [stretch(), {**text(36), "text": "⚙"}]}]},
            {"name": "Level", "id": "level",
             "components": [rt((230, -60), (400, 70), (0, 1)), text(40, align="MiddleLeft"),
                            {"type": "Level", "_textValue": "#level"}]},
            # Money sits right of centre so the coins, which start below and left of it, are on screen.
            counter("Money", "Textures/UI/coins", 620, coins=6),
            counter("Lifes", "Textures/UI/heart", 860),
            counter("Food", "Textures/UI/food", 1100),
            counter("Water", "Textures/UI/water", 1340),
            {"template": "Poyas/Poyas"}]}

def podskazka():
    return {"name": "Podskazka", "id": "root", "layer": "UI",
            "components": [rt((-85, -250), (130, 130), (1, 1)), image("Textures/UI/hint", ray=True),
                           click("#root", "Podskazka", "_Click"), {"type": "Podskazka", "_Time": "#time"}],
            "children": [{"name": "Time", "id": "time",
                          "components": [rt((0, -78), (160, 50)), text(38, (1, 0.9, 0.5, 1))]},
                         {"name": "Key", "components": [rt((-46, 46), (40, 40)), text(26, (0.8, 0.8, 0.8, 1), value="N"),
                                                        {"type": "KeyHelp"}]}]}

# --- Reward and need windows ----------------------------------------------------------------------
def panel(children, size=(1000, 640)):
    return {"name": "Panel", "components": [rt((0, 0), size), image("Textures/UI/panel")], "children": children}

def canvas_reward():
    return {"name": "CanvasReward", "id": "root", "layer": "UI",
            "components": [canvas(45), {"type": "CanvasReward", "_Description": "#desc"}],
            "children": [shade(), panel([
                {"name": "Icon", "components": [rt((0, 170), (150, 150)), image("Textures/UI/hint", aspect=True)]},
                {"name": "Description", "id": "desc", "components": [rt((0, 10), (900, 160)), text(42)]},
                button("Watch", "watch", (-220, -200), (380, 120), 25, "#root", "CanvasReward", "_ShowAD"),
                button("Close", "close", (220, -200), (380, 120), 26, "#root", "CanvasReward", "_Close",
                       "Textures/UI/button_light")])]}

def need_window(kind, title, desc, plus, icon):
    return {"name": kind, "id": "root", "layer": "UI",
            "components": [canvas(30), {"type": kind, "_ButtonClose": "#close", "_ButtonAds": "#ads"}],
            "children": [shade(), panel([
                {"name": "Icon", "components": [rt((-380, 200), (110, 110)), image(icon, aspect=True)]},
                {"name": "Title", "components": [rt((0, 200), (700, 100)), text(56),
                                                 {"type": "TranslateUI", "_IDTranslate": title}]},
                {"name": "Description", "components": [rt((0, 40), (860, 200)), text(40),
                                                       {"type": "TranslateUI", "_IDTranslate": desc}]},
                button("Ads", "ads", (-220, -200), (380, 120), plus, "#root", kind, "_showAds"),
                button("Close", "close", (220, -200), (380, 120), 26, "#root", kind, "_Close",
                       "Textures/UI/button_light")])]}

# The picture of the gift windows: a camera of their own looking at a lit coin.
def gift_camera(cid):
    return {"name": "GiftCamera", "id": cid, "position": [0, -500, -3],
            "components": [{"type": "Camera", "depth": -5, "clearFlags": "solidColor",
                            "backgroundColor": [0.1, 0.07, 0.04, 1]}],
            "children": [{"name": "Coin", "position": [0, 0, 2.2], "rotation": [90, 0, 0], "scale": [0.9, 0.08, 0.9],
                          "components": [{"type": "MeshRenderer", "mesh": "Primitives/Cylinder",
                                          "materials": ["_Duskwell/Materials/KeyGlint"]}]},
                         {"name": "Light", "position": [0.5, 0.8, 0.6],
                          "components": [{"type": "Light", "lightType": "point", "color": [1, 0.9, 0.7],
                                          "intensity": 1.5, "range": 6}]}]}

def message_reward():
    return {"name": "CanvasMessageReward", "id": "root", "layer": "UI",
            "components": [canvas(60),
                           {"type": "CanvasMessageReward", "_textTmp": "#text", "_Ico": "#icon",
                            "_Camera": "#cam", "_RawImage": "#raw"}],
            "children": [shade(0.7), gift_camera("cam"), panel([
                {"name": "Picture", "id": "raw", "components": [rt((0, 60), (640, 360)),
                                                                 {"type": "RawImage", "raycastTarget": False}]},
                {"name": "Icon", "id": "icon", "components": [rt((0, 60), (200, 200)), image(aspect=True)]},
                {"name": "Text", "id": "text", "components": [rt((0, -170), (900, 80)), text(50, (1, 0.9, 0.6, 1))]},
                button("Close", "close", (0, -260), (380, 110), 26, "#root", "CanvasMessageReward", "_Close")],
                (1000, 700))]}

def image_gift():
    return {"name": "ImageGift", "id": "root", "layer": "UI",
            "components": [canvas(55), {"type": "ImageGift", "_Camera": "#cam", "_RawImage": "#raw",
                                        "_ImageGift": "#gift"}],
            "children": [shade(0.6), gift_camera("cam"), panel([
                {"name": "Picture", "id": "raw", "components": [rt((0, 60), (640, 360)),
                                                                 {"type": "RawImage", "raycastTarget": False}]},
                {"name": "Gift", "id": "gift", "components": [rt((0, 60), (240, 240)), image(aspect=True)]},
                button("Close", "close", (0, -240), (380, 110), 26, "#root", "ImageGift", "_Close")], (1000, 660))]}

# --- The hint's marker: a glow over each item, gone after the 30 s the offer promises -------------
save("_Duskwell/Materials/HintGlow.mat", {"color": [1.0, 0.85, 0.2, 0.8], "emissive": [1.0, 0.8, 0.2],
                                          "transparent": True, "specular": 0})
def fx_info():
    return {"name": "FxInfo", "components": [{"type": "DestroyObject", "_TimeLeft": 30}],
            "children": [{"name": "Glow", "scale": [0.25, 0.25, 0.25],
                          "components": [{"type": "MeshRenderer", "mesh": "Primitives/Sphere",
                                          "materials": ["_Duskwell/Materials/HintGlow"]}]},
                         {"name": "Light", "components": [{"type": "Light", "lightType": "point",
                                                           "color": [1, 0.8, 0.3], "intensity": 1.2, "range": 2.5}]}]}

# --- House advertisements (the ad network draws them over the game) ------------------------------
def house_full(name):
    return {"name": name, "id": "root", "layer": "UI",
            "components": [canvas(200), image(color=(0, 0, 0, 1), ray=True),
                           {"type": "HouseAdScreen", "countdown": "#count", "closeButton": "#close"}],
            "children": [
                {"name": "Poster", "components": [stretch(), image("Ads/House/poster", ray=True, aspect=True),
                                                  click("#root", "HouseAdScreen", "_Click")]},
                {"name": "Title", "components": [rt((0, -120), (1600, 140), (0.5, 1)),
                                                 text(110, (1, 0.8, 0.45, 1), value="DUSKWELL")]},
                {"name": "Badge", "components": [rt((60, -50), (50, 50), (0, 1)), image("Textures/UI/icon_play",
                                                                                         color=(1, 0.8, 0.2, 1))]},
                {"name": "Countdown", "components": [rt((-90, -90), (110, 110), (1, 1)),
                                                     image(color=(0, 0, 0, 0.7))],
                 "children": [{"name": "Seconds", "id": "count", "components": [stretch(), text(60)]}]},
                {"name": "Close", "id": "close",
                 "components": [rt((-90, -90), (110, 110), (1, 1)), image(color=(0.15, 0.15, 0.15, 0.9), ray=True),
                                click("#root", "HouseAdScreen", "_Close")],
                 "children": [{"name": "Label", "components": [stretch(), text(64, value="✕")]}]}]}

def house_banner():
    return {"name": "HouseBanner", "id": "root", "layer": "UI",
            "components": [{"type": "Canvas", "sortingOrder": 190}, {"type": "HouseAdScreen", "banner": "#strip"}],
            "children": [{"name": "Strip", "id": "strip",
                          "components": [rt((0, 0), (320, 50), (0.5, 0), (0.5, 0), (0.5, 0)),
                                         image("Ads/House/banner", ray=True),
                                         click("#root", "HouseAdScreen", "_Click")],
                          "children": [{"name": "Title", "components": [stretch(),
                                                                        text(28, (1, 0.85, 0.5, 1), value="DUSKWELL")]}]}]}

save("Engine/LoadWorld/CanvasMain.json", canvas_main())
save("UI/Podskazka.json", podskazka())
save("UI/CanvasReward.json", canvas_reward())
save("UI/CanvasWaterWant.json", need_window("CanvasWaterWant", 74, 75, 73, "Textures/UI/water"))
save("UI/CanvasFoodWant.json", need_window("CanvasFoodWant", 77, 78, 72, "Textures/UI/food"))
save("UI/CanvasMessageReward.json", message_reward())
save("UI/ImageGift.json", image_gift())
save("Engine/FX/FxInfo.json", fx_info())
save("Ads/House/Interstitial.json", house_full("HouseInterstitial"))
save("Ads/House/Rewarded.json", house_full("HouseRewarded"))
save("Ads/House/Banner.json", house_banner())
print("hud, reward windows and house ads written")

# --- Orchestrators of the hand-made scenes: a banner on the results screens ------------------------
def add_orchestrator(scene, flags):
    path = os.path.join(C, "Scenes", scene + ".json")
    data = json.load(open(path))
    data["objects"] = [o for o in data["objects"] if o.get("name") != "ADSOsko"]
    data["objects"].append({"name": "ADSOsko", "components": [dict({"type": "ADSOsko"}, **flags)]})
    save(os.path.join("Scenes", scene + ".json"), data)
add_orchestrator("Win", {"showBanner": True})
add_orchestrator("GameOver", {"showBanner": True})
