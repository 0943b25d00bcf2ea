#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/values/Variant.h"
#include "toolkit/views/PL2View.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2Point;
class PL2Rect;

// The base of every clickable toolkit control: a view divided into hot spots, rectangles in its
// own coordinates, each a plain PL2Rect or a PL2TagRect carrying a tag. A press on a spot takes
// the gesture and makes that spot the pressed one (DownFrame); the drags keep MouseWithin current
// (redrawing as it changes while AutoRefresh is set); a release inside the pressed spot acts and
// every release ends the press.
//
// To act, a button with AutoAnnounce triggers 'actn' on its event handler table, the data
// {'valu': the pressed spot}, and raises Action only when no binding took it; such a button raises
// none of its mouse events for a gesture that pressed a spot. Without AutoAnnounce it raises
// MouseDown, MouseDrag and MouseUp with the pressed spot (nil where there is none) and Action
// before MouseUp. The button draws nothing itself: subclasses paint in PaintRect from DownFrame,
// MouseWithin and controlState, and fill HotSpot themselves (at Created, on resize or in a layout
// of their own); a button still without spots when it opens takes its whole bounds as one spot.
//
// The spot forms of the mouse events overload the view's; a subclass that overrides one of them
// adds `using PL2ButtonView::MouseDown;` (and so on) so that the view's form stays visible.
class PL2ButtonView : public PL2View {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // Announce a click through the event handler table instead of the mouse events.
    bool AutoAnnounce = false;
    // Keep MouseWithin current during drags and redraw when a press starts, when MouseWithin
    // changes and when a press ends.
    bool AutoRefresh = true;
    // The spots, the later winning where they overlap; subclasses change the list directly. Never
    // holds nil.
    std::vector<std::shared_ptr<PL2Rect>> HotSpot;

    // The spot of the press under way, the list entry itself; nil between presses.
    const std::shared_ptr<PL2Rect>& DownFrame() const { return mDownFrame; }
    // Whether the mouse counts as within the pressed spot.
    bool MouseWithin() const { return mMouseWithin; }
    // PL2Control::Disabled while not enabled, else Pressed while a spot is pressed with the mouse
    // within it, else Normal. A state button answers On at its maximum.
    virtual int64_t controlState() const;

    // The last spot that holds point (both edges inside, an empty spot holds nothing), or nil.
    virtual std::shared_ptr<PL2Rect> FindHotSpotAtPoint(
        const std::shared_ptr<PL2Point>& point) const;
    // The first tagged spot whose tag compares equal to tag (text exactly, numbers by value), or
    // nil; plain rectangles are passed over.
    virtual std::shared_ptr<PL2Rect> FindHotSpotWithTag(const platform::Variant& tag) const;

    // The view's keys, then "autoannounce", "autorefresh" and "hotspot" (the spots, owned). A
    // "hotspot" element that is no rectangle raises TypeMismatchException and keeps the spots.
    // The press is not archived.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2ButtonView"; }

protected:
    bool Event_MouseDown(int64_t x, int64_t y) override;
    void Event_MouseDrag(int64_t x, int64_t y) override;
    void Event_MouseUp(int64_t x, int64_t y) override;
    // Raises Open, then gives a button without spots its local bounds as one.
    void Event_Open() override;

    // The handler of a release inside the pressed spot that no 'actn' binding took; raises
    // Action. A subclass that takes the click and offers an Action of its own overrides this.
    virtual void Event_Action(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y) {
        Action(spot, x, y);
    }

    // The button's events. spot is the pressed spot, nil where no spot is pressed.
    // A release inside the pressed spot that no 'actn' binding took.
    virtual void Action(const std::shared_ptr<PL2Rect>& /*spot*/, int64_t /*x*/, int64_t /*y*/) {}
    using PL2View::MouseDown;
    using PL2View::MouseDrag;
    using PL2View::MouseUp;
    // Every press, while AutoAnnounce is off; the answer is not used.
    virtual bool MouseDown(int64_t /*x*/, int64_t /*y*/, const std::shared_ptr<PL2Rect>& /*spot*/) {
        return false;
    }
    // A drag without a pressed spot, or one that counts as within it, while AutoAnnounce is off.
    virtual void MouseDrag(int64_t /*x*/, int64_t /*y*/, const std::shared_ptr<PL2Rect>& /*spot*/) {
    }
    // A release while AutoAnnounce is off, and any release without a pressed spot.
    virtual void MouseUp(int64_t /*x*/, int64_t /*y*/, const std::shared_ptr<PL2Rect>& /*spot*/) {}
    // Whether a drag outside the pressed spot still counts as within it.
    virtual bool ShouldDeliverMouseDrag(const std::shared_ptr<PL2Rect>& /*spot*/) { return false; }

    // For a subclass that presses itself without the mouse (a push from code, a menu held open):
    // the pressed spot and whether the mouse counts as within it. No redraw is queued.
    void DownFrame(std::shared_ptr<PL2Rect> spot) { mDownFrame = std::move(spot); }
    void MouseWithin(bool within) { mMouseWithin = within; }

private:
    // The release of a press on spot (nil when the press found none): the announcement and
    // MouseUp, then the end of the press.
    void ReleasePress(const std::shared_ptr<PL2Rect>& spot, bool inside, int64_t x, int64_t y);
    // No spot is pressed any more; redrawn while AutoRefresh is set.
    void EndPress();

    std::shared_ptr<PL2Rect> mDownFrame;
    bool mMouseWithin = false;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2ButtonView>& ArchiveFields();
};

}  // namespace toolkit
