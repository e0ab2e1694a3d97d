"""Hotel guests and staff: their lines in every string table, their templates, the hiding box,
the dialogue camera, the two voice lines, and the day lobby's population of the hotel scene."""
import json, math, os, random, struct, wave

from png import Canvas

LANGS = ["English", "Arabic", "Chinese", "French", "German", "Italian", "Japanese", "Korean",
         "Portuguese", "Russian", "Spanish", "Turkish"]

# Translate ids 10.. : floating lines, the sofa dialogue, the two monologues.
LINES = {
    10: ["Lovely weather for a stay, isn't it?", "طقس جميل للإقامة، أليس كذلك؟", "住酒店的好天气，不是吗？",
         "Joli temps pour un séjour, n'est-ce pas ?", "Schönes Wetter für einen Aufenthalt, nicht wahr?",
         "Bel tempo per un soggiorno, vero?", "滞在にはいい天気ですね？", "머물기 좋은 날씨죠?",
         "Que tempo lindo para uma estadia, não é?", "Прекрасная погода для отдыха, правда?",
         "Qué buen tiempo para una estancia, ¿verdad?", "Konaklamak için güzel bir hava, değil mi?"],
    11: ["Has anyone seen my cat?", "هل رأى أحد قطتي؟", "有人看见我的猫了吗？", "Quelqu'un a vu mon chat ?",
         "Hat jemand meine Katze gesehen?", "Qualcuno ha visto il mio gatto?", "誰か私の猫を見ませんでしたか？",
         "누구 제 고양이 못 봤어요?", "Alguém viu o meu gato?", "Кто-нибудь видел мою кошку?",
         "¿Alguien ha visto a mi gato?", "Kedimi gören oldu mu?"],
    12: ["The lift keeps making strange noises.", "المصعد يصدر أصواتًا غريبة باستمرار.", "电梯一直发出奇怪的声音。",
         "L'ascenseur fait sans cesse des bruits étranges.", "Der Aufzug macht ständig seltsame Geräusche.",
         "L'ascensore continua a fare strani rumori.", "エレベーターが変な音を立て続けています。",
         "엘리베이터에서 계속 이상한 소리가 나요.", "O elevador não para de fazer barulhos estranhos.",
         "Лифт всё время издаёт странные звуки.", "El ascensor no deja de hacer ruidos extraños.",
         "Asansör sürekli tuhaf sesler çıkarıyor."],
    13: ["I heard footsteps upstairs last night.", "سمعت خطوات في الطابق العلوي الليلة الماضية.", "昨晚我听到楼上有脚步声。",
         "J'ai entendu des pas à l'étage cette nuit.", "Ich habe letzte Nacht oben Schritte gehört.",
         "Stanotte ho sentito dei passi al piano di sopra.", "昨夜、上の階で足音が聞こえました。",
         "어젯밤 위층에서 발소리를 들었어요.", "Ouvi passos lá em cima ontem à noite.",
         "Прошлой ночью я слышал шаги наверху.", "Anoche oí pasos en el piso de arriba.",
         "Dün gece üst katta ayak sesleri duydum."],
    14: ["Your luggage will be at the reception shortly!", "ستكون أمتعتك في الاستقبال قريبًا!", "您的行李马上就会送到前台！",
         "Vos bagages seront bientôt à la réception !", "Ihr Gepäck ist gleich an der Rezeption!",
         "I suoi bagagli saranno presto alla reception!", "お荷物はまもなくフロントに届きます！",
         "짐은 곧 프런트에 도착합니다!", "A sua bagagem estará na recepção em breve!",
         "Ваш багаж скоро будет на ресепшене!", "¡Su equipaje estará en recepción enseguida!",
         "Bavullarınız birazdan resepsiyonda olacak!"],
    15: ["Please, keep your distance!", "من فضلك، حافظ على المسافة!", "请和我保持距离！", "S'il vous plaît, gardez vos distances !",
         "Bitte halten Sie Abstand!", "Per favore, mantenga le distanze!", "どうか距離を取ってください！",
         "제발 거리를 두세요!", "Por favor, mantenha distância!", "Пожалуйста, держитесь подальше!",
         "¡Por favor, mantenga la distancia!", "Lütfen mesafenizi koruyun!"],
    16: ["-Excuse me, are you a new guest?", "-عذرًا، هل أنت نزيل جديد؟", "-打扰一下，您是新来的客人吗？",
         "-Pardon, vous êtes un nouveau client ?", "-Entschuldigung, sind Sie ein neuer Gast?",
         "-Scusi, lei è un nuovo ospite?", "-すみません、新しいお客さんですか？", "-실례지만, 새로 오신 손님인가요?",
         "-Com licença, você é um hóspede novo?", "-Простите, вы новый постоялец?", "-Disculpe, ¿es usted un huésped nuevo?",
         "-Affedersiniz, yeni bir misafir misiniz?"],
    17: ["-Yes, I have just arrived.", "-نعم، وصلت للتو.", "-是的，我刚到。", "-Oui, je viens d'arriver.",
         "-Ja, ich bin gerade angekommen.", "-Sì, sono appena arrivato.", "-はい、着いたばかりです。", "-네, 방금 도착했어요.",
         "-Sim, acabei de chegar.", "-Да, я только что приехал.", "-Sí, acabo de llegar.", "-Evet, yeni geldim."],
    18: ["-Lock your door at night. Trust me.", "-أغلق بابك ليلًا. صدقني.", "-晚上锁好门。相信我。",
         "-Fermez votre porte à clé la nuit. Croyez-moi.", "-Schließen Sie nachts Ihre Tür ab. Glauben Sie mir.",
         "-Chiuda la porta a chiave di notte. Mi creda.", "-夜は部屋の鍵をかけてください。本当に。",
         "-밤에는 문을 잠그세요. 정말이에요.", "-Tranque a porta à noite. Confie em mim.",
         "-Запирайте дверь на ночь. Поверьте мне.", "-Cierre su puerta por la noche. Créame.",
         "-Geceleri kapınızı kilitleyin. Bana güvenin."],
    19: ["Breakfast is served from seven to ten.", "يُقدَّم الفطور من السابعة حتى العاشرة.", "早餐供应时间为七点到十点。",
         "Le petit-déjeuner est servi de sept à dix heures.", "Frühstück gibt es von sieben bis zehn Uhr.",
         "La colazione è servita dalle sette alle dieci.", "朝食は7時から10時までです。", "아침 식사는 7시부터 10시까지입니다.",
         "O café da manhã é servido das sete às dez.", "Завтрак подают с семи до десяти.",
         "El desayuno se sirve de siete a diez.", "Kahvaltı yediden ona kadar servis edilir."],
    20: ["The restaurant is closed for repairs.", "المطعم مغلق للإصلاح.", "餐厅正在维修，暂停营业。",
         "Le restaurant est fermé pour travaux.", "Das Restaurant ist wegen Reparaturen geschlossen.",
         "Il ristorante è chiuso per lavori.", "レストランは改装のため休業中です。", "레스토랑은 수리 중이라 문을 닫았습니다.",
         "O restaurante está fechado para reformas.", "Ресторан закрыт на ремонт.",
         "El restaurante está cerrado por obras.", "Restoran tadilat nedeniyle kapalı."],
    21: ["Please leave your key at the reception.", "من فضلك اترك مفتاحك في الاستقبال.", "请把钥匙留在前台。",
         "Merci de laisser votre clé à la réception.", "Bitte geben Sie Ihren Schlüssel an der Rezeption ab.",
         "Per favore, lasci la chiave alla reception.", "鍵はフロントにお預けください。", "열쇠는 프런트에 맡겨 주세요.",
         "Por favor, deixe a sua chave na recepção.", "Пожалуйста, оставляйте ключ на ресепшене.",
         "Por favor, deje su llave en recepción.", "Lütfen anahtarınızı resepsiyona bırakın."],
    22: ["I have lived in this hotel for forty years.", "أعيش في هذا الفندق منذ أربعين عامًا.", "我在这家酒店住了四十年。",
         "Je vis dans cet hôtel depuis quarante ans.", "Ich wohne seit vierzig Jahren in diesem Hotel.",
         "Vivo in questo hotel da quarant'anni.", "私はこのホテルに40年住んでいます。", "저는 이 호텔에서 40년을 살았어요.",
         "Moro neste hotel há quarenta anos.", "Я живу в этом отеле сорок лет.", "Llevo cuarenta años viviendo en este hotel.",
         "Kırk yıldır bu otelde yaşıyorum."],
    23: ["Back then, guests did not vanish.", "في ذلك الوقت، لم يكن النزلاء يختفون.", "那时候，客人不会失踪。",
         "À l'époque, les clients ne disparaissaient pas.", "Damals sind die Gäste nicht verschwunden.",
         "A quei tempi, gli ospiti non sparivano.", "あの頃は、客が消えたりしなかった。", "그때는 손님들이 사라지지 않았죠.",
         "Naquela época, os hóspedes não sumiam.", "Тогда постояльцы не пропадали.", "En aquel entonces, los huéspedes no desaparecían.",
         "O zamanlar misafirler kaybolmazdı."],
    24: ["Don't go upstairs after dark.", "لا تصعد إلى الطابق العلوي بعد حلول الظلام.", "天黑以后别上楼。",
         "Ne montez pas à l'étage après la tombée de la nuit.", "Gehen Sie nach Einbruch der Dunkelheit nicht nach oben.",
         "Non salga al piano di sopra dopo il tramonto.", "暗くなったら上の階へ行かないで。", "어두워진 뒤에는 위층에 가지 마세요.",
         "Não suba depois que escurecer.", "Не поднимайтесь наверх после темноты.", "No suba después del anochecer.",
         "Hava karardıktan sonra yukarı çıkmayın."],
}

