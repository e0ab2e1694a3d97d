# The settings window ("UI/CanvasSetup") and its controls window ("UI/CanvasBindings"): a row per
# action the player can move, with its keyboard-or-mouse button and its gamepad button.
from ui_parts import rt, stretch, text, image, canvas, click, label, button

# (action as the game names it, TranslateTex id of its label). The order is the order of the rows.
REBINDABLE = [
    ("move forward", 100), ("move back", 101), ("move left", 102), ("move right", 103), ("jump", 5),
    ("interact", 104), ("backpack", 105), ("fire", 106), ("reload", 30), ("auto fire", 107), ("hint", 108),
    ("settings", 11), ("back", 109), ("fullscreen", 110),
]

# TranslateTex ids of the controls window's own labels.
TID_CONTROLS, TID_ACTION, TID_KEYBOARD, TID_GAMEPAD, TID_RESET, TID_DONE = 90, 91, 92, 93, 96, 97

def translated(tid):
    return {"type": "TranslateUI", "_IDTranslate": tid}

ROW_STEP = 54
ROW_SIZE = (1240, 50)

def setup_window():
    def setup(op):
        return click("#root", "CanvasSetup", op)
    def small(name, pos, op, sign):
        return {"name": name, "components": [rt(pos, (110, 90)), image("Textures/UI/button", ray=True), setup(op)],
                "children": [{"name": "Label", "components": [stretch(), text(36, value=sign)]}]}
    return {"name": "CanvasSetup", "id": "root", "layer": "UI",
            "components": [canvas(30), image(color=(0, 0, 0, 0.6), ray=True),
                           {"type": "CanvasSetup", "_SensValue": "#sens", "_Check": "#check", "_FirstPersonView": "#fpsrow"}],
            "children": [{"name": "Panel", "components": [rt((0, 0), (1000, 760)), image("Textures/UI/panel")], "children": [
                {"name": "Title", "components": [rt((0, 310), (900, 90)), text(56), {"type": "TranslateUI", "_IDTranslate": 11}]},
                {"name": "SensitivityLabel", "components": [rt((0, 210), (600, 60)), text(40), {"type": "TranslateUI", "_IDTranslate": 15}]},
                small("SensMinus", (-220, 130), "_SensMinus", "-"),
                {"name": "SensValue", "id": "sens", "components": [rt((0, 130), (260, 90)), text(48, value="1")]},
                small("SensPlus", (220, 130), "_SensPlus", "+"),
                {"name": "FirstPersonRow", "id": "fpsrow", "components": [rt((0, 20), (800, 100))], "children": [
                    {"name": "FirstPersonLabel", "components": [rt((-90, 0), (560, 80)), text(40, align="MiddleLeft"),
                                                                {"type": "TranslateUI", "_IDTranslate": 14}]},
                    {"name": "Box", "components": [rt((300, 0), (90, 90)), image(color=(1, 1, 1, 1), ray=True), setup("_ChangeView")],
                     "children": [{"name": "Check", "id": "check",
                                   "components": [rt((0, 0), (60, 60)), image(color=(0.15, 0.6, 0.2, 1))]}]}]},
                {"name": "Controls", "components": [rt((0, -110), (420, 100)), image("Textures/UI/button", ray=True), setup("_Controls")],
                 "children": [label(TID_CONTROLS, 36)]},
                button("MainMenu", None, (-230, -260), (420, 100), "#root", "CanvasSetup", "_MainMenu", tid=12, label_size=36),
                button("Close", None, (230, -260), (420, 100), "#root", "CanvasSetup", "_Close", tid=13, label_size=36),
            ]}]}

def binding_row(index, action, tid):
    y = 330 - index * ROW_STEP
    def slot(name, x, op, field):
        return {"name": name, "components": [rt((x, 0), (380, 46)), image("Textures/UI/button", ray=True),
                                             click("#row%d" % index, "BindingRow", op)],
                "children": [{"name": "Label", "id": "%s%d" % (field, index), "components": [stretch(4), text(30)]}]}
    return {"name": "Row" + action.title().replace(" ", ""), "id": "row%d" % index,
            "components": [rt((0, y), ROW_SIZE),
                           {"type": "BindingRow", "_Action": action, "_KeyText": "#key%d" % index, "_PadText": "#pad%d" % index}],
            "children": [
                {"name": "Name", "components": [rt((-400, 0), (420, 46)), text(32, align="MiddleLeft"), translated(tid)]},
                slot("Key", 40, "_WaitKey", "key"),
                slot("Pad", 440, "_WaitPad", "pad"),
            ]}

def bindings_window():
    rows = [binding_row(i, a, t) for i, (a, t) in enumerate(REBINDABLE)]
    head = (0.85, 0.8, 0.6, 1)
    def bottom(name, x, op, tid):
        return {"name": name, "components": [rt((x, -440), (420, 80)), image("Textures/UI/button", ray=True),
                                             click("#root", "CanvasBindings", op)],
                "children": [label(tid, 34)]}
    return {"name": "CanvasBindings", "id": "root", "layer": "UI",
            "components": [canvas(31), image(color=(0, 0, 0, 0.7), ray=True),
                           {"type": "CanvasBindings", "_Prompt": "#prompt"}],
            "children": [{"name": "Panel", "components": [rt((0, 0), (1320, 1040)), image("Textures/UI/panel")], "children": [
                {"name": "Title", "components": [rt((0, 470), (900, 70)), text(50), translated(TID_CONTROLS)]},
                {"name": "Prompt", "id": "prompt", "components": [rt((0, 415), (1240, 44)), text(30, (1, 0.85, 0.3, 1))]},
                {"name": "Header", "components": [rt((0, 375), ROW_SIZE)], "children": [
                    {"name": "Action", "components": [rt((-400, 0), (420, 40)), text(28, head, "MiddleLeft"), translated(TID_ACTION)]},
                    {"name": "Keyboard", "components": [rt((40, 0), (380, 40)), text(28, head), translated(TID_KEYBOARD)]},
                    {"name": "Gamepad", "components": [rt((440, 0), (380, 40)), text(28, head), translated(TID_GAMEPAD)]}]},
                {"name": "Rows", "components": [rt((0, 0), (1240, 1000))], "children": rows},
                bottom("Reset", -230, "_ResetDefaults", TID_RESET),
                bottom("Done", 230, "_Close", TID_DONE),
            ]}]}

def save_settings_windows(save):
    save("UI/CanvasSetup.json", setup_window())
    save("UI/CanvasBindings.json", bindings_window())
