# Item templates made of primitives and the item models: food, drinks, tools, keys, pet boxes,
# and the level objects that are not picked up (locks, doors, blocks, the board ramp, labels).
#   python3 items.py <content folder>
import json, os, sys

C = sys.argv[1]
def save(p, d):
    path = os.path.join(C, p); os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f: json.dump(d, f, indent=1); f.write("\n")

MATS = {  # Objects/Materials/<name>
    "bun": [0.86, 0.6, 0.3], "patty": [0.35, 0.18, 0.1], "lettuce": [0.3, 0.7, 0.2], "cheese": [1.0, 0.8, 0.2],
    "sausage": [0.75, 0.28, 0.18], "mustard": [0.95, 0.8, 0.1], "chocolate": [0.3, 0.16, 0.08],
    "wrapper": [0.7, 0.1, 0.15], "cola": [0.85, 0.08, 0.1], "lid": [0.95, 0.95, 0.95], "straw": [0.95, 0.9, 0.2],
    "can": [0.2, 0.55, 0.9], "apple": [0.8, 0.08, 0.08], "leaf": [0.2, 0.55, 0.15], "raspberry": [0.85, 0.15, 0.4],
    "key_black": [0.12, 0.12, 0.14], "key_blue": [0.15, 0.35, 0.95], "key_green": [0.15, 0.75, 0.25],
    "key_orange": [1.0, 0.5, 0.1], "key_yellow": [1.0, 0.85, 0.15], "crate": [0.62, 0.45, 0.25],
    "foxbox": [0.8, 0.88, 0.95], "catbox": [0.95, 0.6, 0.3], "dogbox": [0.55, 0.4, 0.28], "brick": [0.66, 0.26, 0.18],
    "mortar": [0.72, 0.7, 0.66], "lockbody": [0.35, 0.35, 0.38], "chain": [0.55, 0.55, 0.58], "petal": [0.62, 0.3, 0.85],
    "pot": [0.6, 0.32, 0.2], "soil": [0.2, 0.13, 0.08], "trunk": [0.4, 0.26, 0.14], "counter": [0.32, 0.18, 0.1],
    "bread_slice": [0.93, 0.8, 0.55], "ham": [0.92, 0.55, 0.55],
}
for name, rgb in MATS.items():
    save(f"Objects/Materials/{name}.mat", {"color": rgb + [1], "specular": 0.15})
save("Objects/Materials/ghost_wood.mat", {"color": [0.75, 0.6, 0.35, 0.35], "transparent": True, "specular": 0.0})
M = lambda n: "Objects/Materials/" + n

