# The pets: their templates (model, animator, navigation agent, tap collider), voices, the pet
# window and the hint window, the skull and smoke signs (the info sign is the HUD's), the pet school and treasure markers.
# scenes.py calls these; pet_templates() writes the templates.

CUBE, SPH, CYL, CAP = "Primitives/Cube", "Primitives/Sphere", "Primitives/Cylinder", "Primitives/Capsule"
PM = lambda n: "Engine/Pets/Materials/" + n
FX = lambda n: "Engine/FX/Materials/" + n

# kind class, model, coat colour, voice, icon, speed, collider size
KINDS = [("Cat1", "Cat", [0.85, 0.48, 0.18], "cat", "cat1Store", 3.6, (0.22, 0.3, 0.55)),
         ("Dog1", "Dog", [0.62, 0.46, 0.30], "dog", "dog1Store", 3.8, (0.3, 0.5, 0.75)),
         ("ArcticFox1", "Fox", [0.93, 0.94, 0.96], "fox", "arcticFox1Store", 4.0, (0.26, 0.4, 0.65))]

def part(name, mesh, mat, pos, scale, rot=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": mesh, "materials": [mat]}]}

def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amin), "anchoredPosition": list(pos),
            "sizeDelta": list(size)}
def text(size, color=(1, 1, 1, 1), value=""):
    return {"type": "Text", "font": "Fonts/OskoArial", "text": value, "fontSize": size, "color": list(color),
            "alignment": "MiddleCenter", "raycastTarget": False}
def image(sprite=None, color=None, ray=False):
    i = {"type": "Image", "raycastTarget": ray}
    if sprite: i["sprite"] = sprite
    if color: i["color"] = list(color)
    return i
def button(name, pos, size, component, op, kids, sprite="Textures/UI/button"):
    return {"name": name, "components": [rt(pos, size), image(sprite, ray=True),
                                         {"type": "Button", "onClick": [{"target": "#root", "component": component,
                                                                         "operation": op}]}],
            "children": kids}
def field(name, fid, pos, size, font, color=(1, 1, 1, 1)):
    return {"name": name, "id": fid, "components": [rt(pos, size), text(font, color)]}

def pet_window():
    abilities = [("School", "school", "_CapabilitiesSchool"), ("Treasure", "klad", "_CapabilitiesTreasureHunt"),
                 ("Items", "predmeti", "_CapabilitiesFindObjects"), ("Enemies", "enemy", "_CapabilitiesSearchEnemy")]
    buttons = []
    for i, (name, fid, op) in enumerate(abilities):
        buttons.append(button("Button" + name, (200, 225 - 150 * i), (600, 130), "CanvasPetControll", op, [
            field("Title", fid, (0, 22), (580, 60), 40),
            field("Needed", fid + "Skill", (0, -30), (580, 44), 28, (1, 0.9, 0.55, 1))]))
    close = button("Close", (470, 320), (90, 90), "CanvasPetControll", "_Close",
                   [{"name": "X", "components": [rt((0, 0), (90, 90)), text(56, value="\u2715")]}],
                   "Textures/UI/button_square")
    return {"name": "CanvasPetControll", "id": "root", "layer": "UI",
            "components": [{"type": "Canvas", "sortingOrder": 40, "referenceResolution": [1920, 1080],
                            "matchWidthOrHeight": 0.5}, image(color=(0, 0, 0, 0.55), ray=True),
                           {"type": "CanvasPetControll", "_Ico": "#ico", "_TextSkill": "#skill", "_TextAge": "#age",
                            "_TextSchool": "#school", "_TextSchoolSkill": "#schoolSkill",
                            "_TextIskatKlad": "#klad", "_TextIskatKladSkill": "#kladSkill",
                            "_TextIskatPredmeti": "#predmeti", "_TextIskatPredmetiSkill": "#predmetiSkill",
                            "_TextSearchEnemy": "#enemy", "_TextSearchEnemySkill": "#enemySkill"}],
            "children": [{"name": "Panel", "components": [rt((0, 0), (1140, 760)), image("Textures/UI/panel")],
                          "children": [{"name": "Ico", "id": "ico", "components": [rt((-330, 140), (300, 300)), image()]},
                                       field("Skill", "skill", (-330, -70), (440, 60), 40),
                                       field("Age", "age", (-330, -140), (440, 60), 40)] + buttons + [close]}]}

def hint_window():
    return {"name": "CanvasInfoHelpPetsEnemy", "id": "root", "layer": "UI",
            "components": [{"type": "Canvas", "sortingOrder": 45, "referenceResolution": [1920, 1080],
                            "matchWidthOrHeight": 0.5}, image(color=(0, 0, 0, 0.55), ray=True),
                           {"type": "CanvasInfoHelpPetsEnemy"}],
            "children": [{"name": "Panel", "components": [rt((0, 0), (1000, 520)), image("Textures/UI/panel")],
                          "children": [
                              {"name": "Skull", "components": [rt((0, 140), (200, 160)), text(130, (0.95, 0.92, 0.85, 1), "\u2620")]},
                              {"name": "Hint", "components": [rt((0, -10), (900, 160)), text(44),
                                                              {"type": "TranslateUI", "_IDTranslate": 84}]},
                              button("Ok", (0, -170), (360, 110), "CanvasInfoHelpPetsEnemy", "_Close",
                                     [{"name": "Label", "components": [rt((0, 0), (340, 100)), text(52, value="OK")]}])]}]}

