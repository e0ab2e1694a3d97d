# Weapons, ammunition, the shooting panel, the automatic-fire window, floating texts, hit effects,
# shot sounds and the lobby's shooting corner.
#   python3 combat.py <content folder>      (scenes.py also takes shooting_corner() from here)
import json, math, os, sys
from png import Canvas
from ui_parts import save_to, rt, stretch, text, image, click, canvas

save = save_to

MAT = "Objects/Materials/Weapons/"
MATERIALS = {
    "gunmetal": {"color": [0.16, 0.17, 0.19, 1], "specular": 0.6},
    "polymer": {"color": [0.08, 0.08, 0.09, 1], "specular": 0.25},
    "walnut": {"color": [0.42, 0.24, 0.11, 1], "specular": 0.3},
    "olive": {"color": [0.3, 0.33, 0.2, 1], "specular": 0.2},
    "chrome": {"color": [0.66, 0.68, 0.72, 1], "specular": 0.9},
    "brass": {"color": [0.82, 0.64, 0.26, 1], "specular": 0.8},
    "label": {"color": [0.92, 0.9, 0.82, 1], "specular": 0.05},
    "copper": {"color": [0.72, 0.42, 0.24, 1], "specular": 0.6},
    "lead": {"color": [0.58, 0.58, 0.62, 1], "specular": 0.5},
    "boxBlue": {"color": [0.2, 0.35, 0.65, 1], "specular": 0.1},
    "boxOlive": {"color": [0.32, 0.4, 0.22, 1], "specular": 0.1},
    "boxRed": {"color": [0.6, 0.16, 0.12, 1], "specular": 0.1},
    "shellRed": {"color": [0.75, 0.15, 0.12, 1], "specular": 0.4},
    "boxOrange": {"color": [0.8, 0.52, 0.14, 1], "specular": 0.1},
    "target": {"color": [0.9, 0.86, 0.74, 1], "specular": 0.05, "texture": "Textures/Combat/target"},
    "straw": {"color": [0.78, 0.66, 0.36, 1], "specular": 0.05},
    "stand": {"color": [0.3, 0.2, 0.12, 1], "specular": 0.2},
    "floorTape": {"color": [0.9, 0.75, 0.1, 1], "specular": 0.1},
    "flash": {"color": [1.0, 0.85, 0.45, 0.9], "emissive": [1.0, 0.75, 0.3], "transparent": True, "specular": 0},
    "spark": {"color": [1.0, 0.9, 0.6, 1], "emissive": [1.0, 0.8, 0.4], "specular": 0},
    "hole": {"color": [0.03, 0.03, 0.03, 1], "specular": 0},
    "splinter": {"color": [0.62, 0.5, 0.3, 1], "specular": 0.05},
    "blood": {"color": [0.45, 0.02, 0.02, 1], "specular": 0.5},
}

# kind: model, slot materials, stats (capacity, interval s, reload s, type, damage), collider (centre, size)
WEAPONS = {
    "glock_17": ("Glock", ["gunmetal", "polymer", "polymer"], (17, 0.25, 1.4, "pistols", 2),
                 ([0, -0.01, 0.05], [0.04, 0.16, 0.22])),
    "deagle": ("Deagle", ["chrome", "gunmetal", "walnut"], (7, 0.5, 1.8, "pistols", 5),
               ([0, -0.01, 0.06], [0.045, 0.18, 0.28])),
    "ak47": ("Ak47", ["gunmetal", "polymer", "walnut"], (30, 0.12, 2.4, "assaults", 3),
             ([0, -0.03, 0.1], [0.06, 0.26, 1.02])),
    "famas": ("Famas", ["gunmetal", "olive", "olive"], (25, 0.09, 2.2, "assaults", 3),
              ([0, 0.01, 0.06], [0.06, 0.24, 0.76])),
    "mp5": ("Mp5", ["gunmetal", "polymer", "polymer"], (30, 0.08, 1.9, "smgs", 2),
            ([0, -0.02, 0.02], [0.05, 0.2, 0.62])),
    "sawed_gun": ("SawedGun", ["gunmetal", "walnut", "walnut"], (2, 0.7, 2.6, "shotguns", 8),
                  ([0, -0.02, 0.12], [0.06, 0.18, 0.5])),
}
MUZZLES = {"Glock": 0.155, "Deagle": 0.2, "Ak47": 0.61, "Famas": 0.45, "Mp5": 0.33, "SawedGun": 0.345}
MUZZLE_Y = {"Glock": 0.035, "Deagle": 0.04, "Ak47": 0.028, "Famas": 0.035, "Mp5": 0.03, "SawedGun": 0.03}
AMMO = {
    "ammo_pistols": ("AmmoPistols", ["boxBlue", "label", "brass", "copper"], 24),
    "ammo_assaults": ("AmmoAssaults", ["boxOlive", "label", "brass", "lead"], 30),
    "ammo_shotguns": ("AmmoShotguns", ["boxRed", "label", "brass", "shellRed"], 8),
    "ammo_smgs": ("AmmoSmgs", ["boxOrange", "label", "brass", "copper"], 30),
}