MAT = "Bots/Guests/Materials/"

# Legs, body and head colours of each model (the same as its look in tools/genmodels/guests.cpp).
LOOKS = {"GuestLady": [(0.55, 0.42, 0.62), (0.62, 0.38, 0.70), (0.93, 0.78, 0.66)],
         "GuestGent": [(0.30, 0.26, 0.18), (0.76, 0.66, 0.44), (0.55, 0.38, 0.26)],
         "Bellhop": [(0.10, 0.12, 0.30), (0.85, 0.55, 0.10), (0.80, 0.62, 0.48)],
         "GuestChild": [(0.20, 0.35, 0.70), (0.95, 0.80, 0.20), (0.96, 0.80, 0.70)],
         "Trader": [(0.35, 0.30, 0.28), (0.20, 0.45, 0.30), (0.78, 0.58, 0.44)],
         "Doorman": [(0.12, 0.12, 0.16), (0.45, 0.08, 0.10), (0.86, 0.70, 0.58)]}


# The mouth shapes a speaker flaps between: how far the lips part, 0 shut to 1 wide open.
MOUTHS = {"MouthClosed": 0.0, "MouthHalf": 0.45, "MouthOpen": 1.0}


def write_mouth(path, opening):
    """Lips on a clear ground: a dark inside with teeth and tongue that grows as the mouth opens."""
    w, h = 128, 64
    c = Canvas(w, h)
    cx, cy, rx = w / 2, h / 2, 50
    lip, dark = (150, 52, 58, 255), (48, 10, 14, 255)
    if opening <= 0:
        c.ellipse(cx, cy - 3, rx, 7, lip)               # upper lip
        c.ellipse(cx, cy + 4, rx * 0.85, 8, lip)        # lower lip
        c.rect(cx - rx * 0.9, cy, cx + rx * 0.9, cy + 2, dark)  # the line where they meet
    else:
        ry = 6 + 18 * opening
        c.ellipse(cx, cy, rx + 4, ry + 7, lip)
        c.ellipse(cx, cy, rx - 4, ry, dark)
        c.rect(cx - rx * 0.55, cy - ry + 1, cx + rx * 0.55, cy - ry + 2 + 5 * opening, (235, 230, 220, 255))  # teeth
        c.ellipse(cx, cy + ry * 0.55, rx * 0.45, ry * 0.4, (190, 70, 80, 255))  # tongue
    os.makedirs(os.path.dirname(path), exist_ok=True)
    c.save(path)


