// Registers the interface elements for templates (types "GUITexture" and "GUIText") and their
// animated properties:
//   { "type": "GUITexture", "texture": "GUI/Main/start", "color": [r,g,b,a],
//     "pixelInset": [x, y, width, height], "border": [left, right, top, bottom] }
//   { "type": "GUIText", "text": "Level : 1", "font": "DejaVu Sans", "fontSize": 24,
//     "fontStyle": "Normal|Bold|Italic|BoldAndItalic", "anchor": "UpperLeft|UpperCenter|...|LowerRight",
//     "alignment": "Left|Center|Right", "lineSpacing": 1, "tabSize": 4, "color": [r,g,b,a],
//     "pixelOffset": [x, y] }
// Every field is optional. Templates give objects a scale of 1 unless told, and a picture's
// scale adds that fraction of the screen to its size: give picture objects "scale": [0, 0, 0]
// unless they are meant to stretch with the screen.
// Clips can drive GUITexture "pixelInset.{x,y,width,height}" and "color.{r,g,b,a}", and GUIText
// "color.{r,g,b,a}", "pixelOffset.{x,y}" and "fontSize". Called once before templates load.
#pragma once

namespace eng {

void registerGuiComponents();

}  // namespace eng
