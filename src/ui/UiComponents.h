// Registers the interface framework's components for templates and screen layouts:
//   {"type": "GUI_Scale"} {"type": "GUI_Scale_Middle"} {"type": "GUI_Scale_Same"} {"type": "GUI_Pos"}
//       (the resizers follow the element's GUITexture or GUIText in the component list)
//   {"type": "GUIQuadMesh", "texture": "GUI/Race/nitroFill", "pixelInset": [x, y, w, h],
//    "color": [r, g, b, a]}
//   {"type": "PlayGameUIPosition", "pitchUp": "path", "pitchDown": "path", "acc": "path",
//    "brake": "path", "raise": "path"}
//   {"type": "PauseButtonAnimation", "isLoop": false}     (after the element's Animation)
//   {"type": "EventAnimation"}
//   {"type": "AccountUnit", "sign": "path", "text": "path", "destribe": "path"}
//   {"type": "StarAdd", "star": "path", "starLight": "path", "starParticle": "path"}
// Paths name objects from the template root. Safe to call more than once.
#pragma once

void registerUiComponents();
