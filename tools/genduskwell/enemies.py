# The chasing enemies: their templates and materials, and what each night adds of them
# (zombies in the back hall, police posts with an alarm on a guest floor, a broken lobby floor).
import json, os

def _save(C, p, d, indent=1):
    path = os.path.join(C, p); os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f: json.dump(d, f, indent=indent); f.write("\n")

MATS = {"ZombieLegs": ([0.20, 0.18, 0.14], 0.05, None), "ZombieCoat": ([0.28, 0.25, 0.20], 0.05, None),
        "ZombieSkin": ([0.46, 0.55, 0.40], 0.3, [0.02, 0.03, 0.015]),
        "ZombieHeavyLegs": ([0.15, 0.16, 0.22], 0.05, None), "ZombieHeavyShirt": ([0.55, 0.52, 0.44], 0.08, None),
        "ZombieHeavySkin": ([0.56, 0.52, 0.60], 0.35, [0.025, 0.02, 0.03]),
        "PoliceTrousers": ([0.06, 0.08, 0.15], 0.1, None), "PoliceJacket": ([0.09, 0.14, 0.32], 0.2, None),
        "PoliceSkin": ([0.80, 0.64, 0.52], 0.15, None)}

def _enemy(name, component, model, controller, mats, lifes, speed, coins, height, deadcam, extra):
    return {
        "name": name, "id": "root", "tag": "BotEnemy", "layer": "Bots",
        "components": [
            {"type": "NavMeshAgent", "speed": speed, "angularSpeed": 240, "acceleration": 8, "radius": 0.35,
             "height": height},
            {"type": "CapsuleCollider", "center": [0, height / 2, 0], "radius": 0.35, "height": height},
            {"type": component, "_Model": "#model", "_valueLifes": lifes, "_ValueSpeed": speed, "_Coins": coins,
             "_DeadCameraPos": "#deadcam"},
            {"type": "Damage", "_TargetObject": "#root", "_FX": "", "_FXSound": "Sounds/Standart/punch"},
        ] + extra,
        "children": [
            {"name": "Model", "id": "model", "layer": "Bots", "components": [
                {"type": "SkinnedMeshRenderer", "mesh": model,
                 "materials": [f"Bots/Enemy/Materials/{m}" for m in mats]},
                {"type": "Animator", "controller": controller, "model": model},
                {"type": "BotSounds", "_StepSource": "#steps", "_KickSource": "#kick"}]},
            {"name": "Steps", "id": "steps", "position": [0, 0.1, 0], "components": [
                {"type": "AudioSource", "clip": "Sounds/Enemy/step", "volume": 0.6, "playOnAwake": False,
                 "spatialBlend": 1, "minDistance": 1.5, "maxDistance": 16, "rolloff": "linear"}]},
            {"name": "Kick", "id": "kick", "position": [0, 1.5, 0], "components": [
                {"type": "AudioSource", "clip": "Sounds/Enemy/stinger", "playOnAwake": False, "spatialBlend": 0.5}]},
            {"name": "DeadCameraPos", "id": "deadcam", "position": deadcam[0], "rotation": deadcam[1]}]}

def write_enemy_templates(C):
    for name, (color, spec, emissive) in MATS.items():
        m = {"color": color + [1], "specular": spec}
        if emissive: m["emissive"] = emissive
        _save(C, f"Bots/Enemy/Materials/{name}.mat", m, None)
    _save(C, "_Duskwell/Materials/HoleDark.mat", {"color": [0.0, 0.0, 0.0, 1], "specular": 0.0}, None)
    # Zombies shamble: the humanoid clips, slower.
    anim = json.load(open(os.path.join(C, "Models/Humanoid.animator.json")))
    for s in anim["states"]:
        if s["name"] in ("walk", "walkWeapon"): s["speed"] = 0.85
        if s["name"] == "attack": s["speed"] = 0.9
    _save(C, "Models/Zombie.animator.json", anim, 2)
    # The death camera faces the enemy from where the player stood.
    face = ([0.2, 1.4, 1.3], [-10, 190, 0])
    groan = [{"type": "AudioSource", "clip": "Sounds/Enemy/breath", "volume": 0.5, "pitch": 0.7, "loop": True,
              "playOnAwake": True, "spatialBlend": 1, "minDistance": 1.5, "maxDistance": 14, "rolloff": "linear"}]
    _save(C, "Bots/Enemy/Zombie.json", _enemy("Zombie", "ZombieGoPlayer", "Models/Zombie", "Models/Zombie",
                                              ["ZombieLegs", "ZombieCoat", "ZombieSkin"], 3, 1.6, 5, 1.8, face, groan))
    _save(C, "Bots/Enemy/ZombieHeavy.json", _enemy("ZombieHeavy", "ZombieGoPlayer", "Models/ZombieHeavy",
                                                   "Models/Zombie", ["ZombieHeavyLegs", "ZombieHeavyShirt",
                                                                     "ZombieHeavySkin"], 6, 1.3, 8, 1.85, face, groan))
    _save(C, "Bots/Enemy/Police.json", _enemy("Police", "CopsPeaceStay", "Models/Police", "Models/Character",
                                              ["PoliceTrousers", "PoliceJacket", "PoliceSkin"], 5, 2.4, 10, 1.86,
                                              ([0.2, 1.45, 1.35], [-8, 190, 0]), []))

