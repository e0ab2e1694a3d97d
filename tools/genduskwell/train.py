# The train mode: the "Train" scene (a long track through a night landscape, a train of open
# wagons the player rides, the monster, money objects by the track), its promotional shot
# "TrainPromo", and their templates, materials and sound templates under Choo-Choo/.
#   python3 train.py <content folder>
import json, os, random, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_parts import save_to

C = sys.argv[1]
def save(p, d): save_to(C, p, d)

M = "Choo-Choo/Materials/"
TRACK_START, TRACK_END = -120, 1500   # the finish is at z = 1200
GROUND_HALF = 45                      # the monster's running ground either side of the track [m]
WAGONS = 4
WAGON_LEN, WAGON_GAP = 12.0, 1.2
FLOOR_Y = 1.3                         # wagon floor above the ground [m]
WALL_H = 0.7                         # sides the player looks and shoots over [m]

def mat(name, color, specular=0.1, emissive=None):
    m = {"color": list(color) + [1.0], "specular": specular}
    if emissive: m["emissive"] = list(emissive)
    save(f"{M}{name}.mat", m)

def cube(name, pos, scale, material, collider=False, rot=None, layer=None):
    o = {"name": name, "position": [round(v, 3) for v in pos], "scale": list(scale), "components": [
        {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [M + material]}]}
    if rot: o["rotation"] = list(rot)
    if collider: o["components"].append({"type": "BoxCollider", "size": [1, 1, 1]})
    if layer: o["layer"] = layer
    return o

def shape(name, mesh, pos, scale, material, rot=None):
    o = {"name": name, "position": [round(v, 3) for v in pos], "scale": list(scale), "components": [
        {"type": "MeshRenderer", "mesh": mesh, "materials": [M + material]}]}
    if rot: o["rotation"] = list(rot)
    return o

def materials():
    mat("Grass", (0.07, 0.09, 0.06), 0.02)
    mat("Ballast", (0.2, 0.19, 0.18), 0.05)
    mat("Sleeper", (0.22, 0.14, 0.08), 0.05)
    mat("Rail", (0.5, 0.5, 0.52), 0.8)
    mat("Pine", (0.04, 0.09, 0.06), 0.02)
    mat("Bark", (0.15, 0.1, 0.06), 0.02)
    mat("Hill", (0.04, 0.05, 0.07), 0.0)
    mat("Pole", (0.2, 0.15, 0.1), 0.05)
    mat("Moon", (0.9, 0.92, 1.0), 0.0, (0.85, 0.88, 1.0))
    mat("WagonRed", (0.36, 0.08, 0.06), 0.2)
    mat("WagonFloor", (0.25, 0.18, 0.12), 0.05)
    mat("Iron", (0.12, 0.12, 0.13), 0.5)
    mat("Lamp", (1.0, 0.85, 0.55), 0.0, (1.0, 0.8, 0.45))
    mat("Finish", (0.9, 0.9, 0.9), 0.1, (0.25, 0.9, 0.35))
    mat("Barrel", (0.35, 0.2, 0.1), 0.2)
    mat("Box", (0.55, 0.4, 0.22), 0.05)
    mat("Chest", (0.3, 0.16, 0.07), 0.25)
    mat("Gold", (1.0, 0.78, 0.2), 0.9, (0.35, 0.25, 0.02))
    mat("MonsterIron", (0.16, 0.15, 0.16), 0.6)
    mat("MonsterRust", (0.5, 0.17, 0.08), 0.3)
    mat("MonsterLegs", (0.1, 0.08, 0.07), 0.2)
    mat("MonsterEyes", (1.0, 0.9, 0.5), 0.0, (1.0, 0.8, 0.3))

