/*
 * Tests PL2Rect, a rectangle of 64-bit left, top, width and height: containment and intersection
 * in each argument form, union and growth, anchored resizing, the "left,top,width,height" text
 * form, edge and corner accessors, wrap-around near the integer limits, and archiving. Results are
 * mostly compared through description(), so "10,0,0,5" reads as left 10, top 0, width 0, height 5.
 * Most forms throw NilObjectException on a nil argument, and several cases show which argument is
 * read first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "support/DefaultClassRegistry.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/geometry/PL2Area.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2TagRect.h"

namespace {

using platform::FourCharCode;
using toolkit::PL2Area;
using toolkit::PL2Pinning;
using toolkit::PL2Point;
using toolkit::PL2Rect;

std::shared_ptr<PL2Rect> Rect(int64_t l, int64_t t, int64_t w, int64_t h) {
    return std::make_shared<PL2Rect>(l, t, w, h);
}
std::shared_ptr<PL2Point> Point(int64_t x, int64_t y) {
    return std::make_shared<PL2Point>(x, y);
}
std::shared_ptr<PL2Area> Area(int64_t w, int64_t h) {
    return std::make_shared<PL2Area>(w, h);
}

TEST(PL2Rect, ContainsPointCountsBothEdgesAndNothingWhenEmpty) {
    const auto rect = Rect(0, 0, 10, 20);
    struct Case {
        int64_t x;
        int64_t y;
        bool inside;
    };
    // The right edge 0+10 and the bottom edge 0+20 both count as inside, so 10,20 is contained
    // while 11 or 21 is not.
    for (const Case& c : {Case{0, 0, true}, Case{10, 20, true}, Case{5, 10, true},
                          Case{11, 5, false}, Case{5, 21, false}, Case{-1, 0, false}}) {
        EXPECT_EQ(rect->containsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(rect->containsPoint(Point(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }

    const auto flat = Rect(0, 0, 0, 10);
    // A zero width makes the rectangle hold no point. This is checked before the point is read, so
    // a nil point answers false instead of throwing, yet containsRect with itself still answers
    // true.
    EXPECT_FALSE(flat->containsPoint(0, 0)) << "not even its own corner";
    EXPECT_FALSE(flat->containsPoint(nullptr)) << "the point is not read";
    EXPECT_TRUE(flat->containsRect(flat)) << "but it contains itself";
    EXPECT_THROW(rect->containsPoint(nullptr), platform::NilObjectException);
}

TEST(PL2Rect, ContainsRectInEveryFormWithEdgesInside) {
    const auto rect = Rect(0, 0, 10, 10);
    EXPECT_TRUE(rect->containsRect(0, 0, 10, 10));
    // Edges are compared inclusively: an empty rectangle at 10,10 fits, while 1,1,10,1 reaches
    // right edge 11 and does not.
    EXPECT_TRUE(rect->containsRect(10, 10, 0, 0)) << "an empty candidate on the edge";
    EXPECT_FALSE(rect->containsRect(1, 1, 10, 1));
    EXPECT_TRUE(rect->containsRect(2, 3, Area(8, 7)));
    EXPECT_FALSE(rect->containsRect(2, 3, Area(9, 7)));
    EXPECT_TRUE(rect->containsRect(Point(2, 3), Area(8, 7)));
    EXPECT_TRUE(rect->containsRect(Rect(5, 5, 5, 5)));
    EXPECT_FALSE(rect->containsRect(Rect(-1, 5, 5, 5)));

    // The origin is tested before the size. Top -1 is already outside, so the nil area is never
    // read, while at 0,0 it is read and throws. A nil point is read first and throws.
    EXPECT_FALSE(rect->containsRect(0, -1, nullptr)) << "outside before the size is read";
    EXPECT_THROW(rect->containsRect(0, 0, nullptr), platform::NilObjectException);
    EXPECT_THROW(rect->containsRect(nullptr, Area(1, 1)), platform::NilObjectException);
    EXPECT_FALSE(rect->containsRect(Point(-1, 0), nullptr));
    EXPECT_THROW(rect->containsRect(std::shared_ptr<PL2Rect>()), platform::NilObjectException);
}

TEST(PL2Rect, TouchingRectanglesIntersectAndTheirIntersectionIsEmptyButNeverNil) {
    const auto rect = Rect(0, 0, 10, 10);
    // Edges are inclusive here too, so rectangles that only share an edge or a corner intersect,
    // while 11 leaves a gap of one.
    EXPECT_TRUE(rect->intersects(Rect(10, 0, 5, 5))) << "a shared edge";
    EXPECT_TRUE(rect->intersects(10, 10, 0, 0)) << "a shared corner";
    EXPECT_FALSE(rect->intersects(Rect(11, 0, 5, 5)));
    EXPECT_TRUE(rect->intersects(5, 5, Area(1, 1)));
    EXPECT_TRUE(rect->intersects(Point(-5, -5), 5, 5));
    EXPECT_FALSE(rect->intersects(Point(-5, -5), Area(4, 4)));

    // intersection takes the larger left and top and the smaller right and bottom. With 10,0,5,5
    // that is left 10 and right min(10,15), so width 0 and height min(10,5)-0 = 5. The result is
    // an empty rectangle, not nil.
    const auto touching = rect->intersection(Rect(10, 0, 5, 5));
    EXPECT_EQ(touching->description(), "10,0,0,5");
    EXPECT_TRUE(touching->empty());
    // Disjoint rectangles give negative sizes: left 20 and width min(10,25)-20 = -10.
    EXPECT_EQ(rect->intersection(Rect(20, 20, 5, 5))->description(), "20,20,-10,-10");
    EXPECT_EQ(rect->intersection(5, 5, 10, 10)->description(), "5,5,5,5");
    EXPECT_EQ(rect->intersection(5, 5, Area(10, 10))->description(), "5,5,5,5");
    // Point -2,3 with size 4 gives left max(0,-2) = 0, width min(10,2)-0 = 2 and height
    // min(10,7)-3 = 4.
    EXPECT_EQ(rect->intersection(Point(-2, 3), 4, 4)->description(), "0,3,2,4");
    EXPECT_EQ(rect->intersection(Point(-2, 3), Area(4, 4))->description(), "0,3,2,4");
    EXPECT_EQ(rect->description(), "0,0,10,10") << "the receiver is unchanged";

    for (const auto& call : std::vector<std::function<void()>>{
             [&] { rect->intersects(std::shared_ptr<PL2Rect>()); },
             [&] { rect->intersection(std::shared_ptr<PL2Rect>()); },
             [&] { rect->intersects(nullptr, 1, 1); },
             [&] { rect->intersection(1, 1, std::shared_ptr<PL2Area>()); },
         }) {
        EXPECT_THROW(call(), platform::NilObjectException);
    }
}

TEST(PL2Rect, AddRectCountsTheNearEdgeOnlyOfASideAtLeastOneLong) {
    struct Case {
        std::shared_ptr<PL2Rect> receiver;
        std::shared_ptr<PL2Rect> other;
        std::string added;
        std::string expanded;
    };
    for (const Case& c : {
             // Traced through these cases, addRect counts the receiver's left or top edge only
             // when its width or height is at least 1, but always counts its right and bottom
             // edges. In the first case the empty receiver adds no near edge; in the third its
             // right edge 0 stretches the width to 20. expand(rect) counts all edges of both, so
             // the first case becomes 0,0,15,15.
             Case{Rect(0, 0, 0, 0), Rect(10, 10, 5, 5), "10,10,5,5", "0,0,15,15"},
             Case{Rect(10, 10, 5, 5), Rect(0, 0, 0, 0), "0,0,15,15", "0,0,15,15"},
             Case{Rect(0, 0, 0, 0), Rect(-20, -20, 5, 5), "-20,-20,20,20", "-20,-20,20,20"},
             Case{Rect(0, 0, 4, 4), Rect(2, 2, 4, 4), "0,0,6,6", "0,0,6,6"},
         }) {
        const auto added = c.receiver->copy();
        added->addRect(c.other);
        EXPECT_EQ(added->description(), c.added) << c.receiver->description();
        const auto expanded = c.receiver->copy();
        expanded->expand(c.other);
        EXPECT_EQ(expanded->description(), c.expanded) << c.receiver->description();
    }
    const auto rect = Rect(1, 2, 3, 4);
    rect->addRect(rect);
    EXPECT_EQ(rect->description(), "1,2,3,4") << "other may be the receiver";
    EXPECT_THROW(rect->addRect(nullptr), platform::NilObjectException);
}

TEST(PL2Rect, ExpandByDeltasGrowsAboutTheCentreOnlyOnPinnedAxesHalvingInDouble) {
    const auto both = PL2Pinning::centered();
    const auto horizontal = std::make_shared<PL2Pinning>();
    horizontal->Center_Horizontal = true;
    struct Case {
        std::shared_ptr<PL2Rect> rect;
        int64_t dx;
        int64_t dy;
        std::shared_ptr<PL2Pinning> pinning;
        std::string expanded;
    };
    for (const Case& c : {
             // Width and height grow by dx and dy. On a centred axis the left or top moves back by
             // half the delta in double, truncated toward zero: 10-2.5 gives 7 and 10+1.5 gives
             // 11. A nil pinning grows the size without moving it, and a pinning with no centring
             // flag changes nothing. -10+2.5 = -7.5 becomes -7.
             Case{Rect(10, 10, 5, 5), 5, -3, both, "7,11,10,2"},
             Case{Rect(10, 10, 5, 5), 5, -3, nullptr, "10,10,10,2"},
             Case{Rect(10, 10, 5, 5), 5, -3, std::make_shared<PL2Pinning>(), "10,10,5,5"},
             Case{Rect(-10, 0, 5, 5), 5, 0, horizontal, "-12,0,10,5"},
             Case{Rect(-10, 0, 5, 5), -5, 0, horizontal, "-7,0,0,5"},
         }) {
        c.rect->expand(c.dx, c.dy, c.pinning);
        EXPECT_EQ(c.rect->description(), c.expanded);
    }
}

TEST(PL2Rect, ResizeGrowsBaseToTheMinimumMovingTheAnchoredCorner) {
    const auto base = Rect(100, 100, 20, 20);
    struct Case {
        int64_t anchor;
        std::string resized;
    };
    // Base 100,100,20,20 grows to the minimum 50 by 40, and the anchor picks which near edges
    // move. With "tlft", left becomes 120-50 = 70 and top 120-40 = 80, keeping right and bottom at
    // 120. "brgt" moves neither edge, and "cntr" copies the base unchanged into the empty
    // receiver.
    for (const Case& c :
         {Case{FourCharCode("tlft"), "70,80,50,40"}, Case{FourCharCode("trgt"), "100,80,50,40"},
          Case{FourCharCode("blft"), "70,100,50,40"}, Case{FourCharCode("brgt"), "100,100,50,40"},
          Case{FourCharCode("cntr"), "100,100,20,20"}}) {
        const auto rect = std::make_shared<PL2Rect>();
        rect->resize(base, c.anchor, 50, 40);
        EXPECT_EQ(rect->description(), c.resized) << c.anchor;
    }
    const auto rect = std::make_shared<PL2Rect>();
    // The size never shrinks: width 20 is already at its minimum and height 20 exceeds 10, so the
    // base is copied as it is.
    rect->resize(base, FourCharCode("tlft"), 20, 10);
    EXPECT_EQ(rect->description(), "100,100,20,20") << "a side at its minimum stays";
    EXPECT_THROW(rect->resize(nullptr, FourCharCode("tlft"), 1, 1), platform::NilObjectException);
}

TEST(PL2Rect, ReadsItsTextFormBackAndIgnoresOtherFieldCounts) {
    struct Case {
        std::string text;
        std::string rect;
    };
    for (const Case& c :
         {Case{"1,2,3,4", "1,2,3,4"}, Case{"30,40", "0,0,30,40"}, Case{"1,2,3", "0,0,0,0"},
          Case{"1,2,3,4,5", "0,0,0,0"}, Case{"", "0,0,0,0"}, Case{"7.9,-7.9", "0,0,7,-7"},
          Case{" 5,x,2,1", "5,0,2,1"}}) {
        EXPECT_EQ(PL2Rect(c.text).description(), c.rect) << c.text;
    }
    const auto rect = Rect(-5, 0, 12, 7);
    EXPECT_EQ(rect->description(), "-5,0,12,7");
    EXPECT_TRUE(std::make_shared<PL2Rect>(rect->description())->equal(rect));
}

TEST(PL2Rect, EdgesCornersAndPositionAreNewObjectsOrChangeTheSize) {
    const auto rect = Rect(10, 0, 5, 5);
    // right and bottom set the far edge by changing the size: right 8 with left 10 gives width
    // 8-10 = -2.
    rect->right(8);
    EXPECT_EQ(rect->width, -2);
    rect->bottom(3);
    EXPECT_EQ(rect->description(), "10,0,-2,3");

    const auto r = Rect(1, 2, 3, 4);
    EXPECT_TRUE(r->topLeft()->equal(Point(1, 2)));
    // Corners add width and height to left and top: 1+3 = 4 and 2+4 = 6.
    EXPECT_TRUE(r->topRight()->equal(Point(4, 2)));
    EXPECT_TRUE(r->bottomLeft()->equal(Point(1, 6)));
    EXPECT_TRUE(r->bottomRight()->equal(Point(4, 6)));
    EXPECT_TRUE(r->area()->equal(Area(3, 4)));
    // position() returns a new point, so moving that point leaves the rectangle where it was.
    r->position()->offset(100, 100, nullptr);
    EXPECT_EQ(r->description(), "1,2,3,4") << "the position is a new point";

    const auto moved = Rect(5, 6, 7, 8);
    // A nil position moves the rectangle to 0,0 instead of throwing, unlike offset with a nil
    // point. From -1,2, adding 1,1 and then 10,0 ends at 10,3.
    moved->position(nullptr);
    EXPECT_EQ(moved->description(), "0,0,7,8");
    moved->position(Point(-1, 2));
    moved->offset(Point(1, 1));
    moved->offset(10, 0);
    EXPECT_EQ(moved->description(), "10,3,7,8");
    EXPECT_THROW(moved->offset(nullptr), platform::NilObjectException);

    // deltaOfRect subtracts field by field: 10-1, 20-2, 30-3 and 40-4.
    EXPECT_EQ(Rect(10, 20, 30, 40)->deltaOfRect(Rect(1, 2, 3, 4))->description(), "9,18,27,36");
    // equal compares all four fields, so two empty rectangles in different places differ. A nil
    // argument throws, unlike PL2Point::equal.
    EXPECT_FALSE(Rect(0, 0, 0, 0)->equal(Rect(5, 5, 0, 0))) << "empty rectangles are not alike";
    EXPECT_THROW(r->equal(nullptr), platform::NilObjectException);
    r->reset();
    EXPECT_EQ(r->description(), "0,0,0,0");
}

TEST(PL2Rect, ArithmeticNearTheEndsOfTheRangeWrapsWithoutUndefinedBehaviour) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    // Every sum here wraps modulo 2^64: right is max+1, which wraps to min, and bottom is min-1,
    // which wraps to max.
    const auto rect = Rect(max, min, 1, -1);
    EXPECT_EQ(rect->right(), min);
    EXPECT_EQ(rect->bottom(), max);
    rect->offset(1, -1);
    EXPECT_EQ(rect->left, min);
    EXPECT_EQ(rect->top, max);
    EXPECT_FALSE(rect->containsPoint(0, 0));
    // Width 1+max wraps to min. In the union below, far's right (max+max) wraps to -2 and the
    // other's right (min+min) to 0, so the width is 0 - min, which is again min.
    rect->expand(max, max, nullptr);
    EXPECT_EQ(rect->width, min);
    const auto far = Rect(max, max, max, max);
    far->expand(Rect(min, min, min, min));
    EXPECT_EQ(far->left, min);
    EXPECT_EQ(far->width, min) << "0 - min wraps";
    const auto overlap = Rect(0, 0, max, max)->intersection(min, min, max, max);
    EXPECT_EQ(overlap->left, 0);
    // The left delta max - min wraps to -1.
    EXPECT_EQ(Rect(max, max, 1, 1)->deltaOfRect(Rect(min, min, 0, 0))->left, -1);
    // Text numbers beyond the 64-bit range saturate to the nearest end instead of wrapping.
    const PL2Rect huge("99999999999999999999999,-99999999999999999999999,0,0");
    EXPECT_EQ(huge.left, max) << "a number beyond the range reads as its nearest end";
    EXPECT_EQ(huge.top, min);
}

TEST(PL2Rect, CopyOfATaggedRectangleIsAPlainRectangle) {
    const auto tagged = std::make_shared<toolkit::PL2TagRect>(1, 2, 3, 4);
    tagged->tag = "thumb";
    // copy and intersection both build plain PL2Rect objects from a tagged one, so the result's
    // type is PL2Rect. equal still matches because it compares the rectangle fields.
    const auto copy = tagged->copy();
    EXPECT_EQ(copy->typeNameForCoder(), "PL2Rect");
    EXPECT_TRUE(copy->equal(tagged));
    EXPECT_EQ(tagged->intersection(tagged)->typeNameForCoder(), "PL2Rect");
}

TEST(PL2Rect, ArchivesItsFourKeysInNameOrder) {
    testing_support::DefaultClassRegistry registry;
    const auto rect = Rect(-5, 6, 7, 8);
    // The keys are in alphabetical order, and createInstance gives an all-zero rectangle.
    EXPECT_EQ(testing_support::RecordingEncoder::Archive(*rect)->Keys(),
              (std::vector<std::string>{"encodeInteger height", "encodeInteger left",
                                        "encodeInteger top", "encodeInteger width"}));
    EXPECT_EQ(testing_support::RecordingDecoder::RoundTrip(*rect)->Lines(),
              testing_support::RecordingEncoder::Archive(*rect)->Lines());
    EXPECT_EQ(std::dynamic_pointer_cast<PL2Rect>(PL2Rect::createInstance())->description(),
              "0,0,0,0");
}

}  // namespace
