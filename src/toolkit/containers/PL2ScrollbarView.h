#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/containers/PL2ButtonView.h"
#include "toolkit/drawing/PL2ScrollbarPart.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2TagRect;

// The toolkit's scroll bar: a button whose four tagged spots are the arrow at the start
// ("decrement", toward Minimum), the one at the end ("increment", toward Maximum), the track
// between them and the thumb on the track, listed "track", "decrement", "increment", "thumb" so
// that the thumb and the arrows win where they meet the track. Orientation 0 is vertical, 1
// horizontal; any other leaves the spots where they are and makes the thumb, the track's paging
// and the wheel do nothing.
//
// A click on an arrow moves one LineStep at the release; held, the arrow steps again with the
// first drag more than 400,000 microseconds after the press and then after half the delay
// before each time (never under 1 microsecond), so the host's repeated drags pace it. A press on
// the track pages one PageStep toward the pointer at once and, held, again while the pointer is
// still beyond the thumb on that side. The thumb follows the pointer, and Value the thumb, in
// whole steps. The wheel moves LineStep a turn. Each change is announced through the event
// handler table: 'actn' with the bar as sender and {'valu': Value}; a press on the track and a
// release on an arrow announce even when Value stayed.
//
// The range is not validated: Minimum may exceed Maximum and the steps may be 0 or negative;
// the Value setter clamps (to Maximum, then to Minimum), and so does every step of the
// interaction, which saturates rather than wraps. An empty range or a thumb as long
// as its track leaves the thumb at the track's start, and a drag of it gives Minimum.
class PL2ScrollbarView : public PL2ButtonView, public PL2ScrollbarPart {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // 0 vertical, 1 horizontal; takes effect at the next layout.
    int64_t Orientation = 0;
    // The bar queues its own redraw after a press or release changed what it shows.
    bool SelfRefresh = true;

    // The accessors. Each setter stores the value (Value clamped) and, with arrange, lays the
    // spots out again; none requests a redraw or announces.
    int64_t LineStep() const { return mLineStep; }
    void LineStep(bool arrange, int64_t value);
    int64_t Maximum() const { return mMaximum; }
    void Maximum(bool arrange, int64_t value);
    int64_t Minimum() const { return mMinimum; }
    void Minimum(bool arrange, int64_t value);
    int64_t PageStep() const { return mPageStep; }
    void PageStep(bool arrange, int64_t value);
    int64_t Value() const { return mValue; }
    void Value(bool arrange, int64_t value);

    // What the theme draws.
    int64_t orientation() const override { return Orientation; }
    std::vector<std::shared_ptr<PL2TagRect>> hotSpots() const override;

    // The button's keys, then "mlinestep", "mmaximum", "mminimum", "mpagestep", "mvalue",
    // "orientation" and "selfrefresh"; read back as stored, without clamping or layout.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2ScrollbarView"; }

protected:
    // Makes the four spots and lays them out.
    void Event_Created() override;
    bool Event_MouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) override;
    void Event_Resized(const std::shared_ptr<PL2Rect>& oldFrame) override;
    void Event_Resizing(const std::shared_ptr<PL2Rect>& oldFrame) override;

    void Action(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y) override;
    using PL2ButtonView::MouseDown;
    using PL2ButtonView::MouseDrag;
    // True for a press on the thumb.
    bool MouseDown(int64_t x, int64_t y, const std::shared_ptr<PL2Rect>& spot) override;
    void MouseDrag(int64_t x, int64_t y, const std::shared_ptr<PL2Rect>& spot) override;
    void Open() override;
    // Has the current theme draw "scroll_bar" from the spots.
    bool PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // The thumb keeps its drags wherever the pointer goes.
    bool ShouldDeliverMouseDrag(const std::shared_ptr<PL2Rect>& spot) override;

private:
    // The spots by tag at the bar's size, orientation and value.
    void ArrangeSpots();
    // Triggers 'actn' with {'valu': Value}.
    void Announce();
    // Whether the microseconds before the next repeated step have run out; each time they have,
    // the delay halves and the clock reading is kept.
    bool RepeatDue();
    // Value stored without the setter, one step toward Minimum or toward Maximum, kept in the
    // range as the setter keeps it.
    void StepDown(int64_t step);
    void StepUp(int64_t step);
    void StepTo(int64_t value);
    // One page toward the pointer when it lies before the thumb (and down allows it) or after it
    // (and up allows it), stored without the setter. Answers -1 or 1 for the way it paged, 0 for
    // none.
    int64_t PageTowards(int64_t pointer, bool down, bool up);
    // The thumb's start put at start, and the Value that places it there.
    void FollowThumb(int64_t start);

    double mCurrentMouseDownRepeatMicroseconds = 0;
    double mLastMicroseconds = 0;
    int64_t mLineStep = 1;
    int64_t mMaximum = 100;
    int64_t mMinimum = 0;
    int64_t mPageStep = 20;
    int64_t mThumbDownOffset = 0;
    int64_t mValue = 0;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2ScrollbarView>& ArchiveFields();
};

}  // namespace toolkit