def write_strings(content):
    for i, lang in enumerate(LANGS):
        path = os.path.join(content, "Strings", lang + ".json")
        table = json.load(open(path, encoding="utf-8"))
        for tid, texts in LINES.items():
            table["Translate"][str(tid)] = texts[i]
        table["Translate"] = dict(sorted(table["Translate"].items(), key=lambda kv: int(kv[0])))
        with open(path, "w", encoding="utf-8") as f:
            json.dump(table, f, indent=2, ensure_ascii=False)
            f.write("\n")


def voice(path, base, syllables, seed):
    """A short murmured phrase: a voiced buzz through two moving formants, one syllable at a time."""
    rate, rnd = 22050, random.Random(seed)
    out = []
    for s in range(syllables):
        n = int(rate * rnd.uniform(0.12, 0.2))
        f1, f2 = rnd.uniform(400, 800), rnd.uniform(900, 2000)
        pitch = base * rnd.uniform(0.9, 1.15)
        for k in range(n):
            t = k / rate
            env = math.sin(math.pi * k / n) ** 0.8
            v = sum(math.sin(2 * math.pi * pitch * h * t) / h *
                    (1.0 / (1 + ((pitch * h - f1) / 150) ** 2) + 0.6 / (1 + ((pitch * h - f2) / 250) ** 2))
                    for h in range(1, 24))
            out.append(0.5 * env * v)
        out += [0.0] * int(rate * 0.04)
    peak = max(abs(x) for x in out) or 1
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(32000 * x / peak * 0.8)) for x in out))


