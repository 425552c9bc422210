#!/usr/bin/env python3
# Writes the menu's 3D garage (assets/Scene/Garage/garage.prefab.json): the room with its lamps
# and props, the turntable, the stand of the shown motorcycle and the garage camera with the
# rotation it swings to. Run from the repository root.
import json, math
def mat(color, kind="lit"): return {"kind":kind,"color":color}
def box(name,pos,size,color,kind="lit",euler=None,shadow=True):
    n={"name":name,"position":pos,"components":[{"type":"MeshRenderer","mesh":{"shape":"box","size":size},"material":mat(color,kind),"castShadows":shadow}]}
    if euler: n["euler"]=euler
    return n
def cyl(name,pos,r,h,color,kind="lit",euler=None,seg=40,children=None,shadow=True):
    n={"name":name,"position":pos,"components":[{"type":"MeshRenderer","mesh":{"shape":"cylinder","radius":r,"height":h,"segments":seg},"material":mat(color,kind),"castShadows":shadow}]}
    if euler: n["euler"]=euler
    if children: n["children"]=children
    return n
yaw=math.radians(194)
fwd=(math.sin(yaw),math.cos(yaw)); right=(math.cos(yaw),-math.sin(yaw))
def at(along, side, y):   # metres along the view of the bike and to its right, from the camera
    return [round(fwd[0]*along+right[0]*side,3), y, round(fwd[1]*along+right[1]*side,3)]
S=at(6.5,-1.6,0)
wall=[0.2,0.22,0.26,1]; trim=[0.12,0.13,0.15,1]
room=[
  box("Floor",[0,-0.2,0],[24,0.2,24],[0.3,0.31,0.33,1],shadow=False),
  box("FloorStripeL",[S[0]-1.9,-0.095,S[2]],[0.12,0.01,8],[0.95,0.62,0.1,1],shadow=False,euler=[0,194,0]),
  box("FloorStripeR",[S[0]+1.9,-0.095,S[2]],[0.12,0.01,8],[0.95,0.62,0.1,1],shadow=False,euler=[0,194,0]),
  cyl("Plinth",[S[0],-0.085,S[2]],1.75,0.03,[0.1,0.1,0.12,1],shadow=False),
  box("WallBack",[0,3,-10],[24,7,0.3],wall,shadow=False),
  box("WallFront",[0,3,10],[24,7,0.3],wall,shadow=False),
  box("WallLeft",[-10,3,0],[0.3,7,24],wall,shadow=False),
  box("WallRight",[10,3,0],[0.3,7,24],wall,shadow=False),
  box("Skirting",[0,0.2,-9.8],[24,0.4,0.1],trim,shadow=False),
  box("BandBack",[0,2.6,-9.82],[24,0.35,0.05],[0.93,0.45,0.08,1],shadow=False),
  box("BandLeft",[-9.82,2.6,0],[0.05,0.35,24],[0.93,0.45,0.08,1],shadow=False),
  box("BandRight",[9.82,2.6,0],[0.05,0.35,24],[0.93,0.45,0.08,1],shadow=False),
  box("BandFront",[0,2.6,9.82],[24,0.35,0.05],[0.93,0.45,0.08,1],shadow=False),
]
# The roller door behind the turntable, with its ribs.
door=[box("Door",[S[0]-1.2,1.6,-9.78],[5,3.4,0.06],[0.42,0.45,0.5,1],shadow=False)]
for i in range(10):
    door.append(box("DoorRib%d"%i,[S[0]-1.2,0.12+0.34*i,-9.74],[5,0.05,0.05],[0.3,0.32,0.36,1],shadow=False))
door.append(box("DoorFrame",[S[0]-1.2,3.4,-9.76],[5.4,0.3,0.12],trim,shadow=False))
# Lamps on the walls and above.
lamps=[box("LampBack%d"%i,[x,4.6,-9.75],[2.2,0.18,0.08],[1,0.97,0.88,1],"unlit",shadow=False) for i,x in enumerate([-6,-1.2,3.6])]
lamps+= [box("LampSide%d"%i,[-9.75,4.6,z],[0.08,0.18,2.2],[1,0.97,0.88,1],"unlit",shadow=False) for i,z in enumerate([-6,0,6])]
lamps+= [box("LampSideR%d"%i,[9.75,4.6,z],[0.08,0.18,2.2],[1,0.97,0.88,1],"unlit",shadow=False) for i,z in enumerate([-6,0,6])]
# Props: a tyre rack and a tool chest either side of the turntable.
props=[]
for i in range(4):
    props.append(cyl("Tyre%d"%i,[S[0]-4.2,0.33,S[2]-2.5+0.3*i],0.33,0.24,[0.06,0.06,0.07,1],euler=[90,0,0],seg=28))
props.append(box("RackTop",[S[0]-4.2,0.75,S[2]-2.05],[0.2,0.06,1.6],[0.55,0.56,0.6,1]))
props.append(box("ToolChest",[S[0]+3.6,0.55,S[2]-2.8],[1.3,1.1,0.6],[0.75,0.1,0.08,1],euler=[0,194,0]))
for i in range(3):
    props.append(box("Drawer%d"%i,[S[0]+3.6-0.07,0.3+0.3*i,S[2]-2.8+0.3],[1.1,0.03,0.03],[0.85,0.85,0.85,1],euler=[0,194,0],shadow=False))
props.append(box("Bench",[S[0]+5.0,0.45,S[2]+1.0],[0.7,0.9,2.4],[0.35,0.27,0.2,1],euler=[0,194,0]))
props.append(box("Barrel",[S[0]-3.4,0.45,S[2]+0.6],[0.6,0.9,0.6],[0.1,0.35,0.75,1]))
turntable={"name":"Turntable","position":[S[0],-0.05,S[2]],"euler":[270,0,0],"children":[
   cyl("Disc",[0,0,0],1.45,0.1,[0.55,0.57,0.6,1],euler=[90,0,0],seg=48,children=[
      cyl("Rim",[0,-0.005,0],1.5,0.08,[1,0.55,0.12,1],"unlit",seg=48,shadow=False),
      box("Mark",[0,0.052,1.2],[0.5,0.005,0.08],[0.2,0.2,0.22,1],shadow=False)])]}
cam={"name":"Camera","position":[0,1.55,0],"euler":[9,14,0],"components":[
   {"type":"Camera","fov":40,"near":0.1,"far":60,"clear":"sky","depth":0}]}
goal={"name":"CameraGoal","position":[0,1.55,0],"euler":[12.3,194,0]}
stand={"name":"MotorStand","position":S,"euler":[0,298,0]}
lights=[
  {"name":"Sun","euler":[58,226,0],"components":[{"type":"Light","kind":"directional","color":[1,0.96,0.9,1],"intensity":0.85}]},
  {"name":"KeyLamp","position":[S[0]+0.8,3.4,S[2]+1.2],"components":[{"type":"Light","kind":"point","color":[1,0.9,0.75,1],"intensity":1.3,"range":8}]},
  {"name":"RimLamp","position":[S[0]-1.6,1.8,S[2]-2.2],"components":[{"type":"Light","kind":"point","color":[0.55,0.7,1,1],"intensity":1.1,"range":5}]},
]
root={"name":"Garage","position":[0,0,0],"children":[cam,goal,stand,turntable]+lights+room+door+lamps+props}
json.dump(root,open('assets/Scene/Garage/garage.prefab.json','w'),indent=1)