def sounds():
    def one(name, clip, timer, loop=False, spatial=1.0, hearing=40.0, volume=1.0):
        comps = [{"type": "AudioSource", "clip": f"Sounds/ChooChoo/{clip}", "playOnAwake": True, "loop": loop,
                  "spatialBlend": spatial, "minDistance": 2.0, "maxDistance": hearing, "volume": volume}]
        if timer: comps.insert(0, {"type": "sound3D", "_TimerLeft": timer})
        save(f"Choo-Choo/Sounds/{name}.json", {"name": name, "trace": False, "components": comps})
    for i in range(3): one(f"bgMusic{i}", f"bgMusic{i}", None, loop=True, spatial=0.0, volume=0.6)
    one("ChooChooDamageBig", "ChooChooDamageBig", 2.0, hearing=80)
    one("soundDamage", "soundDamage", 1.5, hearing=60)

def money_objects():
    def money(name, parts, size):
        comps = [{"type": "ObjectsMoney"}, {"type": "BoxCollider", "center": [0, size[1] / 2, 0], "size": list(size)},
                 {"type": "Damage", "_TargetObject": "#root", "_FX": "Engine/FX/Bullets/WoodHit",
                  "_FXSound": "Sounds/Standart/Weapons/hit-wood"}]
        save(f"Choo-Choo/Objects/{name}.json", {"name": name, "id": "root", "components": comps, "children": parts})
    barrel = [shape("Staves", "Primitives/Cylinder", (0, 0.5, 0), (0.7, 0.5, 0.7), "Barrel")]
    barrel += [shape(f"Hoop{i}", "Primitives/Cylinder", (0, y, 0), (0.74, 0.04, 0.74), "Iron") for i, y in enumerate((0.15, 0.5, 0.85))]
    money("Barrel", barrel, (0.7, 1.0, 0.7))
    box = [cube("Crate", (0, 0.4, 0), (0.8, 0.8, 0.8), "Box")]
    box += [cube(f"Slat{i}", (0, 0.4, 0), s, "Sleeper") for i, s in enumerate(((0.84, 0.12, 0.84), (0.12, 0.84, 0.84), (0.84, 0.84, 0.12)))]
    money("Box", box, (0.8, 0.8, 0.8))
    chest = [cube("Body", (0, 0.3, 0), (1.0, 0.6, 0.65), "Chest"),
             shape("Lid", "Primitives/Cylinder", (0, 0.6, 0), (0.65, 0.5, 0.65), "Chest", rot=(0, 0, 90)),
             cube("Band", (0, 0.45, 0), (1.04, 0.08, 0.69), "Gold"), cube("Lock", (0, 0.45, 0.35), (0.14, 0.18, 0.04), "Gold")]
    money("Chest", chest, (1.0, 0.9, 0.65))
    # Splinters and gold bits flying from all through the object (not from its foot, where half of
    # them would go into the ground), big enough to read from the wagon; a crack and a jingle.
    rng = random.Random(5)
    kids = [{"name": f"Piece{i}", "position": [round(rng.uniform(-0.35, 0.35), 2), round(rng.uniform(0.2, 0.8), 2),
                                               round(rng.uniform(-0.3, 0.3), 2)],
             "scale": [0.08, 0.08, 0.28] if i % 2 else [0.1, 0.1, 0.1], "components": [
        {"type": "MeshRenderer", "mesh": "Primitives/Cube" if i % 2 else "Primitives/Sphere",
         "materials": ["Objects/Materials/Weapons/splinter" if i % 2 else M + "Gold"]}]} for i in range(24)]
    kids.append({"name": "Crack", "components": [{"type": "AudioSource", "clip": "Sounds/ChooChoo/Break", "playOnAwake": True,
                                                  "spatialBlend": 1.0, "minDistance": 2.0, "maxDistance": 40.0}]})
    kids.append({"name": "Glint", "position": [0, 0.6, 0], "components": [
        {"type": "Light", "lightType": "point", "color": [1.0, 0.8, 0.35], "intensity": 1.5, "range": 4}]})
    save("Choo-Choo/Objects/Break.json", {"name": "Break", "trace": False, "components": [
        {"type": "FxBurst", "_TimeLife": 0.9, "_Speed": 5.0, "_Gravity": 9.0, "_Leave": ""}], "children": kids})

