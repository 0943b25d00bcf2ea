/*
 * Tests PL2ScrollGeometry, which takes a view's width and height, the document's rectangle and the
 * room taken by each scroll bar, and works out what part shows and what each bar must show. The
 * document's left and top act as the scroll origin: both are zero or below while scrolled, and the
 * visible part sits at their negation in the document. Each test builds one geometry per table row
 * and checks one query. Rectangles and bars are compared as text through the two Text helpers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "ViewFakes.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/containers/PL2ScrollGeometry.h"
#include "toolkit/geometry/PL2Rect.h"

namespace {

using toolkit::PL2Rect;
using toolkit::PL2ScrollGeometry;

// The ends of int64_t drive the bar arithmetic past its range, where the expected maxima stay at
// kMax and pages at kMin.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// "left,top,width,height".
std::string Text(const PL2Rect& rect) {
    return view_fakes::Describe(std::make_shared<PL2Rect>(rect));
}

// "shows max M page P", or "hidden".
std::string Text(const PL2ScrollGeometry::Bar& bar) {
    return bar.shows ? "shows max " + std::to_string(bar.maximum) + " page " +
                           std::to_string(bar.pageStep)
                     : "hidden";
}

// In the view, acrossRoom comes off the height and downRoom off the width. In the third row, 80 -
// 16 gives 64 rows and the origin -30,-50 places them at 30,50 in the document.
TEST(PL2ScrollGeometry, VisiblePartLeavesOutTheShownBarsAndMovesWithTheOrigin) {
    struct Case {
        PL2Rect document;
        int64_t acrossRoom;
        int64_t downRoom;
        const char* visible;
        const char* documentVisible;
    };
    const Case cases[] = {
        {{0, 0, 300, 300}, 0, 0, "0,0,100,80", "0,0,100,80"},
        {{0, 0, 300, 300}, 16, 16, "0,0,84,64", "0,0,84,64"},
        {{-30, -50, 300, 300}, 16, 0, "0,0,100,64", "30,50,100,64"},
        {{-30, -50, 300, 300}, 0, 16, "0,0,84,80", "30,50,84,80"},
    };
    for (const Case& c : cases) {
        // The arguments are the view's width and height, the document, then the room of the
        // horizontal bar and of the vertical one.
        const PL2ScrollGeometry geometry(100, 80, c.document, c.acrossRoom, c.downRoom);
        EXPECT_EQ(Text(geometry.visibleRect()), c.visible) << Text(c.document);
        EXPECT_EQ(Text(geometry.documentVisibleRect()), c.documentVisible) << Text(c.document);
    }
}

// Only the origin is subtracted: with -30,-50 the view's 5,6 lands at 35,56 and the size 7,8 is
// kept.
TEST(PL2ScrollGeometry, ViewRectanglesMoveIntoTheDocumentByTheOrigin) {
    const PL2ScrollGeometry scrolled(100, 80, PL2Rect(-30, -50, 300, 300));
    EXPECT_EQ(Text(scrolled.toDocument(PL2Rect(5, 6, 7, 8))), "35,56,7,8");
    const PL2ScrollGeometry unscrolled(100, 80, PL2Rect(0, 0, 300, 300));
    EXPECT_EQ(Text(unscrolled.toDocument(PL2Rect(5, 6, 7, 8))), "5,6,7,8");
}

// resized keeps the left edge, takes the new size and clamps the top into -(height - 100)..0. For
// -110 with height 200 that gives -100. Had the horizontal bar's 16 counted, it would have given
// -116.
TEST(PL2ScrollGeometry, ResizedDocumentHoldsItsTopAgainstTheFullHeight) {
    struct Case {
        int64_t top;
        int64_t height;
        int64_t expectedTop;
        const char* why;
    };
    // A 100 × 100 view whose horizontal bar shows: its room does not count here.
    const Case cases[] = {
        {-50, 80, 0, "the document fits"},
        {-50, 100, 0, "the document fits exactly"},
        {10, 300, 0, "the origin lay past 0"},
        {-50, 200, -50, "in range"},
        {-110, 200, -100, "the end meets the view's bottom, not the bar's top"},
        {-150, 200, -100, "scrolled past the end"},
    };
    for (const Case& c : cases) {
        // The constant left of -7 checks that resizing leaves the horizontal origin alone.
        const PL2ScrollGeometry geometry(100, 100, PL2Rect(-7, c.top, 300, 400), 16, 0);
        EXPECT_EQ(Text(geometry.resized(250, c.height)),
                  "-7," + std::to_string(c.expectedTop) + ",250," + std::to_string(c.height))
            << c.why;
    }
}

// fitted clamps each origin coordinate into -(document size - visible size)..0 on its own axis.
// Here the visible size is the view less any bar room, and a document smaller than the view gets
// 0.
TEST(PL2ScrollGeometry, FittedDocumentEndsNoEarlierThanTheVisiblePartAndStartsNoLaterThanZero) {
    struct Case {
        PL2Rect document;
        int64_t acrossRoom;
        int64_t downRoom;
        const char* fitted;
        const char* why;
    };
    // The scrolled-past row: the visible part is 100 - 16 = 84 each way, so 200 - 84 gives -116 on
    // both axes. With only the horizontal bar shown, the top takes -116 and the left -100.
    const Case cases[] = {
        {{-50, -60, 200, 200}, 0, 0, "-50,-60,200,200", "in range"},
        {{-150, -150, 200, 200}, 16, 16, "-116,-116,200,200", "scrolled past the end"},
        {{-150, -150, 200, 200}, 0, 0, "-100,-100,200,200", "no bars take room"},
        {{-150, -150, 200, 200}, 16, 0, "-100,-116,200,200", "only the horizontal bar shows"},
        {{20, 30, 200, 200}, 0, 0, "0,0,200,200", "the origin past 0"},
        {{-10, -10, 50, 50}, 0, 0, "0,0,50,50", "a small document"},
        {{20, -150, 50, 200}, 0, 0, "0,-100,50,200", "each axis by itself"},
    };
    for (const Case& c : cases) {
        const PL2ScrollGeometry geometry(100, 100, c.document, c.acrossRoom, c.downRoom);
        EXPECT_EQ(Text(geometry.fitted()), c.fitted) << c.why;
    }
}

// distanceToShow returns how many rows the origin must move so that the rectangle shows. It is
// negative for up and positive for down, and 0 when nothing need move.
TEST(PL2ScrollGeometry, DistanceToShowMovesVerticallyJustFarEnough) {
    // Rows 50 to 150 of the document are in view, columns 0 to 100.
    const PL2ScrollGeometry geometry(100, 100, PL2Rect(0, -50, 100, 400));
    struct Case {
        PL2Rect rect;
        int64_t distance;
        const char* why;
    };
    // Tops above 50 give top - 50, as 20 gives -30. Bottoms below 150 give bottom - 150, as 170
    // gives 20. A rect taller than the view is aligned by its top, and columns are never looked
    // at.
    const Case cases[] = {
        {{0, 60, 10, 10}, 0, "shows already"},
        {{0, 50, 100, 100}, 0, "fills the visible part"},
        {{0, 20, 10, 10}, -30, "above"},
        {{0, 160, 10, 10}, 20, "below"},
        {{0, 20, 10, 200}, -30, "taller than the view: its top"},
        {{200, 60, 10, 10}, 0, "beside the visible columns"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(geometry.distanceToShow(std::make_shared<PL2Rect>(c.rect)), c.distance) << c.why;
    }
    // A null rectangle is rejected with NilObjectException instead of being read.
    EXPECT_THROW(geometry.distanceToShow(nullptr), platform::NilObjectException);
}

// A bar shows when the document is longer than the visible part on its axis. Its page is that
// visible length and its maximum is the document length less the page, both saturating at the
// int64_t ends.
TEST(PL2ScrollGeometry, BarsShowWhereTheDocumentOverhangsAndSaturateAtTheEnds) {
    struct Case {
        int64_t width;
        int64_t height;
        int64_t documentWidth;
        int64_t documentHeight;
        std::string across;
        std::string down;
    };
    // In the 300 × 90 row the horizontal bar's 16 leaves 84 rows, fewer than 90, so the vertical
    // bar shows as well. That leaves 84 columns, giving a maximum of 300 - 84 = 216, while the
    // vertical bar gets 90 - 84 = 6. With a view of -100 the page is -116, and the maximum kMax +
    // 116 stops at kMax.
    const Case cases[] = {
        {100, 100, 100, 100, "hidden", "hidden"},
        {100, 100, 300, 50, "shows max 200 page 100", "hidden"},
        {100, 100, 50, 300, "hidden", "shows max 200 page 100"},
        // The horizontal bar's room makes the vertical one necessary, and then the reverse.
        {100, 100, 300, 90, "shows max 216 page 84", "shows max 6 page 84"},
        {100, 100, 90, 300, "shows max 6 page 84", "shows max 216 page 84"},
        {100, 100, 90, 90, "hidden", "hidden"},
        {100, 100, kMax, kMax, "shows max " + std::to_string(kMax - 84) + " page 84",
         "shows max " + std::to_string(kMax - 84) + " page 84"},
        {-100, -100, kMax, kMax, "shows max " + std::to_string(kMax) + " page -116",
         "shows max " + std::to_string(kMax) + " page -116"},
        {kMin, 100, 0, 50, "shows max " + std::to_string(kMax) + " page " + std::to_string(kMin),
         "hidden"},
        {kMin, kMin, 0, 0, "shows max " + std::to_string(kMax) + " page " + std::to_string(kMin),
         "shows max " + std::to_string(kMax) + " page " + std::to_string(kMin)},
    };
    for (const Case& c : cases) {
        // The document's origin of -3,-4 plays no part in the bars: only its size does.
        const PL2ScrollGeometry geometry(c.width, c.height,
                                         PL2Rect(-3, -4, c.documentWidth, c.documentHeight));
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  " showing " + std::to_string(c.documentWidth) + "x" +
                                  std::to_string(c.documentHeight);
        EXPECT_EQ(Text(geometry.acrossBar()), c.across) << where;
        EXPECT_EQ(Text(geometry.downBar()), c.down) << where;
    }
}

}  // namespace
