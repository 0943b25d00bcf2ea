/*
 * Implements press tracking for buttons. mDownFrame and mMouseWithin are the state shared by the
 * three mouse handlers: a press records the topmost spot under the point, and drags switch
 * mMouseWithin as the mouse leaves or re-enters that spot. A release hands off to ReleasePress,
 * which either announces through the handler table or raises the mouse events, and then ends the
 * press. controlState and subclass painting read the same two fields.
 */
#include "toolkit/containers/PL2ButtonView.h"

#include "toolkit/drawing/PL2Control.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2DecodedArray.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2TagRect.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2CoordinateKind.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2ButtonView::createInstance() {
    return Make<PL2ButtonView>();
}

int64_t PL2ButtonView::controlState() const {
    // A disabled button reports Disabled even while a press is under way.
    if (!Enabled) {
        return PL2Control::Disabled;
    }
    return mDownFrame && mMouseWithin ? PL2Control::Pressed : PL2Control::Normal;
}

std::shared_ptr<PL2Rect> PL2ButtonView::FindHotSpotAtPoint(
    const std::shared_ptr<PL2Point>& point) const {
    // The walk goes backwards, so the last-added of overlapping spots wins.
    for (auto spot = HotSpot.rbegin(); spot != HotSpot.rend(); ++spot) {
        if (*spot && (*spot)->containsPoint(point)) {
            return *spot;
        }
    }
    return nullptr;
}

std::shared_ptr<PL2Rect> PL2ButtonView::FindHotSpotWithTag(const platform::Variant& tag) const {
    for (const auto& spot : HotSpot) {
        // Plain rectangles give nil from the cast. This walk goes forward, so the first match
        // wins, unlike the point search.
        const auto tagged = std::dynamic_pointer_cast<PL2TagRect>(spot);
        if (tagged && platform::Variant::Compare(tagged->tag, tag) == 0) {
            return spot;
        }
    }
    return nullptr;
}

bool PL2ButtonView::Event_MouseDown(int64_t x, int64_t y) {
    // A new press replaces whatever an earlier one left.
    const auto spot = mDownFrame = FindHotSpotAtPoint(std::make_shared<PL2Point>(x, y));
    mMouseWithin = true;
    // An announcing button raises no MouseDown. The answer is just whether a spot was hit.
    if (AutoAnnounce) {
        if (AutoRefresh) {
            setNeedsDisplay();
        }
        return spot != nullptr;
    }
    // Without AutoAnnounce, MouseDown is raised even for a miss, with a nil spot.
    MouseDown(x, y, spot);
    if (!spot) {
        return false;
    }
    if (AutoRefresh) {
        setNeedsDisplay();
    }
    return true;
}

void PL2ButtonView::Event_MouseDrag(int64_t x, int64_t y) {
    const auto spot = mDownFrame;
    if (!spot) {
        if (!AutoAnnounce) {
            MouseDrag(x, y, nullptr);
        }
        return;
    }
    // For example, take a spot 20 wide. A drag to x = 30 sets mMouseWithin to false and redraws
    // the button unpressed, unless ShouldDeliverMouseDrag agrees. A drag back to x = 10 restores
    // it.
    if (spot->containsPoint(x, y) || ShouldDeliverMouseDrag(spot)) {
        if (!AutoAnnounce) {
            MouseDrag(x, y, spot);
        }
        // With AutoRefresh off, mMouseWithin is never changed here and stays as the press set it.
        if (AutoRefresh && !mMouseWithin) {
            mMouseWithin = true;
            setNeedsDisplay();
        }
    } else if (AutoRefresh && mMouseWithin) {
        mMouseWithin = false;
        setNeedsDisplay();
    }
}

void PL2ButtonView::Event_MouseUp(int64_t x, int64_t y) {
    const auto spot = mDownFrame;
    // With no pressed spot, inside is false, so the release raises MouseUp with nil.
    const bool inside = spot && spot->containsPoint(x, y);
    // What a release sets off may fail (a picker or a browser that cannot open, an owner's
    // handler); the press ends all the same, or the button would stay drawn pressed.
    try {
        ReleasePress(spot, inside, x, y);
    } catch (...) {
        // Only a standing press needs ending. The rethrow passes the failure on unchanged.
        if (spot) {
            EndPress();
        }
        throw;
    }
}

void PL2ButtonView::ReleasePress(const std::shared_ptr<PL2Rect>& spot, bool inside, int64_t x,
                                 int64_t y) {
    // The handler table answers first. Event_Action runs only when triggerEventHandler reports
    // that no binding took the click, and no MouseUp is raised.
    if (spot && AutoAnnounce) {
        if (inside) {
            const auto data = Plinth2Utilities::PL2DictionaryMake({PL2EventDataKey::Value, spot});
            if (!EventHandlerTable->triggerEventHandler(PL2EventCode::Action, Self(), data)) {
                Event_Action(spot, x, y);
            }
        }
        EndPress();
        return;
    }
    if (inside) {
        // Action comes before MouseUp, and both run while the press still stands, since EndPress
        // follows.
        Event_Action(spot, x, y);
        MouseUp(x, y, spot);
    } else {
        MouseUp(x, y, nullptr);
    }
    // Released outside its spot too: a press left standing would keep the button drawn pressed.
    if (spot) {
        EndPress();
    }
}

void PL2ButtonView::Event_Open() {
    Open();
    // Open runs first so that its handler can fill HotSpot. The whole local bounds are used only
    // when the list is still empty.
    if (HotSpot.empty()) {
        HotSpot.push_back(bounds(PL2CoordinateKind::Local));
    }
}

void PL2ButtonView::EndPress() {
    mDownFrame.reset();
    mMouseWithin = false;
    if (AutoRefresh) {
        setNeedsDisplay();
    }
}

const PL2ArchiveFields<PL2ButtonView>& PL2ButtonView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ButtonView>;
    static const Fields fields{
        Fields::BaseFields<PL2View>(),
        Fields::Boolean("autoannounce", &PL2ButtonView::AutoAnnounce),
        Fields::Boolean("autorefresh", &PL2ButtonView::AutoRefresh),
        Fields::ObjectArray(
            "hotspot", false, [](const PL2ButtonView& button) { return button.HotSpot; },
            [](PL2ButtonView& button, const platform::Variant& read) {
                button.HotSpot = PL2DecodedArray::Of<PL2Rect>(read, "a button's hot spots");
            }),
    };
    return fields;
}

void PL2ButtonView::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2ButtonView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
