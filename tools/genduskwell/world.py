# Level objects that are not picked up (doors, locks, breakable blocks, the board ramp, rubble),
# the hotel's doors and each night's way to the win zone, and the lobby's shop counter.
# scenes.py calls these; world_templates() writes the templates.
import json, os

M = lambda n: "Objects/Materials/" + n
H = lambda n: "Materials/Hotel/" + n
CUBE, SPH, CYL = "Primitives/Cube", "Primitives/Sphere", "Primitives/Cylinder"

def part(name, mesh, mat, pos, scale, rot=(0, 0, 0), pid=None):
    p = {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": mesh, "materials": [mat]}]}
    if pid: p["id"] = pid
    return p
def group(name, children, gid=None):
    g = {"name": name, "children": children}
    if gid: g["id"] = gid
    return g
def box(center, size, trigger=False):
    b = {"type": "BoxCollider", "center": list(center), "size": list(size)}
    if trigger: b["isTrigger"] = True
    return b
def obstacle(center, size): return {"type": "NavMeshObstacle", "center": list(center), "size": list(size)}

# Blocks stand in a 1.0 m doorway on its far side: 1.4 wide (x), 2.2 high, facing -Z.
W, HGT = 1.4, 2.2

def world_templates(save):
    # Door leaf hinged at the origin, running along +X; a frame to place with it. The panel fills the
    # 1.0 x 2.1 m opening (a shut door hides what lies behind it); its collider keeps clear of the jambs.
    save("Objects/World/Door.json", {
        "name": "Door", "layer": "Items",
        "components": [box((0.5, 1.05, 0), (0.98, 2.07, 0.05)), box((0.5, 1.0, 0), (1.0, 2.0, 1.6), trigger=True)],
        "children": [part("Panel", CUBE, H("DoorWood"), (0.5, 1.05, 0), (1.0, 2.1, 0.05)),
                     part("KnobFront", SPH, H("Brass"), (0.88, 1.0, -0.05), (0.06, 0.06, 0.05)),
                     part("KnobBack", SPH, H("Brass"), (0.88, 1.0, 0.05), (0.06, 0.06, 0.05))]})
    save("Objects/World/DoorFrame.json", {"name": "DoorFrame", "children": [
        part("HingeJamb", CUBE, H("DarkWood"), (-0.04, 1.09, 0), (0.08, 2.18, 0.26)),
        part("LatchJamb", CUBE, H("DarkWood"), (1.04, 1.09, 0), (0.08, 2.18, 0.26)),
        part("Head", CUBE, H("DarkWood"), (0.5, 2.14, 0), (1.16, 0.08, 0.26))]})
    # A barred gate with a padlock; the placement adds the LockByKey naming its key.
    bars = [part(f"Bar{i}", CYL, M("iron"), (-0.6 + 0.2 * i, 1.1, 0), (0.04, 1.1, 0.04)) for i in range(7)]
    save("Objects/World/LockedGate.json", {
        "name": "LockedGate", "layer": "Items", "components": [box((0, 1.1, 0), (W, HGT, 0.14)), obstacle((0, 1.1, 0), (W, HGT, 0.4))],
        "children": bars + [part("RailLow", CUBE, M("iron"), (0, 0.3, 0), (W, 0.06, 0.06)),
                            part("RailHigh", CUBE, M("iron"), (0, 1.9, 0), (W, 0.06, 0.06)),
                            part("Chain", CYL, M("chain"), (0, 1.05, -0.05), (0.5, 0.02, 0.02), (0, 0, 90)),
                            part("Padlock", CUBE, M("lockbody"), (0, 0.95, -0.08), (0.16, 0.14, 0.06)),
                            part("Shackle", CYL, M("steel"), (0, 1.05, -0.08), (0.1, 0.03, 0.1), (90, 0, 0)),
                            part("Keyhole", CYL, M("black"), (0, 0.93, -0.112), (0.025, 0.004, 0.025), (90, 0, 0))]})
    # Brick wall: the base stays, the top courses go first, then the middle ones.
    def courses(y0, y1, tag):
        out, row, y = [], 0, y0
        while y < y1 - 0.01:
            shift = 0.15 if row % 2 else 0
            x = -W / 2 + shift - (0.3 if shift else 0)
            while x < W / 2 - 0.01:
                a, b = max(x, -W / 2), min(x + 0.3, W / 2)
                out.append(part(f"{tag}{len(out)}", CUBE, M("brick"), ((a + b) / 2, y + 0.07, 0), (b - a - 0.02, 0.13, 0.28)))
                x += 0.3
            y += 0.15; row += 1
        return out
    save("Objects/World/bricks_block.json", {
        "name": "bricks_block", "layer": "Items",
        "components": [box((0, 1.1, 0), (W, HGT, 0.3)), obstacle((0, 1.1, 0), (W, HGT, 0.5)),
                       {"type": "bricks_block", "_Name": "bricks_block", "bricks": ["#top", "#middle"]}],
        "children": [part("Mortar", CUBE, M("mortar"), (0, 0.5, 0), (W - 0.04, 1.0, 0.24)),
                     group("Base", courses(0, 0.9, "B")), group("Middle", courses(0.9, 1.5, "M"), "middle"),
                     group("Top", courses(1.5, HGT, "T"), "top")]})
    # Boards nailed across the doorway, in two groups that come off as it weakens.
    def planks(ys, tag, tilt):
        return [part(f"{tag}{i}", CUBE, M("wood"), (0, y, 0), (W + 0.1, 0.18, 0.05), (0, 0, tilt * (1 if i % 2 else -1)))
                for i, y in enumerate(ys)]
    save("Objects/World/woods_block.json", {
        "name": "woods_block", "layer": "Items",
        "components": [box((0, 1.1, 0), (W, HGT, 0.2)), obstacle((0, 1.1, 0), (W, HGT, 0.5)),
                       {"type": "woods_block", "_Name": "woods_block", "woods": ["#upper", "#middle"]}],
        "children": [group("Lower", planks([0.25, 0.55, 0.85], "L", 4)),
                     group("Middle", planks([1.15, 1.45], "M", 6), "middle"),
                     group("Upper", planks([1.75, 2.05], "U", 5), "upper"),
                     part("PostW", CUBE, M("trunk"), (-W / 2 + 0.05, 1.1, 0.04), (0.1, HGT, 0.08)),
                     part("PostE", CUBE, M("trunk"), (W / 2 - 0.05, 1.1, 0.04), (0.1, HGT, 0.08))]})
    # A heavy crate pushed into the way.
    slats = [part(f"Slat{i}", CUBE, M("wood"), (0, 0.15 + 0.3 * i, -0.11), (W, 0.06, 0.03)) for i in range(5)]
    save("Objects/World/box.json", {
        "name": "box", "layer": "Items",
        "components": [box((0, 0.75, 0.3), (W, 1.5, 0.8)), obstacle((0, 0.75, 0.3), (W, 1.5, 1.0)),
                       {"type": "box", "_Name": "box"}],
        "children": [part("Crate", CUBE, M("crate"), (0, 0.75, 0.3), (W, 1.5, 0.8))] + slats + [
            part("EdgeW", CUBE, M("trunk"), (-W / 2 + 0.04, 0.75, -0.11), (0.08, 1.5, 0.04)),
            part("EdgeE", CUBE, M("trunk"), (W / 2 - 0.04, 0.75, -0.11), (0.08, 1.5, 0.04))]})
    # Fallen shelving across the back hall: 1.5 m of junk that only a board ramp gets over.
    junk = [part(f"Crate{i}", CUBE, M("crate"), (-1.5 + 0.75 * i, 0.4 + 0.35 * (i % 2), 0.1 * (i % 3)),
                 (0.72, 0.8 + 0.7 * (i % 2), 0.9), (0, 7 * i, 0)) for i in range(5)]
    save("Objects/World/Rubble.json", {
        "name": "Rubble", "components": [box((0, 0.75, 0), (3.8, 1.5, 1.0)), obstacle((0, 0.75, 0), (3.8, 1.5, 1.2))],
        "children": junk + [part("Shelf", CUBE, H("DarkWood"), (0, 1.45, 0), (3.8, 0.1, 1.0), (0, 0, 2))]})
    # The board ramp up the rubble: a marker post to tap by its foot; the ramp turns solid when built.
    save("Objects/World/wood_repeat.json", {
        "name": "wood_repeat", "layer": "Items",
        "components": [box((0.9, 0.45, 0), (0.15, 0.9, 0.15)), obstacle((0, 0.75, 1.5), (1.3, 1.5, 3.0)),
                       {"type": "wood_repeat", "_Name": "wood_repeat", "_Count": 3, "_MeshRenderer": "#ramp",
                        "_BoxCollider": "#ramp", "_alpha": M("ghost_wood"), "_NavMeshObstacle": "#root"}],
        "id": "root",
        "children": [part("Post", CUBE, M("trunk"), (0.9, 0.45, 0), (0.15, 0.9, 0.15)),
                     part("Sign", CUBE, M("cream"), (0.9, 0.8, -0.08), (0.3, 0.2, 0.02)),
                     {"name": "Ramp", "id": "ramp", "position": [0, 0.75, 1.5], "rotation": [-26.57, 0, 0],
                      "scale": [1.2, 0.08, 3.36],
                      "components": [{"type": "MeshRenderer", "mesh": CUBE, "materials": [M("wood")]},
                                     box((0, 0, 0), (1, 1, 1))]}]})

# --- The hotel's doors ------------------------------------------------------------------------
def hotel_doors(markers):
    doors = []
    for d in markers["doors"]:
        at, yaw = d["position"], d["yaw"]
        doors.append({"name": "Frame" + d["name"], "template": "Objects/World/DoorFrame", "position": at,
                      "rotation": [0, yaw, 0]})
        doors.append({"name": "Door" + d["name"], "template": "Objects/World/Door", "position": at,
                      "rotation": [0, yaw, 0], "components": [{"type": "door", "_Name": "door", "Angle": d["openAngle"]}]})
    return {"name": "Doors", "children": doors}

# --- Each night's block and the means to pass it ---------------------------------------------
# The back hall is reached only through the service stairwell's ground-floor door (x 20.1, z 0);
# blocks stand just inside it, the rubble lies across the hall south of the win zone.
DOORWAY = {"position": [19.85, 0, 0], "rotation": [0, -90, 0]}  # fronts face the stairwell
def pickup(kind, at, yaw=0, falls=False):
    o = {"name": kind, "template": "Objects/" + kind, "position": list(at), "rotation": [0, yaw, 0]}
    if falls: o["components"] = [{"type": "RigidbodyObjectSpawn", "_timeLife": 8}]
    return o
def lock(key): return dict(DOORWAY, name="Lock", template="Objects/World/LockedGate",
                           components=[{"type": "LockByKey", "_name": key}])
def block(kind): return dict(DOORWAY, name=kind, template="Objects/World/" + kind)
def ramp_night(boards):
    return [{"name": "Rubble", "template": "Objects/World/Rubble", "position": [18.1, 0, 2.5]},
            {"name": "BoardRamp", "template": "Objects/World/wood_repeat", "position": [17.2, 0, -1.0]}] + \
           [pickup("wood", p, 30 * i) for i, p in enumerate(boards)]

# Means lie on the upper floors, off the murderer's starting floor: rooms (a metre past the
# door) and corridor ends.
NIGHTS = [
    [lock("key_yellow"), pickup("key_yellow", (1.1, 15.0, 2.6), 40, falls=True)],          # room 40, dropped on the floor
    [block("bricks_block"), pickup("hammer", (10.9, 3.6, -2.6), 80)],                      # room 15
    [block("box"), pickup("axe", (2.9, 3.6, -2.6), 10)],                                   # room 11
    ramp_night([(9.1, 3.6, 2.7), (2.9, 7.2, -2.7), (5.1, 7.2, 2.7), (6.9, 3.6, -2.7)]),    # rooms 14, 21, 22, 13
    [block("woods_block"), pickup("axe", (14.9, 3.6, -2.6), 90)],                          # room 17
    [lock("key_green"), pickup("key_green", (13.1, 3.6, 2.6), 200)],                       # room 16
    [block("bricks_block"), pickup("hammer", (5.1, 7.2, 2.6), 130)],                       # room 22
    [lock("key_blue"), pickup("key_blue", (1.1, 3.6, 2.6), 300)],                          # room 10
]

# --- The lobby's shop counter and fruit plants --------------------------------------------------
SHOP = [("burger01", 15, 1, False), ("cupCola01", 10, 1, False), ("chocolateBar01", 12, 1, False),
        ("ammo_pistols", 20, 10, False), ("glock_17", 120, 1, True), ("mp5", 220, 1, True),
        ("dog1Store", 80, 1, True), ("cat1Store", 80, 1, True), ("arcticFox1Store", 150, 1, True)]
def shop_counter():
    # Along the west wall, clear of the shooting corner: goods facing the hall.
    x, z0, top = 0.55, 1.2, 0.9
    kids = [{"name": "Counter", "position": [x, top / 2, 2.85], "scale": [0.7, top, 3.7],
             "components": [{"type": "MeshRenderer", "mesh": CUBE, "materials": [M("counter")]}, box((0, 0, 0), (1, 1, 1))]},
            part("CounterTop", CUBE, H("Marble"), (x, top + 0.02, 2.85), (0.75, 0.04, 3.8)),
            {"name": "ShopLight", "position": [x + 0.9, 2.6, 2.85],
             "components": [{"type": "Light", "lightType": "point", "color": [1.0, 0.85, 0.6], "intensity": 1.1, "range": 4.5}]}]
    for i, (kind, price, count, once) in enumerate(SHOP):
        kids.append({"name": "Sell_" + kind, "layer": "Items", "position": [x, top + 0.04, z0 + 0.42 * i], "rotation": [0, 90, 0],
                     "components": [box((0, 0.15, 0), (0.4, 0.3, 0.4)),
                                    {"type": "TradeObjects", "_Name": "TradeObjects", "_Price": price, "_nameObject": kind,
                                     "_Count": count, "_oneCopy": once}]})
    kids.append({"name": "Sell_flower_purpleA", "template": "Objects/flower_purpleA", "position": [0.45, 0, 6.4],
                 "rotation": [0, 90, 0]})
    return {"name": "ShopCounter", "children": kids}

def fruit_plants():
    apples = [((0.25, 1.3, 0.1), "a0"), ((-0.2, 1.45, -0.15), "a1"), ((0.05, 1.6, 0.25), "a2")]
    tree = {"name": "AppleTree", "position": [13.3, 0, 9.3], "components": [{"type": "apple_tree", "_apples": ["#a0", "#a1", "#a2"]}],
            "children": [part("Pot", CYL, M("pot"), (0, 0.25, 0), (0.5, 0.25, 0.5)),
                         part("Soil", CYL, M("soil"), (0, 0.5, 0), (0.46, 0.01, 0.46)),
                         part("Trunk", CYL, M("trunk"), (0, 0.85, 0), (0.08, 0.4, 0.08)),
                         part("Crown", SPH, M("leaf"), (0, 1.45, 0), (0.8, 0.7, 0.8))] +
                        [{"name": f"Apple{i}", "id": aid, "active": False, "children": [pickup("apple", p)]}
                         for i, (p, aid) in enumerate(apples)]}
    berries = [((0.2, 0.7, 0.05), "r0"), ((-0.18, 0.75, 0.1), "r1")]
    bush = {"name": "RaspberryBush", "position": [0.6, 0, 7.6], "components": [{"type": "raspberry_bush", "_raspberrys": ["#r0", "#r1"]}],
            "children": [part("Pot", CYL, M("pot"), (0, 0.2, 0), (0.45, 0.2, 0.45)),
                         part("Leaves", SPH, M("leaf"), (0, 0.62, 0), (0.6, 0.45, 0.6))] +
                        [{"name": f"Berries{i}", "id": rid, "active": False, "children": [pickup("raspberries01", p)]}
                         for i, (p, rid) in enumerate(berries)]}
    return [tree, bush]
