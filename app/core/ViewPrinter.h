#pragma once
// `print view`: what is on screen for the present window, as one line of JSON. Window pixels, origin
// top-left:
//   {"width":W,"height":H,
//    "systems":[{"box":[x0,y0,x1,y1],"ball":D}],            each active ball system
//    "labels":[{"name":N,"box":[x0,y0,x1,y1],"px":S,"contrast":C,"button":[x0,y0,x1,y1]}],
//                                                              each drawn UI text
//    "controls":[{"name":N,"box":[x0,y0,x1,y1]}]}              each control a tap can click
// A system's box holds every shape it draws now, each ball's whole orbit about its hub, every ring
// it can still show (hidden ones too, so the next ring has room) and their reactions' swing; D is the
// smallest ball diameter on screen (0 without balls). A label's box is what its lines cover as they
// are drawn (wrapped and shrunk to fit, see TextFit), S the text height in pixels it is drawn at, C
// its contrast ratio against the plates and sky drawn behind its centre, and "button" the box of
// the button it sits on, for a label inside one.
// Measured from the scene's own shapes, independently of how the camera frames them.
#include <string>

namespace orbit {
class Scene;
}

class ViewPrinter {
public:
    static std::string View(orbit::Scene& scene);
};
