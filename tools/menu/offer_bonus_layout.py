#!/usr/bin/env python3
# Writes the limited offer's and the daily bonus's screens (assets/GUI/Main/LimitUI.prefab.json,
# assets/GUI/Main/BoundsUI.prefab.json). Their pictures come from content/gui/offer.json.
# Run from the repository root.
import json

F = "DejaVu Sans"


def text(name, s, x, y, z=1, size=18, style="Bold", anchor="MiddleCenter", color=None):
    c = {"type": "GUIText", "text": s, "font": F, "fontSize": size, "fontStyle": style, "anchor": anchor}
    if color:
        c["color"] = color
    return {"name": name, "position": [x, y, z], "components": [c, {"type": "GUI_Scale"}]}


def pic(name, tex, x, y, w, h, z=0, button=False, children=None, depth_scale=0):
    comps = [{"type": "GUITexture", "texture": tex, "pixelInset": [0, 0, w, h]}, {"type": "GUI_Scale_Middle"}]
    if button:
        comps.append({"type": "Animation", "playAutomatically": False})
    n = {"name": name, "position": [x, y, z], "scale": [0, 0, depth_scale], "components": comps}
    if children:
        n["children"] = children
    return n


CLIPS = {"cubePress": "GUI/Anim/CubeButtonPress", "cubeUnpress": "GUI/Anim/CubeButtonUnpress",
         "pausePress": "GUI/Anim/PauseButtonPressSmall", "pauseUnpress": "GUI/Anim/PauseButtonUnpressBig"}
# Each panel's group keeps what lies on it together on screens wider or taller than the design's.
SLIDE = [{"type": "Animation", "clips": ["GUI/Anim/RightAppear", "GUI/Anim/RightDisappear"], "playAutomatically": False}]

limit = {"name": "LimitUI", "position": [0, 0, 30],
         "components": [dict(type="LimitUI", right="Right", starLight="Right/StarLight", exitPic="Right/Exit",
                             okPic="Right/Buy", timeLeftTime="Right/TimeLeft", priceText="Right/Price", **CLIPS)],
         "children": [{"name": "Right", "position": [0, 0, 0],
                       "components": [{"type": "GUI_Scale_Group", "pivot": [0.5, 0.47]}] + SLIDE, "children": [
             pic("Panel", "GUI/Limit/panel", 0.5, 0.47, 560, 370, 0),
             text("Title", "LIMITED OFFER", 0.5, 0.805, 1, 24),
             pic("StarLight", "GUI/Limit/starLight", 0.34, 0.5, 230, 230, 0.5),
             pic("Bike", "GUI/Limit/bike", 0.34, 0.5, 250, 150, 1),
             text("Name", "RIDGE RUNNER", 0.66, 0.66, 1, 22, color=[1, 0.85, 0.35, 1]),
             text("Only", "ONLY FOR THREE DAYS", 0.66, 0.59, 1, 14),
             pic("Coin", "GUI/Common/coin", 0.585, 0.49, 30, 30, 1),
             text("Price", "30000", 0.61, 0.49, 1, 24, anchor="MiddleLeft"),
             text("EndsIn", "ENDS IN", 0.66, 0.39, 1, 14),
             text("TimeLeft", "72:00:00", 0.66, 0.33, 1, 26),
             pic("Buy", "GUI/Garage/pillBuy", 0.5, 0.175, 180, 54, 1, True, [text("Text", "BUY", 0, 0, 1, 22)], 1),
             pic("Exit", "GUI/Store/close", 0.82, 0.8, 40, 40, 2, True)]}]}
json.dump(limit, open("assets/GUI/Main/LimitUI.prefab.json", "w"), indent=1)

days, slots = [], []
for i in range(7):
    x = 0.23 + 0.09 * i
    days.append(pic("Day%d" % i, "GUI/Bonus/dayOff", x, 0.56, 60, 60, 1))
    days.append(text("DayLabel%d" % i, "DAY %d" % (i + 1), x, 0.475, 2, 12))
for i in range(4):
    x = 0.32 + 0.12 * i
    slots.append(pic("Slot%d" % i, "GUI/Bonus/slotToday" if i == 1 else "GUI/Bonus/slot", x, 0.37, 84, 34, 1))
    slots.append(text("SlotText%d" % i, "", x, 0.37, 2, 16))
bonus = {"name": "BoundsUI", "position": [0, 0, 30],
         "components": [dict(type="BoundsUI", background="Background", loginTips1="Background/Tips1",
                             loginTips2="Background/Tips2", loginThisDay="Background/Today", exitPic="Background/Exit",
                             okPic="Background/Ok", loginDayTexture=["GUI/Bonus/dayOff", "GUI/Bonus/dayOn"],
                             loginDayPic=["Background/Day%d" % i for i in range(7)],
                             addBoundText=["Background/SlotText%d" % i for i in range(4)],
                             addBoundPic=["Background/Slot%d" % i for i in range(4)], **CLIPS)],
         "children": [{"name": "Background", "position": [0, 0, 0],
                       "components": [{"type": "GUI_Scale_Group", "pivot": [0.5, 0.47]}] + SLIDE, "children": [
             pic("Panel", "GUI/Limit/panel", 0.5, 0.47, 600, 370, 0),
             text("Title", "DAILY BONUS", 0.5, 0.805, 1, 24),
             text("Tips1", "", 0.5, 0.68, 1, 18)] + days + [
             {"name": "Today", "position": [0.23, 0.56, 1.5], "scale": [0, 0, 0], "components": [
                 {"type": "GUITexture", "texture": "GUI/Bonus/today", "pixelInset": [0, 0, 74, 74]},
                 {"type": "GUI_Scale_Middle"},
                 {"type": "Animation", "clips": ["GUI/Anim/Appear"], "playAutomatically": False}]}] + slots + [
             text("Tips2", "", 0.5, 0.275, 1, 14),
             pic("Ok", "GUI/Garage/pillOwned", 0.5, 0.175, 180, 54, 1, True, [text("Text", "OK", 0, 0, 1, 22)], 1),
             pic("Exit", "GUI/Store/close", 0.84, 0.8, 40, 40, 2, True)]}]}
json.dump(bonus, open("assets/GUI/Main/BoundsUI.prefab.json", "w"), indent=1)