FLOOR = 3.6

def _zombies_in_back_hall():
    # Among the crates at the hall's south end: they wake as the player comes down the service stairs.
    return [{"name": "ZombieSpawner", "position": [19.3, 0.0, -5.0],
             "components": [{"type": "SpawnerEnemys", "_MaxCountSpawn": 3, "_IntervalSpawn": 2,
                             "_EnemyPrefab": ["Bots/Enemy/Zombie", "Bots/Enemy/ZombieHeavy"],
                             "_RadiusMin": 2, "_RadiusMax": 5}]}]

def _zombies_in_lobby():
    # By the reception, away from the way to the stairs: they wake for a player after the coins there.
    return [{"name": "LobbyZombieSpawner", "position": [13.5, 0.0, 3.5],
             "components": [{"type": "SpawnerEnemys", "_MaxCountSpawn": 2, "_IntervalSpawn": 3,
                             "_EnemyPrefab": ["Bots/Enemy/Zombie", "Bots/Enemy/ZombieHeavy"],
                             "_RadiusMin": 3, "_RadiusMax": 8}]}]

def _police_posts(floor, tag):
    y = FLOOR * floor
    # They watch the stairs the player comes up.
    posts = [("a", [3.2, y, 0.75], 260), ("b", [3.9, y, -0.75], 280)]
    out = [{"name": f"Police{tag}{k}", "id": f"cop{tag}{k}", "template": "Bots/Enemy/Police", "position": p,
            "rotation": [0, yaw, 0]} for k, p, yaw in posts]
    # The alarm past the posts: the officers come from behind a player on the way east.
    out.append({"name": f"Alarm{tag}", "position": [7.0, y + 1.0, 0.0],
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.0, 2.4]},
                               {"type": "CallEnemyZone", "_Bots": [f"#cop{tag}{k}" for k, _, _ in posts]}],
                "children": [{"name": "AlarmLamp", "position": [0, 1.2, 0], "components": [
                    {"type": "Light", "lightType": "point", "color": [1.0, 0.15, 0.1], "intensity": 0.6,
                     "range": 3}]}]})
    return out

def _broken_lobby_floor():
    c = [10.5, 0.0, 4.2]
    planks = [([-1.0, 0.05, -0.2], [0, 80, 12]), ([0.9, 0.04, 0.4], [0, 95, -10]), ([0.1, 0.03, -1.0], [0, 5, 8])]
    return [{"name": "BrokenFloor", "position": c,
             "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [1.6, 1.0, 1.6]},
                            {"type": "DeadZone"},
                            {"type": "NavMeshObstacle", "center": [0, 0.5, 0], "size": [2.0, 1.0, 2.0],
                             "carve": True}],
             "children": [{"name": "Hole", "position": [0, 0.006, 0], "scale": [1.8, 0.01, 1.8], "components": [
                 {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": ["_Duskwell/Materials/HoleDark"]}]}]
            + [{"name": f"Splinter{i}", "template": "Levels/Hotel/Props/Plank", "position": p, "rotation": r,
                "scale": [0.8, 0.12, 0.8]} for i, (p, r) in enumerate(planks)]}]

# What each night adds; the murderer's own floor and the night's locks are the layout's business.
NIGHT_ENEMIES = {2: _zombies_in_back_hall, 4: lambda: _police_posts(3, "F3"), 5: _broken_lobby_floor,
                 6: lambda: _police_posts(1, "F1"), 7: _zombies_in_lobby}

def night_enemies(n):
    make = NIGHT_ENEMIES.get(n)
    return make() if make else []
