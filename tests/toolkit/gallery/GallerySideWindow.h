#pragma once

#include <functional>
#include <string>
#include <utility>

#include "toolkit/views/PL2RootWindow.h"

// A real window beside the gallery's main one, of a size of its own, whose views attach lays out.
class GallerySideWindow : public toolkit::PL2RootWindow {
public:
    using Attach = std::function<void(toolkit::PL2RootSurface&)>;

    GallerySideWindow(std::string title, int width, int height, Attach attach)
        : mTitle(std::move(title)), mWidth(width), mHeight(height), mAttach(std::move(attach)) {}

protected:
    void Layout() override;
    void AttachViews(toolkit::PL2RootSurface& root) override { mAttach(root); }

private:
    std::string mTitle;
    int mWidth;
    int mHeight;
    Attach mAttach;
};
