# The hotel mode's scenes and templates, assembled from the generated level (Building + Markers).
#   python3 scenes.py <content folder>
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world
from combat import shooting_corner
from shop import boutique_corner, save_shop_templates
from enemies import night_enemies, write_enemy_templates
import pets
from ui_parts import save_to, rt, stretch, text, image, label, click

C = sys.argv[1]
def load(p): return json.load(open(os.path.join(C, p)))
def save(p, d): save_to(C, p, d)
def static_s(*extra):
    return {"name": "StaticS", "components": [{"type": "LoadGame"}] + [{"type": t} for t in extra]}

NAMES = ["Granny", "Pennywise", "hello_neighbor", "Cyborg", "scary_teacher", "The_Nun", "Spooky_clown", "Jeff_1"]
ICONS = ["granny", "Pennywise", "hello_neighbor", "Cyborg", "scary_teacher", "The_Nun", "Spooky_clown", "Jeff_1"]
SKIN_COLORS = [(0.62, 0.58, 0.66), (0.92, 0.9, 0.86), (0.28, 0.36, 0.55), (0.45, 0.48, 0.52),
               (0.55, 0.12, 0.28), (0.08, 0.08, 0.1), (0.2, 0.55, 0.25), (0.86, 0.86, 0.9)]
hotel = load("Levels/Hotel/Markers.json")
lobby = load("Levels/Lobby/Markers.json")

# --- Skins, portraits -------------------------------------------------------------------------
for n, name in enumerate(NAMES):
    r, g, b = SKIN_COLORS[n]
    save(f"_Duskwell/EnemySkins/{name}.mat", {"color": [r, g, b, 1.0], "specular": 0.25 if n == 3 else 0.1})
    save(f"_Duskwell/Portraits/{n}.mat", {"color": [1, 1, 1, 1], "specular": 0.05,
                                          "texture": f"_Duskwell/SelectMurder/{ICONS[n]}"})
save("_Duskwell/Materials/HatGreen.mat", {"color": [0.15, 0.6, 0.25, 1], "specular": 0.1})
save("_Duskwell/Materials/HoodGrey.mat", {"color": [0.8, 0.8, 0.84, 1], "specular": 0.05})
save("_Duskwell/Materials/KeyGlint.mat", {"color": [1.0, 0.82, 0.25, 1], "specular": 0.8})

# --- Selection entries --------------------------------------------------------------------------
def stars_picture(k, sid):
    kids = [{"name": f"Star{i}", "components": [rt(((i - (k - 1) / 2) * 44, 0), (40, 40)),
                                                image("Textures/UI/star")]} for i in range(k)]
    return {"name": f"Stars{k}", "id": sid, "components": [rt((0, 16), (180, 44), (0.5, 0), (0.5, 0))],
            "children": kids}
save("_Duskwell/SelectMurder/ItemMurder.json", {
    "name": "ItemMurder", "id": "root", "layer": "UI",
    "components": [rt(size=(200, 200)), image("Textures/UI/button_square", ray=True),
                   {"type": "Button", "onClick": [{"target": "#root", "component": "SelectMurderItem",
                                                   "operation": "_Click"}]},
                   {"type": "SelectMurderItem", "_icoMurder": "#ico", "_lockImage": "#lock",
                    "_Stars": ["#s1", "#s2", "#s3"]}],
    "children": [
        {"name": "Icon", "id": "ico", "components": [rt((0, 14), (168, 168)),
                                                    image("_Duskwell/SelectMurder/granny")]},
        stars_picture(1, "s1"), stars_picture(2, "s2"), stars_picture(3, "s3"),
        {"name": "Lock", "id": "lock", "components": [stretch(), image(color=(0, 0, 0, 0.72), ray=True),
                                                      {"type": "Button", "onClick": [
                                                          {"target": "#root", "component": "SelectMurderItem",
                                                           "operation": "_ClickLock"}]}],
         "children": [{"name": "Padlock", "components": [rt((0, 0), (110, 110)),
                                                          image("_Duskwell/SelectMurder/lock")]}]}]})
save("_Duskwell/SelectMurder/ItemMurderNull.json", {
    "name": "ItemMurderNull", "layer": "UI",
    "components": [rt(size=(200, 120)), image("Textures/UI/button_square", color=(0.3, 0.3, 0.35, 0.35))]})

write_enemy_templates(C)