# The hand anchor sits low at the player's hip; the gun is lifted into the lower right of the view.
HOLD = [0.03, 0.1, 0.14]

def weapon_template(kind):
    model, mats, (cap, interval, reload, kind_type, damage), (centre, size) = WEAPONS[kind]
    centre = [round(c + h, 3) for c, h in zip(centre, HOLD)]
    return {"name": kind, "components": [
        {"type": "BoxCollider", "center": centre, "size": size},
        {"type": "Weapons", "_magazinCount": cap, "_speedShoot": interval, "_timeReload": reload,
         "_typeAmmo": kind_type, "_Damage": damage},
        {"type": kind, "_Ico": f"Textures/Items/{kind}", "_Name": kind, "_Count": 1, "backPackUse": True}],
        "children": [{"name": "Gun", "position": HOLD, "components": [
            {"type": "MeshRenderer", "mesh": f"Models/Weapons/{model}", "materials": [MAT + m for m in mats]}],
            "children": [{"name": "Muzzle", "position": [0, MUZZLE_Y[model], MUZZLES[model]]}]}]}

def ammo_template(kind):
    model, mats, count = AMMO[kind]
    return {"name": kind, "components": [
        {"type": "MeshRenderer", "mesh": f"Models/Weapons/{model}", "materials": [MAT + m for m in mats]},
        {"type": "BoxCollider", "center": [0, 0.07, 0], "size": [0.2, 0.14, 0.14]},
        {"type": kind, "_Ico": f"Textures/Items/{kind}", "_Name": kind, "_Count": count, "backPackUse": True}]}

def sound(c, name, clip=None, hearing=25.0):
    save(c, f"Sounds/Standart/Weapons/{name}.json", {"name": name, "trace": False, "components": [
        {"type": "sound3D", "_TimerLeft": 3.0},
        {"type": "AudioSource", "clip": f"Sounds/Standart/Weapons/{clip or name}", "playOnAwake": True,
         "spatialBlend": 1.0, "minDistance": 1.0, "maxDistance": hearing}]})

def panel():
    # 1920 x 1080 reference, the right thumb's corner: fire above the belt's backpack button,
    # reload and auto left of it above the jump button, the magazine count over fire.
    return {"name": "PanelShoot", "id": "root", "layer": "UI", "components": [
        canvas(5, thumb=True),
        {"type": "CanvasShoot", "_countMagazin": "#magazine"}],
        "children": [
            {"name": "Crosshair", "components": [rt((0, 0), (44, 44)), image("Textures/UI/Combat/crosshair")]},
            {"name": "ButtonShoot", "components": [
                rt((-60, 170), (230, 230), (1, 0), (1, 0), (1, 0)), image("Textures/UI/Combat/button_fire", ray=True),
                click("#root", "CanvasShoot", "_Shoot")]},
            {"name": "ButtonReload", "components": [
                rt((-330, 250), (140, 140), (1, 0), (1, 0), (1, 0)),
                image("Textures/UI/Combat/button_reload", ray=True), click("#root", "CanvasShoot", "_ReloadClick")]},
            {"name": "ButtonAutoShoot", "components": [
                rt((-335, 420), (130, 130), (1, 0), (1, 0), (1, 0)),
                image("Textures/UI/Combat/button_auto", ray=True), click("#root", "CanvasShoot", "_OpenAutoShoot")]},
            {"name": "Magazine", "components": [rt((-60, 410), (230, 70), (1, 0), (1, 0), (1, 0)),
                                                image("Textures/UI/button_square", color=(0, 0, 0, 0.55))],
             "children": [{"name": "Count", "id": "magazine",
                           "components": [stretch(), text(54, (1, 0.93, 0.75, 1), value="0/0")]}]}]}