def monster():
    save("Models/ChooChoo/ChooChooCharlie.animator.json", {"crossFade": 0.15, "defaultState": "idle", "states": [
        {"name": "idle", "parameter": "idle"}, {"name": "walk", "parameter": "walk", "speed": 1.3},
        {"name": "attack", "parameter": "attack"}, {"name": "waving", "clip": "idle", "parameter": "waving"},
        {"name": "walkWeapon", "clip": "walk", "parameter": "walkWeapon"},
        {"name": "idleWeapon", "clip": "idle", "parameter": "idleWeapon"},
        {"name": "death", "parameter": "death", "loop": False}, {"name": "jump", "clip": "attack", "parameter": "jump"}]})
    save("Choo-Choo/Monster.json", {"name": "ChooChooCharlie", "id": "root", "tag": "BotEnemy", "layer": "Bots", "components": [
        {"type": "NavMeshAgent", "speed": 9, "angularSpeed": 360, "acceleration": 40, "radius": 1.6, "height": 4.5},
        {"type": "CapsuleCollider", "center": [0, 2.6, 0.4], "radius": 1.7, "height": 7.5, "direction": 2},
        {"type": "ChooChooCharlie", "_Model": "#model", "_valueLifes": 30, "_ValueSpeed": 9},
        {"type": "Damage", "_TargetObject": "#root", "_FX": "Engine/FX/Bullets/BulletMissing",
         "_FXSound": "Sounds/Standart/Weapons/hit-flesh"},
        {"type": "AudioSource", "clip": "Sounds/Enemy/breath", "volume": 1.0, "loop": True, "playOnAwake": True,
         "spatialBlend": 1, "minDistance": 4, "maxDistance": 60, "rolloff": "linear"}],
        "children": [monster_model("Models/ChooChoo/ChooChooCharlie"), head_lamp(1)]})

def monster_model(controller, **where):
    return dict({"name": "Model", "id": "model", "layer": "Bots", "components": [
        {"type": "SkinnedMeshRenderer", "mesh": "Models/ChooChoo/ChooChooCharlie",
         "materials": [M + "MonsterIron", M + "MonsterRust", M + "MonsterLegs", M + "MonsterEyes"]},
        {"type": "Animator", "controller": controller, "model": "Models/ChooChoo/ChooChooCharlie"}]}, **where)

def head_lamp(size, y=0):
    return {"name": "HeadLamp", "position": [0, y + 3.6 * size, 3.9 * size], "components": [
        {"type": "Light", "lightType": "point", "color": [1.0, 0.55, 0.3], "intensity": 2.0 * size, "range": 9 * size}]}

def wagon(i, z):
    kids = [cube("Floor", (0, FLOOR_Y - 0.1, 0), (3.0, 0.2, WAGON_LEN), "WagonFloor", True, layer="Wagons"),
            cube("Chassis", (0, FLOOR_Y - 0.45, 0), (2.6, 0.5, WAGON_LEN - 0.6), "Iron")]
    for s in (-1, 1):
        kids.append(cube(f"Side{s}", (s * 1.45, FLOOR_Y + WALL_H / 2, 0), (0.1, WALL_H, WAGON_LEN), "WagonRed", True, layer="Wagons"))
        for a in (-1, 1):
            kids.append(shape(f"Wheel{s}{a}", "Primitives/Cylinder", (s * 1.2, 0.45, a * (WAGON_LEN / 2 - 2)),
                              (0.9, 0.1, 0.9), "Iron", rot=(0, 0, 90)))
    if i % 2 == 0:
        kids.append({"name": "Lantern", "position": [1.35, FLOOR_Y + WALL_H + 0.3, WAGON_LEN / 2 - 1], "components": [
            {"type": "MeshRenderer", "mesh": "Primitives/Sphere", "materials": [M + "Lamp"]},
            {"type": "Light", "lightType": "point", "color": [1.0, 0.75, 0.45], "intensity": 1.3, "range": 10}],
            "scale": [0.14, 0.14, 0.14]})
    return {"name": f"Wagon{i}", "tag": "Bot", "position": [0, 0, z], "children": kids}