# --- Night content and per-task objects ---------------------------------------------------------
def murderer(n, pos):
    base = load("Bots/Enemy/Murderer.json")
    base["name"] = "Murderer"
    base["position"] = list(pos)
    base["components"].append({"type": "DuskwellUpgradeBot"})
    model = base["children"][0]
    model["components"].append({"type": "DuskwellBotSkin", "_SkinnedMeshRenderer": "#model",
                                "_HutMurder6": "#hat", "_HoodMurder7": "#hood"})
    base["children"].append({"name": "Hat", "id": "hat", "position": [0, 2.05, 0], "children": [
        {"name": "Brim", "scale": [0.5, 0.04, 0.5], "components": [
            {"type": "MeshRenderer", "mesh": "Primitives/Cylinder", "materials": ["_Duskwell/Materials/HatGreen"]}]},
        {"name": "Crown", "position": [0, 0.18, 0], "scale": [0.3, 0.18, 0.3], "components": [
            {"type": "MeshRenderer", "mesh": "Primitives/Cylinder", "materials": ["_Duskwell/Materials/HatGreen"]}]}]})
    base["children"].append({"name": "Hood", "id": "hood", "position": [0, 1.78, -0.05], "scale": [0.42, 0.46, 0.44],
                             "components": [{"type": "MeshRenderer", "mesh": "Primitives/Sphere",
                                             "materials": ["_Duskwell/Materials/HoodGrey"]}]})
    return base

TOOLS = ["key_yellow", "key_green", "hammer", "key_orange", "axe", "key_black", "key_blue", "key_yellow"]
for n in range(8):
    spawn = hotel["murdererSpawns"][n]
    night = {"name": f"Task{n}", "children": [
        murderer(n, spawn),
        {"name": "Murmur", "position": spawn, "components": [
            {"type": "AudioSource", "clip": "Sounds/Enemy/stinger", "playOnAwake": True, "spatialBlend": 0.3}]},
        {"name": "WayOut", "children": world.NIGHTS[n]}]}
    night["children"] += night_enemies(n)
    save(f"_Duskwell/Tasks/Task{n}.json", night)
    spot = hotel["taskSpots"][n]
    save(f"_Duskwell/TasksObjects_Murder/{n}.json", {"name": f"TaskObjects{n}", "children": [
        {"name": TOOLS[n], "position": [spot[0], spot[1] + 0.05, spot[2]], "rotation": [0, 35 * n, 0],
         "scale": [0.6, 0.6, 0.6],
         "components": [{"type": "MeshRenderer", "mesh": "Models/Axe" if TOOLS[n] == "axe" else
                         "Models/Hammer" if TOOLS[n] == "hammer" else "Models/Key",
                         "materials": ["_Duskwell/Materials/KeyGlint"]}]},
        {"name": "Glint", "position": [spot[0], spot[1] + 0.6, spot[2]],
         "components": [{"type": "Light", "lightType": "point", "color": [1.0, 0.8, 0.4], "intensity": 0.8,
                         "range": 2.5}]}]})
    board = lobby["selectionBoard"]
    save(f"_Duskwell/Tasks_Murder/{n}.json", {"name": f"LobbyTask{n}", "children": [
        {"name": "Portrait", "position": [board["position"][0], board["position"][1], board["position"][2] - 0.06],
         "rotation": [0, board["yaw"], 0], "scale": [1.5, 1.5, 1],
         "components": [{"type": "MeshRenderer", "mesh": "Primitives/Quad", "materials": [f"_Duskwell/Portraits/{n}"]}]},
        {"name": "PortraitLight", "position": [board["position"][0], board["position"][1] + 0.8,
                                               board["position"][2] - 0.8],
         "components": [{"type": "Light", "lightType": "point", "color": [1.0, 0.7, 0.5], "intensity": 0.5,
                         "range": 3}]}]})

# --- Advertising: one orchestrator per scene that offers it, and the coin chest of the hotel -------
def ad_orchestrator(banner=False, inter=False, reward=False, more=False):
    return {"name": "ADSOsko", "components": [{"type": "ADSOsko", "showBanner": banner, "showInterstitial": inter,
                                               "showReward": reward, "moreInterstitials": more}]}
