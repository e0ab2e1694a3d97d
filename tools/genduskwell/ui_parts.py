# The pieces every generated interface template is made of: JSON writing, rect transforms, texts,
# images, buttons and canvases. One copy, so all windows keep the same font and layout rules.
import json, os

def save_to(c, p, d):
    path = os.path.join(c, p); os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f: json.dump(d, f, indent=1); f.write("\n")

def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot: r["pivot"] = list(pivot)
    return r
def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
            "sizeDelta": [-2 * inset, -2 * inset]}
def text(size, color=(1, 1, 1, 1), align="MiddleCenter", value=""):
    return {"type": "Text", "font": "Fonts/OskoArial", "text": value, "fontSize": size, "color": list(color),
            "alignment": align, "raycastTarget": False}
def image(sprite=None, color=None, ray=False, aspect=False):
    i = {"type": "Image", "raycastTarget": ray}
    if sprite: i["sprite"] = sprite
    if color: i["color"] = list(color)
    if aspect: i["preserveAspect"] = True
    return i
# Thumb controls stop growing past a phone's size on large screens of known density.
THUMB_MM_PER_UNIT = 0.075
def canvas(order, ref=(1920, 1080), thumb=False):
    c = {"type": "Canvas", "sortingOrder": order, "referenceResolution": list(ref), "matchWidthOrHeight": 0.5}
    if thumb: c["maxMillimetresPerUnit"] = THUMB_MM_PER_UNIT
    return c
def click(target, comp, op):
    return {"type": "Button", "onClick": [{"target": target, "component": comp, "operation": op}]}
def label(tid, size, name="Label", color=(1, 1, 1, 1)):
    return {"name": name, "components": [stretch(), text(size, color), {"type": "TranslateUI", "_IDTranslate": tid}]}
# A clickable sprite; with tid it carries a translated label, otherwise the given children.
def button(name, bid, pos, size, target, comp, op, tid=None, sprite="Textures/UI/button", label_size=44,
           label_color=(1, 1, 1, 1), children=None):
    b = {"name": name}
    if bid: b["id"] = bid
    b["components"] = [rt(pos, size), image(sprite, ray=True), click(target, comp, op)]
    b["children"] = children if tid is None else [label(tid, label_size, color=label_color)]
    return b
