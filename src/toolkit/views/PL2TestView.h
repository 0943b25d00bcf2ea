#pragma once

#include <memory>
#include <string>

#include "toolkit/views/PL2View.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2Point;

// A small view that shows the events of a view at work: a frame red while it has the focus and
// grey otherwise, a movable dot (the freckle) that drags and the wheel move, the last key typed,
// a random background while the pointer is over it and white after, a contextual menu with
// "Something", and a thick red frame while a drag it accepted is over it. A click takes the
// focus; a Ctrl-click toggles whether it accepts the focus; a double click says so in a message;
// the wheel with Alt changes its opacity; the message "test" 100 gives it a random background.
class PL2TestView : public PL2View {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // The freckle's centre in the view's coordinates: (3, 3) when made, the centre when opened.
    const std::shared_ptr<PL2Point>& freckle() const { return mFreckle; }
    // The last key other than Tab the view took; empty at first.
    const std::string& lastKeyPress() const { return mLastKeyPress; }

    // The base's keys, then "mfreckle" (owned) and "mlastkeypress".
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2TestView"; }

protected:
    bool Event_ConstructContextualMenu(platform::MenuItem& base, int64_t x, int64_t y) override;
    bool Event_ContextualMenuAction(platform::MenuItem& item) override;
    void Event_Created() override;
    bool Event_DragEnter(const std::shared_ptr<PL2DragObject>& object, int64_t action) override;
    bool Event_DragOver(int64_t x, int64_t y, const std::shared_ptr<PL2DragObject>& object,
                        int64_t action) override;
    void Event_DropObject(const std::shared_ptr<PL2DragObject>& object, int64_t action) override;
    void Event_GotFocus() override { setNeedsDisplay(); }
    void Event_HandleMessage(const std::shared_ptr<PL2Object>& sender,
                             const std::shared_ptr<PL2Message>& message) override;
    bool Event_KeyDown(const std::string& key) override;
    void Event_LostFocus() override { setNeedsDisplay(); }
    bool Event_MouseDown(int64_t x, int64_t y) override;
    void Event_MouseDrag(int64_t x, int64_t y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_MouseUp(int64_t x, int64_t y) override;
    bool Event_MouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) override;
    void Event_Open() override;
    void Event_Paint(PL2Graphics& /*g*/) override {}
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;

private:
    // An opaque background of three random channels, then a redraw.
    void RandomBackground();
    // Moves the freckle, announcing the change to its observers before and after.
    template <typename Move>
    void MoveFreckle(Move move);

    std::shared_ptr<PL2Point> mFreckle;
    std::string mLastKeyPress;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2TestView>& ArchiveFields();
};

}  // namespace toolkit