def pet_templates(save):
    for name, rgb in [("bone", [0.92, 0.9, 0.82]), ("socket", [0.05, 0.02, 0.02]), ("smoke", [0.55, 0.52, 0.48]), ("mat", [0.25, 0.5, 0.3]), ("hurdle", [0.9, 0.2, 0.15]),
                      ("post", [0.95, 0.95, 0.95]), ("sign", [0.3, 0.2, 0.12])]:
        save(f"Engine/FX/Materials/{name}.mat", {"color": rgb + [1], "specular": 0.2})
    for kind, model, coat, voice, icon, speed, (w, h, l) in KINDS:
        save(f"Engine/Pets/Materials/{kind}.mat", {"color": coat + [1], "specular": 0.1})
        save(f"Engine/Pets/{kind}.json", {
            "name": kind, "layer": "Pets",
            "components": [{"type": "NavMeshAgent", "speed": speed, "angularSpeed": 540, "acceleration": 16,
                            "radius": 0.25, "height": h, "stoppingDistance": 0.2},
                           {"type": "BoxCollider", "center": [0, h / 2, 0], "size": [w, h, l]},
                           {"type": kind, "_Model": "#model", "_Ico": f"Textures/Items/{icon}", "_ValueSpeed": speed}],
            "children": [{"name": "Model", "id": "model", "layer": "Pets", "components": [
                {"type": "SkinnedMeshRenderer", "mesh": f"Models/{model}", "materials": [PM(kind)]},
                {"type": "Animator", "controller": "Models/Pet", "model": f"Models/{model}"}]}]})
        save(f"Sounds/Standart/Pets/{voice}.json", {
            "name": voice, "trace": False,
            "components": [{"type": "sound3D", "_TimerLeft": 1.5},
                           {"type": "AudioSource", "clip": f"Sounds/Standart/Pets/{voice}", "playOnAwake": True,
                            "spatialBlend": 1.0, "minDistance": 1.0, "maxDistance": 20.0}]})
    save("Engine/FX/FxSkull.json", {"name": "FxSkull", "trace": False,
        "components": [{"type": "DestroyObject", "_TimeLeft": 3.0}],
        "children": [part("Cranium", SPH, FX("bone"), (0, 0.04, 0), (0.26, 0.24, 0.26)),
                     part("Jaw", CUBE, FX("bone"), (0, -0.1, 0.02), (0.16, 0.08, 0.16)),
                     part("EyeL", SPH, FX("socket"), (-0.055, 0.04, 0.11), (0.07, 0.075, 0.05)),
                     part("EyeR", SPH, FX("socket"), (0.055, 0.04, 0.11), (0.07, 0.075, 0.05)),
                     part("Nose", SPH, FX("socket"), (0, -0.03, 0.125), (0.03, 0.04, 0.02)),
                     {"name": "Glow", "components": [{"type": "Light", "lightType": "point", "color": [1.0, 0.15, 0.1],
                                                       "intensity": 1.2, "range": 2.5}]}]})
    save("Engine/FX/Smoke.json", {"name": "Smoke", "trace": False,
        "components": [{"type": "DestroyObject", "_TimeLeft": 1.5}],
        "children": [part(f"Puff{i}", SPH, FX("smoke"), p, (s, s, s)) for i, (p, s) in enumerate(
            [((0, -0.6, 0), 0.7), ((0.35, -0.4, 0.2), 0.5), ((-0.3, -0.35, -0.15), 0.55), ((0.1, -0.1, -0.3), 0.45),
             ((-0.15, 0.1, 0.25), 0.4)])]})
    save("Engine/UI/CanvasPetControll.json", pet_window())
    save("Engine/UI/CanvasInfoHelpPetsEnemy.json", hint_window())

def pet_school():
    # The trainer stands at the north-west of the lobby hall, a training mat and a hurdle before him.
    x, z = 4.2, 8.6
    return {"name": "PetSchool", "children": [
        {"name": "Trainer", "position": [x, 0, z + 0.6], "rotation": [0, 180, 0],
         "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}],
         "children": [{"name": "Model", "components": [
             {"type": "SkinnedMeshRenderer", "mesh": "Models/Doorman",
              "materials": ["Skins/Players/2", "Skins/Players/2", "Skins/Players/2"]},
             {"type": "Animator", "controller": "Models/Humanoid", "model": "Models/Doorman"}]}]},
        {"name": "PointPetSchool", "position": [x, 0, z - 0.5], "components": [{"type": "PointPetSchool"}]},
        part("TrainingMat", CUBE, FX("mat"), (x, 0.01, z - 0.6), (2.2, 0.02, 1.4)),
        part("HurdlePostL", CYL, FX("post"), (x - 0.5, 0.18, z - 0.9), (0.05, 0.18, 0.05)),
        part("HurdlePostR", CYL, FX("post"), (x + 0.5, 0.18, z - 0.9), (0.05, 0.18, 0.05)),
        part("HurdleBar", CUBE, FX("hurdle"), (x, 0.3, z - 0.9), (1.0, 0.04, 0.04)),
        part("SignPost", CYL, FX("sign"), (x + 1.3, 0.6, z + 0.8), (0.05, 0.6, 0.05)),
        part("SignBoard", CUBE, FX("sign"), (x + 1.3, 1.25, z + 0.78), (0.7, 0.4, 0.04)),
        {"name": "SchoolLight", "position": [x, 2.5, z - 0.4],
         "components": [{"type": "Light", "lightType": "point", "color": [1.0, 0.9, 0.7], "intensity": 0.9, "range": 4}]}]}

def treasure_markers(points):
    return {"name": "Treasures", "children": [{"name": f"PointRiches{i}", "position": list(p),
                                               "components": [{"type": "PointRiches"}]} for i, p in enumerate(points)]}
