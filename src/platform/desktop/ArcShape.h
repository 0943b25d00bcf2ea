#pragma once

#include "platform/values/Color.h"

namespace platform {

// An elliptical arc that a graphics context draws centred on the position it is given. Angles
// are in radians, 0 pointing right, growing clockwise on screen. Opacities are percentages.
struct ArcShape {
    double Width = 0;
    double Height = 0;
    double StartAngle = 0;
    double ArcAngle = 0;
    Color FillColor;
    double FillOpacity = 100;
    Color BorderColor;
    double BorderOpacity = 100;
};

}  // namespace platform
