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
    // The room a window's frame takes around its content, beyond the menu bar.
    struct Margins {
        int Width = 0;
        int Height = 0;
    };

    // All zero where there is no screen.
    static Area Available();
    // The usable area of the screen on which a title bar at left, top of a window width wide
    // lies (HoldsTitleBar), else the main screen's.
    static Area AvailableAt(int left, int top, int width);
    // What the desktop's frame adds to a window: as measured on a window of ours that it
    // framed, or on one as it is made where the desktop frames it then; else a title bar's and
    // borders' worth, as window managers draw them once the window shows.
    static Margins FrameDecorations();
    // Whether a window whose frame's top left corner is at left, top and which is width wide
    // has its title bar on a screen's usable area, enough of it to be grabbed and dragged.
    static bool HoldsTitleBar(int left, int top, int width);
};

}  // namespace platform
