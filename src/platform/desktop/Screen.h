#pragma once

namespace platform {

// The main screen as windows may take it: without the desktop's own panels and docks. Programs
// that place several windows keep their frames, title bars included, inside it.
class Screen {
public:
    struct Area {
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Height = 0;
    };
    // All zero where there is no screen.
    static Area Available();
    // Whether a window whose frame's top left corner is at left, top and which is width wide
    // has its title bar on a screen's usable area, enough of it to be grabbed and dragged.
    static bool HoldsTitleBar(int left, int top, int width);
};

}  // namespace platform