def auto_window():
    def labelled(name, bid, tid, pos, size, op, sprite, colour):
        return {"name": name, "id": bid, "components": [
            rt(pos, size), image(sprite, color=colour, ray=True), click("#root", "CanvasAutoShoot", op)],
            "children": [{"name": "Label", "components": [stretch(), text(46, (1, 1, 1, 1)),
                                                          {"type": "TranslateUI", "_IDTranslate": tid}]}]}
    return {"name": "CanvasAutoShoot", "id": "root", "layer": "UI", "components": [
        {"type": "Canvas", "sortingOrder": 30, "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
        {"type": "CanvasAutoShoot", "_ButtonExit": "#exit", "_ButtonOff": "#off"}],
        "children": [
            {"name": "Shade", "components": [stretch(), image(color=(0, 0, 0, 0.6), ray=True)]},
            {"name": "Panel", "components": [rt((0, 0), (980, 560)), image("Textures/UI/panel")], "children": [
                {"name": "Icon", "components": [rt((0, 150), (170, 170)), image("Textures/UI/Combat/button_auto")]},
                labelled("ButtonExit", "exit", 82, (0, -20), (820, 120), "_Close", "Textures/UI/button", None),
                labelled("ButtonOff", "off", 83, (0, -180), (460, 110), "_Disable", "Textures/UI/button",
                         (0.85, 0.35, 0.3, 1))]}]}

def floating(name, component, size, colour, life=None):
    comp = {"type": component, "_Text3D": "#text"}
    if life is not None: comp["_TimeLife"] = life
    return {"name": name, "trace": False, "components": [comp], "children": [
        {"name": "Text", "id": "text", "components": [
            {"type": "Text3D", "font": "Fonts/OskoArial", "fontSize": 48, "characterSize": size,
             "alignment": "MiddleCenter", "color": colour}]}]}

def burst(name, material, pieces, scale, speed, life, gravity, extra=(), leave=""):
    kids = [{"name": f"Piece{i}", "scale": scale, "components": [
        {"type": "MeshRenderer", "mesh": "Primitives/Cube" if material == "splinter" else "Primitives/Sphere",
         "materials": [MAT + material]}]} for i in range(pieces)]
    return {"name": name, "trace": False, "components": [
        {"type": "FxBurst", "_TimeLife": life, "_Speed": speed, "_Gravity": gravity, "_Leave": leave}],
        "children": kids + list(extra)}

def spark_light(intensity, colour=(1.0, 0.8, 0.45)):
    return {"name": "Spark", "components": [{"type": "Light", "lightType": "point", "color": list(colour),
                                              "intensity": intensity, "range": 1.5}]}

def effects(c):
    save(c, "Engine/FX/MuzzleFlash.json", {"name": "MuzzleFlash", "trace": False, "components": [
        {"type": "DestroyObject", "_TimeLeft": 0.06},
        {"type": "Light", "lightType": "point", "color": [1.0, 0.75, 0.4], "intensity": 2.5, "range": 4}],
        "children": [{"name": "Fire", "position": [0, 0, 0.03], "scale": [0.05, 0.05, 0.09], "components": [
            {"type": "MeshRenderer", "mesh": "Primitives/Sphere", "materials": [MAT + "flash"]}]}]})
    hole = {"name": "Hole", "scale": [0.022, 0.022, 0.022], "components": [
        {"type": "MeshRenderer", "mesh": "Primitives/Sphere", "materials": [MAT + "hole"]},
        {"type": "DestroyObject", "_TimeLeft": 8}]}
    miss = burst("BulletMissing", "spark", 5, [0.012, 0.012, 0.012], 2.5, 0.18, 4, [spark_light(1.2)],
                 leave="Engine/FX/Bullets/BulletHole")
    miss["children"].append({"name": "Ricochet", "components": [
        {"type": "AudioSource", "clip": "Sounds/Standart/Weapons/ricochet", "playOnAwake": True,
         "spatialBlend": 1.0, "minDistance": 1.0, "maxDistance": 20.0}]})
    save(c, "Engine/FX/Bullets/BulletMissing.json", miss)
    # The hole outlives the burst, which places it as an object of its own.
    save(c, "Engine/FX/Bullets/BulletHole.json", hole)
    save(c, "Engine/FX/Bullets/WoodHit.json",
         burst("WoodHit", "splinter", 6, [0.01, 0.01, 0.03], 1.8, 0.4, 7, [spark_light(0.4, (1, 0.9, 0.7))],
               leave="Engine/FX/Bullets/BulletHole"))
    save(c, "Engine/FX/Bullets/BloodHit.json", burst("BloodHit", "blood", 8, [0.025, 0.025, 0.025], 1.4, 0.45, 5))

# The lobby's shooting corner, south-east: a firing line at x = 10.8 and three targets against
# the east wall behind a straw backstop.
TARGETS = [((13.2, 0, 1.6), 10), ((13.2, 0, 2.9), 15), ((13.2, 0, 4.2), 20)]
FIRING_POINT = (10.6, 0, 2.9)

def target(n, pos, lives):
    board = {"name": "Board", "id": f"board{n}", "children": [
        {"name": "Face", "position": [0, 1.35, 0], "scale": [0.6, 0.6, 0.04], "components": [
            {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [MAT + "target"]},
            {"type": "BoxCollider", "size": [1, 1, 1]},
            {"type": "Damage", "_TargetObject": f"#target{n}", "_FX": "Engine/FX/Bullets/WoodHit",
             "_FXSound": "Sounds/Standart/Weapons/hit-wood"}]},
        {"name": "Post", "position": [0, 0.55, 0.03], "scale": [0.05, 1.1, 0.05], "components": [
            {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [MAT + "stand"]}]}]}
    # Turned so the face looks back down the range (-X); the board tips away about its X axis.
    return {"name": f"Target{n}", "id": f"target{n}", "position": list(pos), "rotation": [0, 90, 0], "components": [
        {"type": "ShootingTarget", "_MaxLifes": lives, "_Board": f"#board{n}", "_LabelHeight": 1.75}],
        "children": [board,
                     {"name": "Foot", "position": [0, 0.03, 0], "scale": [0.4, 0.06, 0.4], "components": [
                         {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [MAT + "stand"]},
                         {"type": "BoxCollider", "size": [1, 1, 1]}]}]}

# A display table by the south wall: every gun and box lying out, for looking at (not pickups).
def display_table():
    def piece(name, mesh, mats, pos, rot):
        return {"name": name, "position": list(pos), "rotation": list(rot), "components": [
            {"type": "MeshRenderer", "mesh": f"Models/Weapons/{mesh}", "materials": [MAT + m for m in mats]}]}
    top = 0.8
    kids = [{"name": "Top", "position": [0, top - 0.025, 0], "scale": [2.4, 0.05, 0.7], "components": [
        {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [MAT + "stand"]},
        {"type": "BoxCollider", "size": [1, 1, 1]}]}]
    kids += [{"name": f"Leg{i}", "position": [x, (top - 0.05) / 2, z], "scale": [0.06, top - 0.05, 0.06],
              "components": [{"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [MAT + "stand"]}]}
             for i, (x, z) in enumerate([(-1.1, -0.3), (1.1, -0.3), (-1.1, 0.3), (1.1, 0.3)])]
    # Standing on their grips, barrels along +X, so the side profile faces the room (+Z).
    for kind, x, z, lift in (("ak47", -0.6, 0.38, 0.2), ("famas", 0.45, 0.38, 0.11), ("glock_17", -1.0, 0.7, 0.1),
                             ("deagle", -0.65, 0.7, 0.11), ("mp5", -0.1, 0.7, 0.13), ("sawed_gun", 0.45, 0.7, 0.1)):
        model, mats = WEAPONS[kind][0], WEAPONS[kind][1]
        kids.append(piece(kind, model, mats, (x, top + lift, z - 0.55), (0, 90, 0)))
    for i, kind in enumerate(AMMO):
        model, mats = AMMO[kind][0], AMMO[kind][1]
        kids.append(piece(kind, model, mats, (0.95, top, 0.22 - 0.15 * i), (0, 90, 0)))
    return {"name": "WeaponTable", "position": [11.0, 0, 0.55], "children": kids}

def corner(c):
    bales = [{"name": f"Bale{i}", "position": [13.75, 0.3 + 0.6 * (i // 3), 1.5 + 1.4 * (i % 3)],
              "scale": [0.5, 0.6, 1.3], "components": [
                  {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [MAT + "straw"]},
                  {"type": "BoxCollider", "size": [1, 1, 1]}]} for i in range(6)]
    line = {"name": "FiringLine", "position": [10.8, 0.004, 2.9], "scale": [0.08, 0.008, 3.2], "components": [
        {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [MAT + "floorTape"]}]}
    light = {"name": "RangeLight", "position": [12.6, 3.0, 2.9], "components": [
        {"type": "Light", "lightType": "point", "color": [1.0, 0.85, 0.6], "intensity": 0.9, "range": 5}]}
    kids = [target(n, p, lives) for n, (p, lives) in enumerate(TARGETS)] + bales + [line, light, display_table()]
    kids.append({"name": "FiringPoint", "id": "firing", "position": list(FIRING_POINT), "rotation": [0, 90, 0]})
    save(c, "Levels/Lobby/ShootingCorner.json", {"name": "ShootingCorner", "children": kids})

def shooting_corner():
    """The lobby scene's object for the shooting corner."""
    return {"name": "ShootingCorner", "template": "Levels/Lobby/ShootingCorner"}

# --- Pictures: the panel's buttons, the crosshair, the target face ----------------------------
def disc(c, cx, cy, r, col):
    c.ellipse(cx, cy, r, r, col)

def ring(c, cx, cy, r0, r1, col, a0=0.0, a1=2 * math.pi):
    for y in range(int(cy - r1) - 1, int(cy + r1) + 2):
        for x in range(int(cx - r1) - 1, int(cx + r1) + 2):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            ang = math.atan2(y + 0.5 - cy, x + 0.5 - cx) % (2 * math.pi)
            if r0 <= d <= r1 and a0 <= ang <= a1:
                c.blend(x, y, col, min(1.0, d - r0 + 0.5, r1 - d + 0.5))

def bullet(c, cx, cy, w, h, brass=(214, 170, 62, 255), tip=(190, 110, 60, 255)):
    c.rect(cx - w / 2, cy - h * 0.15, cx + w / 2, cy + h / 2, brass)
    c.ellipse(cx, cy - h * 0.15, w / 2, h * 0.35, tip)
    c.rect(cx - w / 2 - 1, cy + h / 2 - 4, cx + w / 2 + 1, cy + h / 2, (150, 115, 40, 255))

def button_base(c, s, edge):
    disc(c, s / 2, s / 2, s / 2 - 2, (20, 18, 22, 170))
    ring(c, s / 2, s / 2, s / 2 - 10, s / 2 - 3, edge)

def pictures(c):
    s = 192
    fire = Canvas(s, s); button_base(fire, s, (200, 50, 40, 255)); bullet(fire, s / 2, s / 2 + 6, 34, 96)
    reload = Canvas(s, s); button_base(reload, s, (230, 230, 230, 255))
    ring(reload, s / 2, s / 2, 38, 52, (240, 240, 240, 255), 0.6, 2 * math.pi - 0.2)
    reload.poly([(s / 2 + 45 - 26, s / 2 + 26), (s / 2 + 45 + 26, s / 2 + 26), (s / 2 + 45, s / 2 - 4)],
                (240, 240, 240, 255))
    auto = Canvas(s, s); button_base(auto, s, (240, 200, 60, 255))
    for i in range(3): bullet(auto, s / 2 - 36 + 36 * i, s / 2 + 4, 22, 70)
    cross = Canvas(64, 64)
    for x0, y0, x1, y1 in ((30, 4, 34, 22), (30, 42, 34, 60), (4, 30, 22, 34), (42, 30, 60, 34)):
        cross.rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, (0, 0, 0, 140)); cross.rect(x0, y0, x1, y1, (255, 255, 255, 230))
    disc(cross, 32, 32, 3, (255, 255, 255, 230))
    face = Canvas(256, 256, (232, 224, 200, 255))
    for r, col in ((124, (30, 28, 30, 255)), (104, (232, 224, 200, 255)), (84, (30, 28, 30, 255)),
                   (64, (232, 224, 200, 255)), (44, (30, 28, 30, 255)), (24, (200, 40, 30, 255))):
        disc(face, 128, 128, r, col)
    for name, pic in (("UI/Combat/button_fire", fire), ("UI/Combat/button_reload", reload),
                      ("UI/Combat/button_auto", auto), ("UI/Combat/crosshair", cross), ("Combat/target", face)):
        path = os.path.join(c, "Textures", name + ".png"); os.makedirs(os.path.dirname(path), exist_ok=True)
        pic.save(path)

def write_all(c):
    pictures(c)
    for name, m in MATERIALS.items(): save(c, MAT + name + ".mat", m)
    for kind in WEAPONS: save(c, f"Objects/{kind}.json", weapon_template(kind))
    for kind in AMMO: save(c, f"Objects/{kind}.json", ammo_template(kind))
    for t in ("pistols", "assaults", "shotguns", "smgs"): sound(c, t, hearing=40.0)
    sound(c, "gun-reload", hearing=12.0)
    sound(c, "hit-wood"); sound(c, "hit-flesh")
    save(c, "UI/PanelShoot.json", panel())
    save(c, "UI/CanvasAutoShoot.json", auto_window())
    save(c, "UI3D/text3Ddamage.json", floating("text3Ddamage", "text3Ddamage", 0.06, [1, 0.25, 0.15, 1], 1.0))
    save(c, "UI3D/text3Dprice.json", floating("text3Dprice", "text3Dprice", 0.05, [1, 0.86, 0.3, 1]))
    effects(c)
    corner(c)

if __name__ == "__main__":
    write_all(sys.argv[1])
    print("combat content written")