def reward_chest(pos, yaw):
    return {"name": "RewardChest", "position": list(pos), "rotation": [0, yaw, 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [1.4, 1.2, 1.2]},
                           {"type": "ChestADmoney"}],
            "children": [
                {"name": "Box", "position": [0, 0.3, 0], "scale": [0.9, 0.6, 0.6], "components": [
                    {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": ["_Duskwell/Materials/ChestWood"]}]},
                {"name": "Lid", "position": [0, 0.66, 0], "scale": [0.94, 0.14, 0.64], "components": [
                    {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": ["_Duskwell/Materials/ChestWood"]}]},
                {"name": "Lock", "position": [0, 0.5, 0.31], "scale": [0.14, 0.18, 0.04], "components": [
                    {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": ["_Duskwell/Materials/KeyGlint"]}]},
                {"name": "Glow", "position": [0, 1.2, 0], "components": [
                    {"type": "Light", "lightType": "point", "color": [1.0, 0.8, 0.35], "intensity": 0.9, "range": 3}]}]}
# A few things to pick up around the lobby: food against the needs, and what the hint shows.
def hint_items(sp):
    spots = [("bread", (-2.0, 0.1, 1.5)), ("mushroom", (3.5, 0.08, -1.0)), ("bread", (-4.5, 0.1, 3.0)),
             ("radio", (1.0, 0.15, 4.0))]
    return [{"name": n, "template": f"Objects/{n}", "position": [sp[0] + dx, sp[1] + dy, sp[2] + dz]}
            for n, (dx, dy, dz) in spots]
save("_Duskwell/Materials/ChestWood.mat", {"color": [0.42, 0.25, 0.12, 1], "specular": 0.15})

# --- Lobby ----------------------------------------------------------------------------------------
ex = lobby["exitZone"]
save("Scenes/Lobby.json", {
    "settings": {"environment": lobby["environment"], "navmesh": lobby["navmesh"]},
    "objects": [
        static_s("LoadDuskwellLobby"),
        {"name": "Building", "template": "Levels/Lobby/Building"},
        shooting_corner(),
        boutique_corner(),
        {"name": "StationDoor", "template": "Levels/Lobby/StationDoor"},
        {"name": "Spawn", "position": lobby["spawn"]["position"], "rotation": [0, lobby["spawn"]["yaw"], 0],
         "components": [{"type": "SpawnPlayer"}]},
        {"name": "Doorman", "position": lobby["doormanSpot"]["position"], "rotation": [0, lobby["doormanSpot"]["yaw"], 0],
         "components": [{"type": "PromoMurderShveicar"}, {"type": "CapsuleCollider", "center": [0, 0.9, 0],
                                                          "radius": 0.35, "height": 1.8}],
         "children": [{"name": "Model", "components": [
             {"type": "SkinnedMeshRenderer", "mesh": "Models/Doorman",
              "materials": ["Skins/Players/3", "Skins/Players/3", "Skins/Players/3"]},
             {"type": "Animator", "controller": "Models/Humanoid", "model": "Models/Doorman"}]}]},
        world.shop_counter(), *world.fruit_plants(), pets.pet_school(),
        pets.treasure_markers([(12.8, 0.0, 0.7), (0.8, 0.0, 9.2)]),
        {"name": "StreetDoor", "position": ex["center"],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": ex["size"]},
                        {"type": "EnterRoom", "_SceneName": "Main"}]},
        {"name": "SelectMurder", "id": "select", "layer": "UI",
         # Scaled by width: the row of eight entries must fit a 4:3 tablet too.
         "components": [{"type": "Canvas", "sortingOrder": 5, "referenceResolution": [1920, 1080],
                         "matchWidthOrHeight": 0.0},
                        {"type": "SelectMurderController", "content": "#content", "_textTitle": "#title",
                         "_columns": 8, "_spacing": [14, 14], "_panel": "#listPanel",
                         "_foldButton": "#listFold", "_openTab": "#listTab"}],
         "children": [
             {"name": "Panel", "id": "listPanel",
              "components": [rt((0, 24), (1780, 420), (0.5, 0), (0.5, 0), (0.5, 0)),
                             image("Textures/UI/panel", color=(1, 1, 1, 0.92))],
              "children": [
                  {"name": "Title", "id": "title", "components": [rt((0, -44), (1600, 70), (0.5, 1)), text(48)]},
                  {"name": "Content", "id": "content",
                   "components": [rt((28, -96), (1724, 300), (0, 1), (0, 1), (0, 1))]},
                  # Touch only: sits on the panel's top edge, clear of the entries.
                  {"name": "Fold", "id": "listFold",
                   "components": [rt((-24, 8), (260, 124), (1, 1), (1, 1), (1, 0)),
                                  image("Textures/UI/button", ray=True), click("#select", "SelectMurderController", "_Fold")],
                   "children": [label(26, 44)]}]},
             # The folded list: a tab above the belt, between the thumbs.
             {"name": "OpenList", "id": "listTab", "active": False,
              "components": [rt((0, 150), (560, 130), (0.5, 0), (0.5, 0), (0.5, 0)),
                             image("Textures/UI/button", ray=True), click("#select", "SelectMurderController", "_Unfold")],
              "children": [{"name": "Label", "components": [stretch(), text(44), {"type": "TranslateUI2", "_IDTranslate": 7}]}]}]},
        ad_orchestrator(reward=True)]})

# --- Difficulty -----------------------------------------------------------------------------------
import difficulty
difficulty.save_scene(save)

# --- The hotel at night ---------------------------------------------------------------------------
building = load("Levels/Hotel/Building.json")
roots = []
ids = {"LobbyDaylight": "day0", "LobbyChandelier": "day1", "EmergencyLights": "night0"}
for child in building["children"]:
    if child.get("name") in ids: child["id"] = ids[child["name"]]
    roots.append(child)
sz, wz = hotel["startZone"], hotel["winZone"]
night_spawn = [2.0, 0.0, -0.6]
objects = [static_s("LoadGameDuskwell"), {"name": "Building", "children": roots}, world.hotel_doors(hotel),
           pets.treasure_markers([hotel["coins"][i] for i in (0, 2, 4, 11)])]
objects += [
    {"name": "EveningSun", "id": "day2", "rotation": [35, -60, 0],
     "components": [{"type": "Light", "lightType": "directional", "color": [1.0, 0.62, 0.4], "intensity": 0.55}]},
    {"name": "Moonlight", "id": "night1", "rotation": [60, 30, 0],
     "components": [{"type": "Light", "lightType": "directional", "color": [0.35, 0.42, 0.7], "intensity": 0.18}]},
    {"name": "Spawn", "id": "spawn", "position": hotel["spawn"]["position"],
     "rotation": [0, hotel["spawn"]["yaw"], 0], "components": [{"type": "SpawnPlayer"}]},
    {"name": "NightSpawn", "id": "respawn", "position": night_spawn},
    {"name": "StartZone", "position": sz["center"],
     "components": [{"type": "BoxCollider", "isTrigger": True, "size": sz["size"]},
                    {"type": "DuskwellStartGame", "_spawn": "#spawn", "_reSpawn": "#respawn",
                     "_deleteObjects": ["#day0", "#day1", "#day2", "#guests"],
                     "_showObjects": ["#night0", "#night1", "#win", "#nightGuest"]}]},
    {"name": "WinZone", "id": "win", "position": wz["center"],
     "components": [{"type": "BoxCollider", "isTrigger": True, "size": wz["size"]}, {"type": "DuskwellZoneWin"}],
     "children": [{"name": "ExitGlow", "position": [0, 1.2, 0], "components": [
         {"type": "Light", "lightType": "point", "color": [0.3, 1.0, 0.45], "intensity": 1.4, "range": 5}]}]},
    {"name": "PatrolPoints", "children": [{"name": f"Patrol{i}", "position": p, "components": [{"type": "ClassPoints0"}]}
                                          for i, p in enumerate(hotel["patrol"])]},
    {"name": "CoinPoints", "children": [{"name": f"Coin{i}", "position": p, "components": [{"type": "ClassPoints1"}]}
                                        for i, p in enumerate(hotel["coins"])]},
    {"name": "PromoMurder", "layer": "UI",
     "components": [{"type": "Canvas", "sortingOrder": 20, "referenceResolution": [1920, 1080],
                     "matchWidthOrHeight": 0.5}, {"type": "PromoMurder", "_TimeLeft": 5}],
     "children": [{"name": "Band", "components": [rt((0, 170), (1920, 220), (0.5, 0)),
                                                  image(color=(0, 0, 0, 0.65))],
                   "children": [
                       {"name": "Story", "components": [rt((0, 40), (1800, 90)), text(60, (0.95, 0.85, 0.7, 1)),
                                                        {"type": "TranslateUI2", "_IDTranslate": 6}]},
                       {"name": "Room", "components": [rt((0, -50), (1800, 70)), text(44, (0.85, 0.85, 0.85, 1)),
                                                       {"type": "TranslateUI2", "_IDTranslate": 8}]}]}]}]
sp = hotel["spawn"]["position"]
objects += [ad_orchestrator(inter=True, reward=True, more=True), reward_chest((sp[0] + 2.5, sp[1], sp[2] + 2.0), -30)]
objects += hint_items(sp)
import guests
guests.write_strings(C)
guests.write_templates(save, C)
objects += [guests.lobby_guests(sp), guests.night_guest()]
nav = dict(hotel["navmesh"]); nav["tileSize"] = 48; nav["cellSize"] = 0.1; nav["agentRadius"] = 0.3; nav["bake"] = "Navmesh/Game"
nav["layers"] = ["Default"]  # doors and night blocks move or go: not walls to the navmesh
save("Scenes/Game.json", {"settings": {"environment": hotel["environment"], "navmesh": nav}, "objects": objects})
save_shop_templates(save)
pets.pet_templates(save)
from settings_ui import save_settings_windows
save_settings_windows(save)
print("scenes written")