def part(name, mesh, mat, pos, scale, rot=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": mesh, "materials": mat if isinstance(mat, list) else [M(mat)]}]}
CUBE, SPH, CYL, CAP = "Primitives/Cube", "Primitives/Sphere", "Primitives/Cylinder", "Primitives/Capsule"

def item(kind, parts, size, center, use=True, count=1, scale=None):
    t = {"name": kind, "layer": "Items",
         "components": [{"type": "BoxCollider", "center": list(center), "size": list(size)},
                        {"type": kind, "_Ico": f"Textures/Items/{kind}", "_Name": kind, "_Count": count,
                         "backPackUse": use, "boundsCenter": False}],
         "children": parts}
    if scale: t["scale"] = list(scale)
    save(f"Objects/{kind}.json", t)

# --- Food and drinks (sizes in metres; origins on the table) ---------------------------------
item("burger01", [part("BunLow", CYL, "bun", (0, 0.02, 0), (0.12, 0.02, 0.12)),
                  part("Patty", CYL, "patty", (0, 0.05, 0), (0.125, 0.012, 0.125)),
                  part("Cheese", CUBE, "cheese", (0, 0.064, 0), (0.1, 0.004, 0.1), (0, 45, 0)),
                  part("Lettuce", CYL, "lettuce", (0, 0.07, 0), (0.13, 0.006, 0.13)),
                  part("BunTop", SPH, "bun", (0, 0.085, 0), (0.12, 0.06, 0.12))], (0.13, 0.12, 0.13), (0, 0.06, 0))
item("hotdog01", [part("Bun", CAP, "bun", (0, 0.025, 0), (0.05, 0.09, 0.05), (0, 0, 90)),
                  part("Sausage", CAP, "sausage", (0, 0.045, 0), (0.03, 0.11, 0.03), (0, 0, 90)),
                  part("Mustard", CUBE, "mustard", (0, 0.062, 0), (0.16, 0.005, 0.008))], (0.22, 0.07, 0.06), (0, 0.035, 0))
item("sandwich01", [part("Low", CUBE, "bread_slice", (0, 0.01, 0), (0.11, 0.018, 0.11)),
                    part("Ham", CUBE, "ham", (0, 0.024, 0), (0.115, 0.01, 0.115)),
                    part("Lettuce", CUBE, "lettuce", (0, 0.032, 0), (0.118, 0.006, 0.118), (0, 8, 0)),
                    part("Top", CUBE, "bread_slice", (0, 0.045, 0), (0.11, 0.018, 0.11))], (0.12, 0.06, 0.12), (0, 0.03, 0))
item("chocolateBar01", [part("Wrapper", CUBE, "wrapper", (0, 0.008, 0), (0.16, 0.016, 0.07)),
                        part("Bar", CUBE, "chocolate", (0.055, 0.009, 0), (0.05, 0.017, 0.066))], (0.16, 0.02, 0.07), (0, 0.01, 0))
item("cupCola01", [part("Cup", CYL, "cola", (0, 0.07, 0), (0.08, 0.07, 0.08)),
                   part("Lid", CYL, "lid", (0, 0.142, 0), (0.084, 0.004, 0.084)),
                   part("Straw", CYL, "straw", (0.01, 0.18, 0), (0.008, 0.05, 0.008), (0, 0, 12))], (0.09, 0.22, 0.09), (0, 0.1, 0))
item("drinkSmall", [part("Can", CYL, "can", (0, 0.06, 0), (0.065, 0.06, 0.065)),
                    part("Top", CYL, "lid", (0, 0.122, 0), (0.055, 0.003, 0.055))], (0.07, 0.13, 0.07), (0, 0.06, 0))
item("apple", [part("Fruit", SPH, "apple", (0, 0.04, 0), (0.08, 0.075, 0.08)),
               part("Stalk", CYL, "trunk", (0, 0.085, 0), (0.006, 0.012, 0.006)),
               part("Leaf", SPH, "leaf", (0.012, 0.09, 0), (0.025, 0.004, 0.012))], (0.09, 0.1, 0.09), (0, 0.045, 0))
item("raspberries01", [part(f"Berry{i}", SPH, "raspberry", p, (0.025, 0.03, 0.025))
                       for i, p in enumerate([(0, 0.015, 0), (0.025, 0.015, 0.01), (-0.02, 0.015, 0.015),
                                              (0.005, 0.015, -0.025), (0.005, 0.04, 0.005)])],
     (0.08, 0.06, 0.08), (0, 0.025, 0))

# --- Tools and keys -------------------------------------------------------------------------
def tool(kind, model, mats, scale, size, center, lift=0.0):
    item(kind, [{"name": "Model", "position": [0, lift, 0], "scale": list(scale), "components": [
        {"type": "MeshRenderer", "mesh": model, "materials": [M(m) for m in mats]}]}], size, center, use=True)
tool("axe", "Models/Axe", ["wood", "steel"], (1, 1, 1), (0.25, 0.75, 0.08), (0.05, 0.35, 0), lift=0.15)
tool("hammer", "Models/Hammer", ["wood", "steel"], (1.3, 1.3, 1.3), (0.16, 0.45, 0.08), (0.03, 0.22, 0), lift=0.1)
for colour in ("black", "blue", "green", "orange", "yellow"):
    tool(f"key_{colour}", "Models/Key", [f"key_{colour}"], (3, 3, 3), (0.14, 0.08, 0.3), (0, 0.02, 0.03), lift=0.03)

# --- Pet boxes: a crate with air holes and the pet's colour band ----------------------------
for kind, band in (("arcticFox1Store", "foxbox"), ("cat1Store", "catbox"), ("dog1Store", "dogbox")):
    holes = [part(f"Hole{i}", CYL, "black", (x, 0.2, 0.151), (0.03, 0.004, 0.03), (90, 0, 0))
             for i, x in enumerate((-0.08, 0, 0.08))]
    item(kind, [part("Crate", CUBE, "crate", (0, 0.15, 0), (0.4, 0.3, 0.3)),
                part("Band", CUBE, band, (0, 0.08, 0), (0.41, 0.06, 0.31)),
                part("Handle", CUBE, "black", (0, 0.31, 0), (0.18, 0.025, 0.03))] + holes,
         (0.4, 0.32, 0.3), (0, 0.16, 0), scale=(0.75, 0.75, 0.75))

# --- The shop's purple flower: a shop item selling itself -----------------------------------
save("Objects/flower_purpleA.json", {
    "name": "flower_purpleA", "layer": "Items",
    "components": [{"type": "BoxCollider", "center": [0, 0.35, 0], "size": [0.4, 0.7, 0.4]},
                   {"type": "flower_purpleA", "_Ico": "Textures/Items/flower_purpleA", "_Name": "flower_purpleA",
                    "_nameObject": "flower_purpleA", "_Price": 30, "_Count": 1}],
    "children": [part("Pot", CYL, "pot", (0, 0.12, 0), (0.22, 0.12, 0.22)),
                 part("Stem", CYL, "leaf", (0, 0.4, 0), (0.02, 0.18, 0.02))] +
                [part(f"Petal{i}", SPH, "petal", (0.07 * dx, 0.6, 0.07 * dz), (0.1, 0.05, 0.1))
                 for i, (dx, dz) in enumerate([(1, 0), (-1, 0), (0, 1), (0, -1)])] +
                [part("Heart", SPH, "cheese", (0, 0.61, 0), (0.06, 0.05, 0.06))]})

import world
world.world_templates(save)
