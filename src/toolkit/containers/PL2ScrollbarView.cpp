/*
 * Implements a scroll bar as four tagged hot spots that ArrangeSpots places from the bar's size,
 * its Orientation and the Minimum, Maximum, PageStep and Value model; the setters, the resize
 * events and the interaction all end in that layout. Presses, drags and releases from the button
 * base arrive as MouseDown, MouseDrag and Action. These change mValue either through the clamping
 * Value setter or through StepTo, then lay the spots out again, announce, and may queue a redraw.
 * MouseDown primes the repeat timer that RepeatDue halves at each repeated step. It also stores
 * mThumbDownOffset, which later drags read as a pixel offset into the thumb or as a paging
 * direction. Archiving runs through one static field table that both encoding and decoding use.
 */
#include "toolkit/containers/PL2ScrollbarView.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Clock.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2TagRect.h"
#include "toolkit/messaging/Plinth2Utilities.h"

namespace toolkit {

namespace {

using platform::ValueConversion;

// Each arrow's extent along the bar, and also the square size every spot gets when it is first
// made.
constexpr int64_t kArrowLength = 16;
// The thumb never gets shorter than this, except that it is capped by the track's length: a
// 10-pixel track gives a 10-pixel thumb.
constexpr int64_t kMinimumThumbLength = 16;
// The delay before the first repeated step of a held arrow or track; RepeatDue halves it each
// time, so the delays run 400,000, 200,000, 100,000 and so on.
constexpr double kFirstRepeatMicroseconds = 400'000.0;
// The floor for that halving, so the delay never reaches zero.
constexpr double kShortestRepeatMicroseconds = 1.0;

// The tags that tell the spots apart; TagOf compares them as text.
constexpr const char* kTrack = "track";
constexpr const char* kDecrement = "decrement";
constexpr const char* kIncrement = "increment";
constexpr const char* kThumb = "thumb";

// A spot's tag as text; "" for nil, a plain rectangle or a tag that is no text.
std::string TagOf(const std::shared_ptr<PL2Rect>& spot) {
    const auto tagged = std::dynamic_pointer_cast<PL2TagRect>(spot);
    return tagged && tagged->tag.Holds<std::string>() ? tagged->tag.StringValue() : std::string();
}

double D(int64_t value) {
    return static_cast<double>(value);
}

// b - a without the wrap of a 64-bit difference: the widest range, Minimum at the lowest Integer
// and Maximum at the highest, is 2^64 - 1 long, not -1.
double Span(int64_t a, int64_t b) {
    return D(b) - D(a);
}

// Gives spot that place and size; its tag stays.
void Place(PL2Rect& spot, int64_t left, int64_t top, int64_t width, int64_t height) {
    spot.left = left;
    spot.top = top;
    spot.width = width;
    spot.height = height;
}

}  // namespace

std::shared_ptr<platform::Object> PL2ScrollbarView::createInstance() {
    return Make<PL2ScrollbarView>();
}

// The model.

void PL2ScrollbarView::LineStep(bool arrange, int64_t value) {
    mLineStep = value;
    if (arrange) {
        ArrangeSpots();
    }
}

void PL2ScrollbarView::Maximum(bool arrange, int64_t value) {
    mMaximum = value;
    if (arrange) {
        ArrangeSpots();
    }
}

void PL2ScrollbarView::Minimum(bool arrange, int64_t value) {
    mMinimum = value;
    if (arrange) {
        ArrangeSpots();
    }
}

void PL2ScrollbarView::PageStep(bool arrange, int64_t value) {
    mPageStep = value;
    if (arrange) {
        ArrangeSpots();
    }
}

// With Minimum 10 and Maximum 5, a value of 7 becomes min(7, 5) = 5 and then max(5, 10) = 10.
void PL2ScrollbarView::Value(bool arrange, int64_t value) {
    // The upper bound first: with Minimum above Maximum every value becomes Minimum.
    mValue = std::max(std::min(value, mMaximum), mMinimum);
    if (arrange) {
        ArrangeSpots();
    }
}

// Only spots that are PL2TagRect are passed to the theme, in HotSpot order; plain rectangles are
// dropped.
std::vector<std::shared_ptr<PL2TagRect>> PL2ScrollbarView::hotSpots() const {
    std::vector<std::shared_ptr<PL2TagRect>> spots;
    for (const auto& spot : HotSpot) {
        if (auto tagged = std::dynamic_pointer_cast<PL2TagRect>(spot)) {
            spots.push_back(std::move(tagged));
        }
    }
    return spots;
}

// Sets the model to 0 of 0..100 and appends the four spots. The appending order is the order in
// which ArrangeSpots visits them and the theme receives them.
void PL2ScrollbarView::Event_Created() {
    mValue = 0;
    mMaximum = 100;
    for (const char* tag : {kTrack, kDecrement, kIncrement, kThumb}) {
        auto spot = std::make_shared<PL2TagRect>(kArrowLength, kArrowLength);
        spot->tag = tag;
        HotSpot.push_back(std::move(spot));
    }
    ArrangeSpots();
}

void PL2ScrollbarView::Open() {
    ArrangeSpots();
}

void PL2ScrollbarView::Event_Resized(const std::shared_ptr<PL2Rect>& /*oldFrame*/) {
    ArrangeSpots();
}

void PL2ScrollbarView::Event_Resizing(const std::shared_ptr<PL2Rect>& /*oldFrame*/) {
    ArrangeSpots();
}

// Each spot's tag picks where it goes. The arrows and the track depend only on the bar's size. The
// thumb also depends on the track as placed earlier in this same pass.
void PL2ScrollbarView::ArrangeSpots() {
    // Any other orientation leaves every spot where it was.
    if (Orientation != 0 && Orientation != 1) {
        return;
    }
    const bool horizontal = Orientation == 1;
    const int64_t w = width();
    const int64_t h = height();
    // The track is made before the thumb, so the loop reaches it first and has already resized it
    // when the thumb reads its length. If that order changed, the thumb would be sized from the
    // previous layout.
    const auto track = FindHotSpotWithTag(kTrack);
    // Where the increment arrow starts, and the track's length between the arrows.
    const int64_t end = PL2Arithmetic::SaturatedSubtract(horizontal ? w : h, kArrowLength);
    const int64_t between = PL2Arithmetic::SaturatedSubtract(end, kArrowLength);
    for (const auto& spot : HotSpot) {
        const std::string tag = TagOf(spot);
        if (tag == kDecrement) {
            horizontal ? Place(*spot, 0, 0, kArrowLength, h) : Place(*spot, 0, 0, w, kArrowLength);
        } else if (tag == kIncrement) {
            horizontal ? Place(*spot, end, 0, kArrowLength, h)
                       : Place(*spot, 0, end, w, kArrowLength);
        } else if (tag == kTrack) {
            horizontal ? Place(*spot, kArrowLength, 0, between, h)
                       : Place(*spot, 0, kArrowLength, w, between);
        } else if (tag == kThumb && track) {
            // Worked case: track 68 long starting at 16, range 0..100, PageStep 20, Value 50. Then
            // shown = 120, proportional = 68 × 20 / 120 ≈ 11.3, raised to 16, so travel = 52 and
            // the start is 52 / 100 × 50 + 16 = 42.
            const int64_t trackLength = horizontal ? track->width : track->height;
            const int64_t trackStart = horizontal ? track->left : track->top;
            const double range = Span(mMinimum, mMaximum);
            // Shown is the page plus the range; it is zero only when PageStep is the negated
            // range, for example 0 over an empty range.
            const double shown = D(mPageStep) + range;
            // Nothing to scroll through: the thumb fills its track.
            const double proportional =
                shown == 0 ? D(trackLength) : D(trackLength) * (D(mPageStep) / shown);
            const int64_t length = ValueConversion::DoubleToInteger(
                std::min(D(trackLength), std::max(D(kMinimumThumbLength), proportional)));
            const double travel = Span(length, trackLength);
            const int64_t start =
                range == 0 ? trackStart
                           : ValueConversion::DoubleToInteger(
                                 travel / range * Span(mMinimum, mValue) + D(trackStart));
            horizontal ? Place(*spot, start, 0, length, h) : Place(*spot, 0, start, w, length);
        }
    }
}

// Interaction.

void PL2ScrollbarView::Announce() {
    // Sends the current Value even when nothing changed; the callers decide when to announce.
    EventHandlerTable->triggerEventHandler(
        PL2EventCode::Action, Self(),
        Plinth2Utilities::PL2DictionaryMake({PL2EventDataKey::Value, mValue}));
}

// The step is due only when strictly more than the current delay has passed since the press or the
// last due step. With a press at 0, a drag at 300,000 is not due. A drag at 450,000 is due, and
// the next one is due after 650,000.
bool PL2ScrollbarView::RepeatDue() {
    const double now = D(platform::Clock::Current().Microseconds());
    if (now - mLastMicroseconds <= mCurrentMouseDownRepeatMicroseconds) {
        return false;
    }
    mLastMicroseconds = now;
    mCurrentMouseDownRepeatMicroseconds =
        std::max(mCurrentMouseDownRepeatMicroseconds / 2.0, kShortestRepeatMicroseconds);
    return true;
}

// Both step helpers saturate at the Integer limits before StepTo clamps. Neither lays out or
// announces.
void PL2ScrollbarView::StepDown(int64_t step) {
    StepTo(PL2Arithmetic::SaturatedSubtract(mValue, step));
}

void PL2ScrollbarView::StepUp(int64_t step) {
    StepTo(PL2Arithmetic::SaturatedAdd(mValue, step));
}

void PL2ScrollbarView::StepTo(int64_t value) {
    // Both ends, as the setter clamps: a negative step would otherwise leave the range on the
    // side it was not checked against.
    mValue = std::max(std::min(value, mMaximum), mMinimum);
}

// Compares the pointer with the thumb as the last layout placed it. A pointer on the thumb, or
// exactly at its far edge, pages nowhere. The thumb is not moved here; the callers lay out
// afterwards.
int64_t PL2ScrollbarView::PageTowards(int64_t pointer, bool down, bool up) {
    const auto thumb = FindHotSpotWithTag(kThumb);
    if (!thumb) {
        return 0;
    }
    // Any orientation other than 1 reads as vertical; the callers only page along the axis of a
    // bar whose orientation is 0 or 1.
    const bool horizontal = Orientation == 1;
    const int64_t start = horizontal ? thumb->left : thumb->top;
    const int64_t end = horizontal ? thumb->right() : thumb->bottom();
    if (pointer < start) {
        if (!down) {
            return 0;
        }
        StepDown(mPageStep);
        return -1;
    }
    if (end < pointer && up) {
        StepUp(mPageStep);
        return 1;
    }
    return 0;
}

// Maps a thumb start back to a Value. The Value setter then lays the spots out, so the thumb snaps
// to where that whole value puts it.
void PL2ScrollbarView::FollowThumb(int64_t start) {
    const auto thumb = FindHotSpotWithTag(kThumb);
    const auto track = FindHotSpotWithTag(kTrack);
    if (!thumb || !track) {
        return;
    }
    const bool horizontal = Orientation == 1;
    (horizontal ? thumb->left : thumb->top) = start;
    const double travel =
        horizontal ? Span(thumb->width, track->width) : Span(thumb->height, track->height);
    const double range = Span(mMinimum, mMaximum);
    int64_t value = mMinimum;
    // Without a range or room to move, every place of the thumb means Minimum.
    if (travel != 0 && range != 0) {
        // Worked case: track at 16 with width 68, thumb 16 long and range 0..100. That gives 0.52
        // pixels per unit, so start 42 is 26 pixels in and means Value 50.
        const double pixelsPerUnit = travel / range;
        const double moved = Span(horizontal ? track->left : track->top, start);
        // The value is rounded to the nearest unit. A start past either end is clamped afterwards
        // by the setter.
        value = ValueConversion::DoubleToInteger(std::round(moved / pixelsPerUnit + D(mMinimum)));
    }
    Value(true, value);
}

// Every press resets the repeat delay and its clock reading, whichever spot is hit.
bool PL2ScrollbarView::MouseDown(int64_t x, int64_t y, const std::shared_ptr<PL2Rect>& spot) {
    mCurrentMouseDownRepeatMicroseconds = kFirstRepeatMicroseconds;
    mLastMicroseconds = D(platform::Clock::Current().Microseconds());
    const std::string tag = TagOf(spot);
    const bool alongAxis = Orientation == 0 || Orientation == 1;
    const int64_t pointer = Orientation == 1 ? x : y;
    if (tag == kThumb) {
        if (alongAxis) {
            // The grab point inside the thumb is kept: a press at 50 on a thumb at 42 stores 8, so
            // a drag to 60 places the thumb at 52.
            mThumbDownOffset = PL2Arithmetic::SaturatedSubtract(
                pointer, Orientation == 1 ? spot->left : spot->top);
        }
        return true;
    }
    if (tag == kTrack) {
        if (alongAxis) {
            // Pages at once. The way it paged (-1 or 1) is stored, so held drags page only in that
            // direction.
            if (const int64_t direction = PageTowards(pointer, true, true)) {
                mThumbDownOffset = direction;
            }
        }
        // The press is laid out and announced even when the page changed nothing.
        ArrangeSpots();
        Announce();
        if (SelfRefresh) {
            setNeedsDisplay();
        }
    }
    return false;
}

// Thumb drags act every time. Arrow and track drags act only when the repeat delay has run out. A
// redraw and an announcement follow only if Value moved.
void PL2ScrollbarView::MouseDrag(int64_t x, int64_t y, const std::shared_ptr<PL2Rect>& spot) {
    const std::string tag = TagOf(spot);
    if (tag != kThumb && !RepeatDue()) {
        return;
    }
    const int64_t old = mValue;
    const bool alongAxis = Orientation == 0 || Orientation == 1;
    const int64_t pointer = Orientation == 1 ? x : y;
    if (tag == kDecrement) {
        Value(true, PL2Arithmetic::SaturatedSubtract(mValue, mLineStep));
    } else if (tag == kIncrement) {
        Value(true, PL2Arithmetic::SaturatedAdd(mValue, mLineStep));
    } else if (tag == kThumb) {
        if (alongAxis) {
            FollowThumb(PL2Arithmetic::SaturatedSubtract(pointer, mThumbDownOffset));
        }
    } else if (tag == kTrack) {
        if (alongAxis) {
            // The stored direction allows only its own side: -1 pages toward Minimum, 1 toward
            // Maximum, and any other value neither.
            PageTowards(pointer, mThumbDownOffset == -1, mThumbDownOffset == 1);
        }
        ArrangeSpots();
    }
    if (mValue != old) {
        if (SelfRefresh) {
            setNeedsDisplay();
        }
        Announce();
    }
}

// A release on an arrow steps by LineStep; a release on any other spot does nothing.
void PL2ScrollbarView::Action(const std::shared_ptr<PL2Rect>& spot, int64_t /*x*/, int64_t /*y*/) {
    const std::string tag = TagOf(spot);
    if (tag == kDecrement) {
        StepDown(mLineStep);
    } else if (tag == kIncrement) {
        StepUp(mLineStep);
    } else {
        return;
    }
    // Announced at the limit too: the click happened.
    ArrangeSpots();
    Announce();
    if (SelfRefresh) {
        setNeedsDisplay();
    }
}

bool PL2ScrollbarView::ShouldDeliverMouseDrag(const std::shared_ptr<PL2Rect>& spot) {
    return TagOf(spot) == kThumb;
}

// Orientation 1 takes the horizontal delta and 0 the vertical one, each times LineStep; for
// example deltaY 3 with LineStep 2 adds 6. It always answers true, so the wheel is used up even at
// a limit. The redraw here ignores SelfRefresh.
bool PL2ScrollbarView::Event_MouseWheel(int64_t /*x*/, int64_t /*y*/, int64_t deltaX,
                                        int64_t deltaY) {
    int64_t delta = 0;
    if (Orientation == 1) {
        delta = PL2Arithmetic::SaturatedMultiply(deltaX, mLineStep);
    } else if (Orientation == 0) {
        delta = PL2Arithmetic::SaturatedMultiply(deltaY, mLineStep);
    }
    const int64_t old = mValue;
    Value(true, PL2Arithmetic::SaturatedAdd(mValue, delta));
    if (mValue != old) {
        Announce();
        setNeedsDisplay();
    }
    return true;
}

bool PL2ScrollbarView::PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
    return Plinth2Theme::PL2Theme_DrawPart(g, "scroll_bar", 0, {Self()});
}

// Archiving.

const PL2ArchiveFields<PL2ScrollbarView>& PL2ScrollbarView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ScrollbarView>;
    // Built once, on first use, and shared by every bar.
    static const Fields fields{
        Fields::BaseFields<PL2ButtonView>(),
        Fields::Integer("mlinestep", &PL2ScrollbarView::mLineStep),
        Fields::Integer("mmaximum", &PL2ScrollbarView::mMaximum),
        Fields::Integer("mminimum", &PL2ScrollbarView::mMinimum),
        Fields::Integer("mpagestep", &PL2ScrollbarView::mPageStep),
        Fields::Integer("mvalue", &PL2ScrollbarView::mValue),
        Fields::Integer("orientation", &PL2ScrollbarView::Orientation),
        Fields::Boolean("selfrefresh", &PL2ScrollbarView::SelfRefresh),
    };
    return fields;
}

void PL2ScrollbarView::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2ScrollbarView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