def write_templates(save, content):
    for name, c in [("Box", (0.62, 0.46, 0.28)), ("BoxTape", (0.82, 0.72, 0.5)), ("Suitcase", (0.35, 0.16, 0.1)),
                    ("Brass", (0.85, 0.68, 0.3)), ("White", (1, 1, 1)), ("CounterWood", (0.42, 0.24, 0.12)),
                    ("CounterTop", (0.86, 0.84, 0.8)), ("Jar", (0.7, 0.82, 0.9)), ("Sweets", (0.9, 0.3, 0.35))]:
        save(MAT + name + ".mat", {"color": [*c, 1], "specular": 0.1})
    for shape, opening in MOUTHS.items():
        write_mouth(os.path.join(content, "Textures", "Guests", shape + ".png"), opening)
        save(MAT + shape + ".mat", {"color": [1, 1, 1, 1], "texture": "Textures/Guests/" + shape, "transparent": True,
                                    "specular": 0.05})
    for model, parts in LOOKS.items():
        for part, col in zip(["Legs", "Body", "Head"], parts):
            save(MAT + model + part + ".mat", {"color": [*col, 1], "specular": 0.12})
    cube = lambda n, p, s, m: {"name": n, "position": p, "scale": s, "components": [
        {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [MAT + m]}]}
    save("Bots/Guests/HideBox.json", {"name": "HideBox", "children": [
        cube("Box", [0, 0.6, 0], [1.1, 1.2, 1.1], "Box"),
        cube("Tape", [0, 1.205, 0], [1.12, 0.01, 0.18], "BoxTape"),
        cube("FlapSeam", [0, 1.206, 0], [0.02, 0.01, 1.12], "BoxTape")]})
    save("Dialogs/CameraDialog.json", {"name": "CameraDialog", "components": [
        {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.05, "farClipPlane": 80, "depth": 5}]})
    for who, base, n, seed in [("Selka", 210, 4, 3), ("Tavo", 120, 5, 4)]:
        voice(os.path.join(content, "Sounds", "z_SelkaTavo", who + ".wav"), base, n, seed)
        save(f"Sounds/z_SelkaTavo/{who}.json", {"name": who, "components": [
            {"type": "sound3D", "_TimerLeft": 2.0},
            {"type": "AudioSource", "clip": f"Sounds/z_SelkaTavo/{who}", "playOnAwake": True, "spatialBlend": 1.0,
             "minDistance": 1.0, "maxDistance": 15.0}]})


def suitcase(name, pos, yaw):
    return {"name": name, "position": list(pos), "rotation": [0, yaw, 0],
            "components": [{"type": "Objects", "_Name": "suitcase"}],
            "children": [{"name": "Case", "position": [0, 0.3, 0], "scale": [0.55, 0.6, 0.22], "components": [
                {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [MAT + "Suitcase"]}]},
                {"name": "Handle", "position": [0, 0.64, 0], "scale": [0.18, 0.05, 0.05], "components": [
                    {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [MAT + "Brass"]}]}]}


