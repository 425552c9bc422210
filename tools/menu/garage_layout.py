#!/usr/bin/env python3
# Writes the garage screen (assets/GUI/Garage/GarageUI.prefab.json): title, property panel with
# its bars and upgrade buttons, price and buy button, description, arrows and the bottom row.
# The pictures it names come from content/gui/garage.json. Run from the repository root.
import json
F="DejaVu Sans"
def text(name, s, x, y, z=1, size=18, style="Bold", anchor="MiddleCenter", color=None, shadow=True):
    out=[]
    if shadow:
        c={"type":"GUIText","text":s,"font":F,"fontSize":size,"fontStyle":style,"anchor":anchor,"color":[0,0,0,0.55],"pixelOffset":[1.5,-2]}
        out.append({"name":name+"Shadow","position":[x,y,z-0.1],"components":[c,{"type":"GUI_Scale"}]})
    c={"type":"GUIText","text":s,"font":F,"fontSize":size,"fontStyle":style,"anchor":anchor}
    if color: c["color"]=color
    out.append({"name":name,"position":[x,y,z],"components":[c,{"type":"GUI_Scale"}]})
    return out
def pic(name, tex, x, y, w, h, z=0, button=False, children=None, depthScale=0):
    comps=[{"type":"GUITexture","texture":tex,"pixelInset":[0,0,w,h]},{"type":"GUI_Scale_Middle"}]
    if button: comps.append({"type":"Animation","playAutomatically":False})
    n={"name":name,"position":[x,y,z],"scale":[0,0,depthScale],"components":comps}
    if children: n["children"]=children
    return n
# The garage sizes its bars itself; the resizer is there to place them with their panel's group.
def bar(name, tex, x, y, z):
    return {"name":name,"position":[x,y,z],"scale":[0,0,1],"components":[{"type":"GUITexture","texture":tex,"pixelInset":[0,0,0,0]},{"type":"GUI_Scale"}]}
# A panel with `pivot` keeps its members together round it on screens wider or taller than the design's.
def panel(name, pos, children, clips=None, pivot=None):
    n={"name":name,"position":pos,"children":children}
    comps=[]
    if pivot: comps.append({"type":"GUI_Scale_Group","pivot":pivot})
    if clips: comps.append({"type":"Animation","clips":clips,"playAutomatically":False})
    if comps: n["components"]=comps
    return n
G="GUI/Garage/"
labels=["SPEED","ACCELERATION","HANDLING","STABILITY"]
rows=[]
for k,l in enumerate(labels):
    y=0.665-0.09*k
    rows.append(panel("Row%d"%k,[0,0,0],
        text("Label",l,0.64,y+0.042,1,13,anchor="MiddleLeft")+
        [bar("BarBack",G+"barBack",0.64,y,1), bar("Bar",G+"bar",0.64,y,2),
         pic("Minus",G+"minusOff",0.875,y,34,34,2,True),
         pic("Plus",G+"plus",0.945,y,34,34,2,True)]))
middle=panel("Right",[0,0,20],
    [pic("Panel",G+"statsPanel",0.80,0.525,300,310,0)]+
    text("Heading","PERFORMANCE",0.80,0.805,1,17)+rows+
    [panel("Retry",[0,0,0], text("Label","FREE CONTINUES",0.64,0.315,1,13,anchor="MiddleLeft")+text("Count","4",0.955,0.315,1,17,anchor="MiddleRight",shadow=False)),
     panel("Cost",[0,0,0], text("Sign","COST",0.64,0.245,1,15,anchor="MiddleLeft",shadow=False)+
        [pic("Coin","GUI/Common/coin",0.79,0.245,26,26,1)]+text("Text","0",0.815,0.245,1,18,anchor="MiddleLeft",shadow=False))],
    ["GUI/Anim/RightAppear","GUI/Anim/RightDisappear"], pivot=[0.8,0.525])
left=panel("Left",[0,0,20],[
    pic("Before",G+"arrowLeft",0.05,0.55,42,56,1,True),
    pic("Next",G+"arrowRight",0.55,0.55,42,56,1,True),
    pic("DescPanel",G+"descPanel",0.30,0.215,380,78,0)]+
    text("Description","",0.075,0.215,1,14,anchor="MiddleLeft",shadow=False)+
    [pic("Price",G+"pricePanel",0.215,0.36,170,42,0),
     pic("PriceCoin","GUI/Common/coin",0.135,0.36,28,28,1)]+text("PriceText","0",0.165,0.36,1,20,anchor="MiddleLeft",shadow=False)+[
     pic("Buy",G+"pillBuy",0.43,0.36,120,42,0,True,text("Text","BUY",0,0,1,20),1)], pivot=[0.3,0.45])
down=panel("Down",[0,0,20],[
    pic("Exit","GUI/Common/back",0.06,0.09167,62,62,0,True),
    pic("Upgrade",G+"pillOwned",0.56,0.09167,180,54,0,True,text("Text","UPGRADE",0,0,1,22,shadow=False),1),
    pic("OkNext",G+"pillOwned",0.83,0.09167,180,54,0,True,text("Text","OK",0,0,1,22,shadow=False),1)],["GUI/Anim/DownAppear"])
up=panel("Up",[0,0.85,20],text("Title","GARAGE",0.04,0.08,1,28,anchor="MiddleLeft",shadow=False),["GUI/Anim/UpAppear"])
root={"name":"GarageUI","components":[{"type":"GarageClickUI","cubePress":"GUI/Anim/CubeButtonPress","cubeUnpress":"GUI/Anim/CubeButtonUnpress",
    "pausePress":"GUI/Anim/PauseButtonPressSmall","pauseUnpress":"GUI/Anim/PauseButtonUnpressBig"}],
 "children":[
   {"name":"Background","position":[0.5,0.5,5],"scale":[1,1,1],"components":[{"type":"GUITexture","texture":G+"vignette","pixelInset":[0,0,0,0]},
       {"type":"Animation","clips":["GUI/Anim/BackgroundAppear"],"playAutomatically":False}]},
   pic("MotorBack",G+"swipe",0.30,0.55,440,230,6),
   up,middle,left,down]}
json.dump(root,open('assets/GUI/Garage/GarageUI.prefab.json','w'),indent=1)