def rolling_stock():
    """The wagons, their couplings and end walls, and the engine; children of the train."""
    step = WAGON_LEN + WAGON_GAP
    first = -step * (WAGONS - 1) / 2
    kids = [wagon(i, first + i * step) for i in range(WAGONS)]
    # Plates over the couplings, and end walls: the floor is one walk from end to end.
    for i in range(WAGONS - 1):
        kids.append(cube(f"Plate{i}", (0, FLOOR_Y - 0.1, first + i * step + step / 2), (2.0, 0.2, WAGON_GAP + 0.4),
                         "Iron", True, layer="Wagons"))
    back = first - WAGON_LEN / 2
    kids.append(cube("BackWall", (0, FLOOR_Y + WALL_H / 2, back), (3.0, WALL_H, 0.1), "WagonRed", True, layer="Wagons"))
    front = first + (WAGONS - 1) * step + WAGON_LEN / 2
    kids.append(cube("FrontWall", (0, FLOOR_Y + 1.1, front), (3.0, 2.2, 0.1), "WagonRed", True, layer="Wagons"))
    # The engine pulling them: boiler, cab, chimney, a headlamp lighting the track ahead.
    lz = front + 1.0 + 5
    kids += [cube("EngineFrame", (0, 1.0, lz), (2.6, 0.8, 10), "Iron"),
             shape("Boiler", "Primitives/Cylinder", (0, 2.4, lz + 1.2), (2.0, 3.4, 2.0), "Iron", rot=(90, 0, 0)),
             cube("Cab", (0, 2.6, lz - 3.6), (2.8, 2.6, 2.6), "WagonRed"),
             shape("Chimney", "Primitives/Cylinder", (0, 3.9, lz + 3.8), (0.6, 0.8, 0.6), "Iron"),
             {"name": "HeadLamp", "position": [0, 2.6, lz + 5.1], "scale": [0.5, 0.5, 0.2], "components": [
                 {"type": "MeshRenderer", "mesh": "Primitives/Sphere", "materials": [M + "Lamp"]},
                 {"type": "Light", "lightType": "point", "color": [1.0, 0.9, 0.7], "intensity": 2.5, "range": 28}]}]
    return kids

def train():
    kids = rolling_stock()
    # Money objects appear ahead of the train beside the track, and it passes them.
    spawns = [(s * 5.5, 0, z) for s in (-1, 1) for z in (45, 60, 75)]
    kids += [{"name": f"CoinSpawn{n}", "id": f"coinspawn{n}", "position": list(p)} for n, p in enumerate(spawns)]
    # A crate at the player's start with the pistol and boxes of rounds on it, for a fresh save.
    top = FLOOR_Y + 0.8
    kids.append(cube("KitCrate", (0, FLOOR_Y + 0.4, 2.4), (2.0, 0.8, 0.7), "Box", True, layer="Wagons"))
    kids.append({"name": "glock_17", "template": "Objects/glock_17", "position": [0.6, top + 0.02, 2.4]})
    kids += [{"name": f"ammo_pistols{k}", "template": "Objects/ammo_pistols", "position": [-0.75 + 0.45 * k, top + 0.02, 2.4]}
             for k in range(3)]
    return {"name": "Train", "components": [{"type": "Poezd"}], "children": kids}, len(spawns)

