# The difficulty screen: the drop-down of Ghost / Normal / Hard in the menu's dark style, with room
# under it for the opened list above Play, and Back to the lobby.
CREAM = (1, 0.95, 0.85, 1)

def save_scene(save, rt, stretch, text, image, label):
    def button(name, oid, pos, op, tid, sprite="Textures/UI/button"):
        return {"name": name, "id": oid,
                "components": [rt(pos, (460, 120)), image(sprite, ray=True),
                               {"type": "Button", "onClick": [{"target": "#canvas", "component": "GameMode",
                                                               "operation": op}]}],
                "children": [label(tid, 56, color=CREAM)]}
    save("Scenes/GameMode.json", {
        "settings": {"environment": {"ambientColor": [0.05, 0.05, 0.08]}},
        "objects": [
            {"name": "StaticS", "components": [{"type": "StaticS"}]},
            {"name": "Main Camera", "tag": "MainCamera", "components": [
                {"type": "Camera", "clearFlags": "solidColor", "backgroundColor": [0.02, 0.015, 0.03, 1]}]},
            {"name": "Canvas", "id": "canvas", "layer": "UI",
             "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
                            image("Textures/UI/menu_background"),
                            {"type": "GameMode", "_Canvas": "#canvas", "_Dropdown": "#dropdown"}],
             "children": [
                 {"name": "Panel", "components": [rt((0, 0), (900, 900)), image("Textures/UI/panel")], "children": [
                     {"name": "Title", "components": [rt((0, 350), (800, 100)), text(60, CREAM),
                                                      {"type": "TranslateUI", "_IDTranslate": 34}]},
                     # Opens downwards over the gap above Play: three rows of 80 end at -110.
                     {"name": "Dropdown", "id": "dropdown",
                      "components": [rt((0, 180), (560, 100)), image("Textures/UI/button", ray=True),
                                     {"type": "Dropdown", "captionText": "#caption", "itemHeight": 80,
                                      "itemFontSize": 44, "listColor": [0.09, 0.08, 0.1, 0.98],
                                      "itemTextColor": list(CREAM),
                                      "selectedItemColor": [0.45, 0.1, 0.1, 1]}],
                      "children": [
                          {"name": "Caption", "id": "caption", "components": [stretch(), text(48, CREAM)]},
                          {"name": "Arrow", "components": [rt((-40, 0), (60, 60), (1, 0.5)),
                                                           text(36, CREAM, value="\u25bc")]}]},
                     button("Play", "play", (0, -190), "_Play", 9),
                     button("Back", "back", (0, -340), "_Back", 85)]}]}]})