def person(name, model, pos, yaw, behaviour, extra=(), speed=1.2, children=()):
    """A character on the navmesh: behaviour is the Bots component (a dict without _Model)."""
    comps = [{"type": "NavMeshAgent", "speed": speed, "angularSpeed": 240, "acceleration": 6, "radius": 0.3,
              "height": 1.8}]  # no collider: a standing collider would carve the baked navmesh
    if behaviour:
        comps.append(dict(behaviour, _Model=f"#{name}model", _ValueSpeed=speed))
    comps += list(extra)
    return {"name": name, "position": list(pos), "rotation": [0, yaw, 0], "layer": "Bots",
            "components": comps,
            "children": [{"name": "Model", "id": f"{name}model", "layer": "Bots", "components": [
                {"type": "SkinnedMeshRenderer", "mesh": f"Models/{model}", "materials": [MAT + model + p for p in ("Legs", "Body", "Head")]},
                {"type": "Animator", "controller": "Models/Humanoid", "model": f"Models/{model}"},
                # the walk's foot contacts: soft steps, heard only close by
                {"type": "BotSounds", "_StepSource": f"#{name}steps"}],
                "children": [{"name": "Steps", "id": f"{name}steps", "components": [
                    {"type": "AudioSource", "clip": "Sounds/Standart/Steps/step1", "volume": 0.25, "playOnAwake": False,
                     "spatialBlend": 1, "minDistance": 1, "maxDistance": 9, "rolloff": "linear"}]}]}] + list(children)}


def mouth(idname, height, depth):
    """A drawn mouth on the front of the face, at the model's mouth height and face depth."""
    return {"name": "Mouth", "position": [0, height, depth], "rotation": [0, 180, 0], "scale": [0.11, 0.055, 1],
            "components": [{"type": "SkinnedMeshRenderer", "mesh": "Primitives/Quad", "materials": [MAT + "MouthClosed"]}],
            "id": idname}


def dialog(name, kind, center, size, camera, look, player, player_yaw, extra=None):
    """A staged dialogue's volume; the camera and player spots are local to its centre (1 m up)."""
    comp = {"type": kind, "_CameraPosition": f"#{name}cam", "_PlayerPosition": f"#{name}spot"}
    comp.update(extra or {})
    return {"name": name, "position": list(center),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}, comp],
            "children": [{"name": "CameraSpot", "id": f"{name}cam", "position": camera, "rotation": look},
                         {"name": "PlayerSpot", "id": f"{name}spot", "position": player, "rotation": [0, player_yaw, 0]}]}


def sweets_counter(at):
    """A low counter with jars of sweets. Its collider stays off the baked navmesh (the Bots layer):
    it goes with the day, and the night's mesh must not change."""
    x, y, z = at
    cube = lambda n, p, sc, m, solid=False: {"name": n, "layer": "Bots", "position": p, "scale": sc, "components": [
        {"type": "MeshRenderer", "mesh": "Primitives/Cube", "materials": [MAT + m]}] +
        ([{"type": "BoxCollider", "size": [1, 1, 1]}] if solid else [])}
    jar = lambda i, dz: {"name": f"Jar{i}", "layer": "Bots", "position": [x, y + 1.0, z + dz], "children": [
        cube("Glass", [0, 0, 0], [0.16, 0.2, 0.16], "Jar"), cube("Sweets", [0, -0.04, 0], [0.12, 0.1, 0.12], "Sweets")]}
    return {"name": "SweetsCounter", "children": [
        cube("Counter", [x, y + 0.45, z], [0.5, 0.9, 1.5], "CounterWood", True),
        cube("Top", [x, y + 0.91, z], [0.56, 0.03, 1.58], "CounterTop")] + [jar(i, dz) for i, dz in enumerate((-0.5, 0, 0.5))]}


def night_guest():
    """A guest who stays the night in the lobby's north-west corner, clear of the murderer's rounds
    and the ways up: a murderer near sends it into a box, and handed back it goes home to its spot.
    Shown when the night starts."""
    at = [0.8, 0, 4.75]
    guest = person("NightGuest", "GuestGent", at, 135, {"type": "BotGoTo", "PointGo": "#nightGuestSpot", "_Animation": "idle"},
                   [{"type": "BotHide", "_ObjectToHide": "Bots/Guests/HideBox"}])
    return {"name": "NightGuests", "id": "nightGuest", "children": [guest, {"name": "NightGuestSpot", "id": "nightGuestSpot",
                                                                             "position": at}]}


