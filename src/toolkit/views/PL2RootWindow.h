#pragma once

#include <memory>

#include "platform/desktop/Window.h"

namespace toolkit {

class PL2RootSurface;

// A desktop window whose whole content is one root surface of toolkit views, on a canvas that
// follows the window's size. It exposes the root to the application's searches and passes its
// own events (open, close and the question before it, activation, moves, size changes, minimise,
// maximise, restore, menu updates) to the root. A window class derives from it, gives its size in
// Layout and attaches its views in AttachViews; a class that overrides one of the events calls
// this class's.
class PL2RootWindow : public platform::Window {
public:
    const std::shared_ptr<PL2RootSurface>& root() const { return mRoot; }

protected:
    // Attaches the window's views to root, once the root has the window's size.
    virtual void AttachViews(PL2RootSurface& root) = 0;

    // Makes the canvas and the root, then AttachViews.
    void CreateControls() override;

    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_Deactivate() override;
    void Event_Moved() override;
    void Event_Resizing() override;
    void Event_Resized() override;
    void Event_Minimize() override;
    void Event_Maximize() override;
    void Event_Restore() override;
    void Event_EnableMenuItems() override;

private:
    std::shared_ptr<PL2RootSurface> mRoot;
};

}  // namespace toolkit