def landscape(rng, markers=True):
    objs = [cube("Ground", (0, -0.5, (TRACK_START + TRACK_END) / 2), (2 * GROUND_HALF, 1.0, TRACK_END - TRACK_START), "Grass", True),
            cube("Ballast", (0, 0.08, (TRACK_START + TRACK_END) / 2), (3.6, 0.16, TRACK_END - TRACK_START), "Ballast")]
    for s in (-1, 1):
        objs.append(cube(f"Rail{s}", (s * 0.75, 0.25, (TRACK_START + TRACK_END) / 2), (0.08, 0.14, TRACK_END - TRACK_START), "Rail"))
    objs += [cube(f"Sleeper{k}", (0, 0.17, z), (2.6, 0.1, 0.26), "Sleeper") for k, z in enumerate(range(TRACK_START, TRACK_END, 2))]
    trees = []
    for k in range(260):
        s = rng.choice((-1, 1))
        x = s * rng.uniform(12, GROUND_HALF + 20)
        z = rng.uniform(TRACK_START, TRACK_END)
        h = rng.uniform(6, 13)
        trees.append({"name": f"Pine{k}", "position": [round(x, 2), 0, round(z, 2)], "children": [
            shape("Trunk", "Primitives/Cylinder", (0, h * 0.15, 0), (0.4, h * 0.15, 0.4), "Bark"),
            shape("Crown", "Primitives/Sphere", (0, h * 0.55, 0), (h * 0.35, h * 0.7, h * 0.35), "Pine")]})
    objs.append({"name": "Forest", "children": trees})
    hills = [shape(f"Hill{k}", "Primitives/Sphere", (s * rng.uniform(90, 140), -10, z), (rng.uniform(80, 140), rng.uniform(30, 60), 160), "Hill")
             for k, (s, z) in enumerate((s, z) for z in range(TRACK_START, TRACK_END + 1, 140) for s in (-1, 1))]
    objs.append({"name": "Hills", "children": hills})
    poles = [shape(f"Pole{k}", "Primitives/Cylinder", (-4.5, 3.5, z), (0.22, 3.5, 0.22), "Pole") for k, z in enumerate(range(TRACK_START, TRACK_END, 40))]
    objs.append({"name": "Poles", "children": poles})
    # A signal gate at the finish: past it the ride is over.
    objs.append({"name": "FinishGate", "position": [0, 0, 1200], "children": [
        cube("PostL", (-3.2, 3, 0), (0.3, 6, 0.3), "Iron"), cube("PostR", (3.2, 3, 0), (0.3, 6, 0.3), "Iron"),
        cube("Beam", (0, 6, 0), (6.8, 0.5, 0.3), "Finish"),
        {"name": "GateLight", "position": [0, 5.5, 0], "components": [
            {"type": "Light", "lightType": "point", "color": [0.3, 1.0, 0.45], "intensity": 2.0, "range": 16}]}]})
    objs.append(shape("Moon", "Primitives/Sphere", (-160, 140, 900), (30, 30, 30), "Moon"))
    if not markers: return objs
    # Where the monster breaks off to and comes back from: well off the track on both sides.
    objs.append({"name": "MarkerPoints", "children": [
        {"name": f"Marker{k}", "position": [s * 30, 0, z], "components": [{"type": "ClassPoints0"}]}
        for k, (s, z) in enumerate((s, z) for z in range(TRACK_START + 20, TRACK_END - 20, 25) for s in (-1, 1))]})
    return objs

NIGHT = {"ambientColor": [0.05, 0.06, 0.09], "fog": True, "fogColor": [0.02, 0.025, 0.045],
         "fogDensity": 0.012, "fogMode": "exponentialSquared"}
MOONLIGHT = {"name": "Moonlight", "rotation": [40, 35, 0], "components": [
    {"type": "Light", "lightType": "directional", "color": [0.45, 0.52, 0.85], "intensity": 0.35}]}

def scene():
    rng = random.Random(22)
    tr, n_spawn = train()
    objects = [{"name": "StaticS", "components": [{"type": "LoadGame"}, {"type": "LoadGameChooChoo",
                "_SpawnCoins": [f"#coinspawn{n}" for n in range(n_spawn)]}]},
               {"name": "Spawn", "position": [0, FLOOR_Y + 0.05, 0], "rotation": [0, 0, 0], "components": [{"type": "SpawnPlayer"}]},
               MOONLIGHT,
               tr,
               {"name": "Monster", "template": "Choo-Choo/Monster", "position": [-30, 0, -40]},
               {"name": "ADSOsko", "components": [{"type": "ADSOsko", "showBanner": False, "showInterstitial": True,
                                                   "showReward": False, "moreInterstitials": False}]}]
    objects += landscape(rng)
    save("Scenes/Train.json", {"settings": {
        "environment": NIGHT,
        "navmesh": {"agentHeight": 4.5, "agentMaxClimb": 0.4, "agentMaxSlope": 45, "agentRadius": 1.0,
                    "tileSize": 64, "cellSize": 0.4, "layers": ["Default"]}}, "objects": objects})