def lobby_guests(spawn):
    """The day lobby (ground floor, x 0..16): strollers, the bellhop and his luggage, a shy guest,
    the doorman's greeting, the trader, a sofa dialogue, two speakers and two voices."""
    sx, sy, sz = spawn
    walk = {"type": "BotAnyWalk"}
    hide = {"type": "BotHide", "_ObjectToHide": "Bots/Guests/HideBox"}
    float_line = lambda tid: {"type": "BotAnyDialog", "_IDtranslate": tid}
    objs = [
        person("GuestStroller", "GuestGent", (6.0, 0, 1.5), 90, walk, [hide, float_line(12)]),
        person("GuestWaver", "GuestLady", (10.5, 0, 3.5), 200, walk, [float_line(10)]),
        person("GuestChildStroller", "GuestChild", (5.5, 0, -2.0), 30, walk, [hide, float_line(11)], speed=1.5),
        person("Bellhop", "Bellhop", (12.0, 0, -1.5), 180,
               {"type": "BotWalkPointCollectV2", "_searchObjectsName": ["suitcase"]}, [float_line(14)], speed=1.6),
        {"name": "FinalPoint", "position": [12.5, 0, 0.6]},
        suitcase("SuitcaseA", (7.2, 0, -5.2), 10), suitcase("SuitcaseB", (9.4, 0, -5.0), -20),
        suitcase("SuitcaseC", (2.2, 0, -1.2), 75),
        person("ShyGuest", "GuestGent", (14.6, 0, 5.2), 225,
               {"type": "BotAwayFromEnemy", "minRunDistance": 6,
                "runPointsList": [[1.5, 0, 5.4], [1.5, 0, -5.4], [14.6, 0, -5.4], [14.6, 0, 5.4], [8.0, 0, 5.6]],
                "savePointsList": [[14.6, 0, 5.2], [1.2, 0, -3.0]]}, [float_line(15)], speed=2.2),
        person("Concierge", "GuestLady", (15.2, 0, -1.2), -90,
               {"type": "OskoSay", "_SkinnedMeshRenderer": "#mouthA", "_idTranslate": [19, 20, 21],
                "_Material": [MAT + "MouthClosed", MAT + "MouthHalf", MAT + "MouthOpen"], "_animation": "idle",
                "_timerStart": 14}, children=[mouth("mouthA", 1.47, 0.115)]),
        person("OldResident", "GuestGent", (2.4, 0, -4.0), 60,
               {"type": "OskoSay", "_SkinnedMeshRenderer": "#mouthB", "_idTranslate": [22, 23, 24],
                "_Material": [MAT + "MouthClosed", MAT + "MouthHalf", MAT + "MouthOpen"], "_animation": "waving",
                "_timerStart": 30}, children=[mouth("mouthB", 1.62, 0.125)]),
        person("Tavo", "GuestChild", (4.6, 0, 3.2), 200, {"type": "Tavo"}),
        person("Selka", "GuestLady", (9.0, 0, 5.4), 180, None, [{"type": "Selka"}, {"type": "RandomAnimation",
                                                                                   "_nameAnimation": "idle"}]),
        # Staff at their posts: the doorman greets on entering, the trader talks at his counter.
        # By the doors, beside the doorman (not on the spawn: the run starts in the player's hands).
        dialog("DoormanGreeting", "Noobasik", (8.9, 1.0, -5.6), (1.4, 2.0, 1.2),
               [-0.6, 0.7, 2.1], [8, 160, 0], [0, -1.0, 0.1], 90),
        person("Doorman", "Doorman", (9.6, 0, -5.7), -40, None),
        # The trader keeps a sweets counter against the west wall, across the hall from the reception.
        sweets_counter((0.95, 0, 2.7)),
        person("TraderJamesNpc", "Trader", (0.42, 0, 2.7), 90, None),
        dialog("TraderTalk", "TraderJames", (2.05, 1.0, 2.7), (0.8, 2.0, 1.0),
               [0.55, 0.75, -1.8], [7, -38, 0], [0, -1.0, 0], -90),
        person("SofaGuest", "GuestLady", (3.4, 0, 3.2), 180, None),
        dialog("SofaTalk", "AnyDialog", (4.6, 1.0, 2.0), (1.6, 2.0, 1.6),
               [1.6, 0.7, -0.4], [8, -60, 0], [0, -1.0, 0], -45,
               {"_TimeReplica": 3, "translateDialogs": [16, 17, 18]}),
    ]
    return {"name": "LobbyGuests", "id": "guests", "children": objs}

