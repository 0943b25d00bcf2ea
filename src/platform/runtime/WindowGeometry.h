#pragma once

namespace platform {

// What a stored window location needs of a window: its place and size on the screen and the
// smallest size it accepts. The desktop window implements it; tests use a plain record.
class WindowGeometry {
public:
    virtual ~WindowGeometry() = default;

    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int MinWidth() const = 0;
    virtual int MinHeight() const = 0;

    virtual void SetLeft(int left) = 0;
    virtual void SetTop(int top) = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
};

}  // namespace platform