def station_door():
    """The lobby's way to the train: a door in the west wall under a lamp and a locomotive sign."""
    sign = [cube("SignBoard", (0.03, 2.55, 0), (0.04, 0.5, 1.1), "Iron"),
            cube("SignBoiler", (0.06, 2.55, 0.1), (0.02, 0.16, 0.5), "Lamp"),
            cube("SignCab", (0.06, 2.62, -0.25), (0.02, 0.3, 0.2), "Lamp"),
            cube("SignChimney", (0.06, 2.7, 0.28), (0.02, 0.14, 0.07), "Lamp"),
            cube("SignRail", (0.06, 2.38, 0), (0.02, 0.03, 0.9), "Lamp")]
    door = [cube("Door", (0.02, 1.05, 0), (0.06, 2.1, 1.1), "WagonRed"),
            cube("Frame", (0.01, 1.1, 0), (0.04, 2.25, 1.3), "Iron"),
            cube("Handle", (0.07, 1.0, 0.4), (0.05, 0.05, 0.15), "Gold"),
            {"name": "Lamp", "position": [0.3, 2.95, 0], "components": [
                {"type": "Light", "lightType": "point", "color": [0.5, 0.9, 0.6], "intensity": 0.9, "range": 4}]}]
    zone = {"name": "StationZone", "position": [0.45, 1.0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [0.7, 2.0, 1.1]}, {"type": "EnterRoom", "_SceneName": "Train"}]}
    save("Levels/Lobby/StationDoor.json", {"name": "StationDoor", "position": [0.0, 0.0, 8.0], "children": door + sign + [zone]})

# The promotional shot, from a camera beside the track: the train comes on through the night and,
# a while in, the monster heaves itself out of the ground by the rear wagons. The shot's timing:
PROMO_CAMERA = (9.0, 4.2, 80.0)
PROMO_TRAIN_Z = -60.0                 # the train's start; its engine is 37 m ahead of it
PROMO_MONSTER = (-20.0, 42.0)         # x, z; it climbs from 5 to 11 m, 10 s in
PROMO_MONSTER_SIZE = 2.0
PROMO_MONSTER_SINK = -11.0            # the model below its object: feet under ground at 5 m, on it at 11 m

def promo_scene():
    save("Models/ChooChoo/ChooChooPromo.animator.json", {"crossFade": 0.15, "defaultState": "attack", "states": [
        {"name": "attack", "parameter": "attack", "speed": 0.6}]})
    size = PROMO_MONSTER_SIZE
    spider = {"name": "PromoMonster", "position": [PROMO_MONSTER[0], 0, PROMO_MONSTER[1]], "rotation": [0, 60, 0],
              "components": [{"type": "ChooChooPromoSpider"}],
              "children": [monster_model("Models/ChooChoo/ChooChooPromo", position=[0, PROMO_MONSTER_SINK, 0],
                                         scale=[size, size, size]), head_lamp(size, PROMO_MONSTER_SINK)]}
    # The start-up comes first: the HUD placed after it listens on the bus it brings.
    objects = [{"name": "StaticS", "components": [{"type": "LoadPromo"}, {"type": "PromoController"}]},
               {"name": "Main Camera", "tag": "MainCamera", "position": list(PROMO_CAMERA), "rotation": [4, 196, 0],
                "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 600,
                                "clearFlags": "solidColor", "backgroundColor": [0.02, 0.025, 0.045, 1]},
                               {"type": "AudioListener"}]},
               {"name": "CanvasMain", "template": "Engine/LoadWorld/CanvasMain"},
               {"name": "Music", "template": "Choo-Choo/Sounds/bgMusic0"},
               MOONLIGHT,
               {"name": "Train", "position": [0, 0, PROMO_TRAIN_Z], "components": [{"type": "Poezd"}],
                "children": rolling_stock()},
               spider]
    objects += landscape(random.Random(22), markers=False)
    save("Scenes/TrainPromo.json", {"settings": {"environment": NIGHT}, "objects": objects})

materials(); sounds(); money_objects(); monster(); station_door(); scene(); promo_scene()
print("train scene written")
