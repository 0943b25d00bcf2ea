/*
 * Tests PL2Region, a list of member rectangles whose bounding box is worked out again from them on
 * every read. The box starts with its near edges at kFar and its far edges at 0. Members are held
 * as the caller's own rectangles, moved in place by offset, and asked one at a time for
 * containment and intersection. Intersection, copy, description, expand and the size setters have
 * no effect or return nothing, and a nil member kept by the array constructor throws when read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/values/RuntimeException.h"
#include "support/DefaultClassRegistry.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/geometry/PL2Area.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2Region.h"

namespace {

using toolkit::PL2Area;
using toolkit::PL2Point;
using toolkit::PL2Rect;
using toolkit::PL2Region;

// Start value for the near edges of an empty region's box; 2147483647 is the largest 32-bit signed
// integer.
constexpr int64_t kFar = 2147483647;

std::shared_ptr<PL2Rect> Rect(int64_t l, int64_t t, int64_t w, int64_t h) {
    return std::make_shared<PL2Rect>(l, t, w, h);
}

// Prints left, top, right and bottom, then width x height, so one string shows all six box
// readers.
std::string Box(const PL2Region& region) {
    return std::to_string(region.left()) + "," + std::to_string(region.top()) + "," +
           std::to_string(region.right()) + "," + std::to_string(region.bottom()) + " " +
           std::to_string(region.width()) + "x" + std::to_string(region.height());
}

TEST(PL2Region, TheEmptyRegionStartsItsNearEdgesFarAndItsFarEdgesAtZero) {
    PL2Region region;
    EXPECT_TRUE(region.empty());
    // With no member the box keeps its start values: left and top are kFar and right and bottom
    // are 0, so the width is 0 - kFar.
    EXPECT_EQ(Box(region), "2147483647,2147483647,0,0 -2147483647x-2147483647");
    EXPECT_TRUE(region.getRect()->equal(Rect(kFar, kFar, -kFar, -kFar)));
    EXPECT_TRUE(region.area()->equal(std::make_shared<PL2Area>(-kFar, -kFar)));
    EXPECT_TRUE(region.equal(Rect(kFar, kFar, -kFar, -kFar)));
    EXPECT_FALSE(region.equal(Rect(0, 0, 0, 0)));
    EXPECT_FALSE(region.containsPoint(0, 0));
    EXPECT_FALSE(region.containsRect(nullptr)) << "no member, so the argument is not read";
    EXPECT_FALSE(region.intersects(0, 0, 10, 10));
    region.offset(nullptr);
    // getRect builds a new rectangle on each call. offset with nil does not throw on an empty
    // region because there is no member to move.
    EXPECT_NE(region.getRect(), region.getRect()) << "a new rectangle every time";
}

TEST(PL2Region, ItsBoundingBoxIsComputedFromTheMembersAtEveryRead) {
    struct Case {
        std::vector<std::shared_ptr<PL2Rect>> members;
        std::string box;
    };
    for (const Case& c : {
             // The box takes the smallest near edges and largest far edges, starting from kFar and
             // 0. The second case's member ends at -40,-30, yet right and bottom stay 0, giving
             // width 50. A member starting past kFar still reports left kFar, while right reaches
             // kFar+15.
             Case{{Rect(10, 20, 30, 40), Rect(100, 5, 10, 10)}, "10,5,110,60 100x55"},
             Case{{Rect(-50, -40, 10, 10)}, "-50,-40,0,0 50x40"},
             Case{{Rect(kFar + 10, 0, 5, 5)}, "2147483647,0,2147483662,5 15x5"},
         }) {
        PL2Region region;
        for (const auto& member : c.members) {
            region.append(member);
        }
        EXPECT_EQ(Box(region), c.box);
        EXPECT_EQ(region.left() + region.width(), region.right());
    }

    const auto member = Rect(0, 0, 10, 10);
    PL2Region region;
    region.append(member);
    // The region holds the appended rectangle itself, so moving it moves the box. region.offset
    // then moves it by 1,2 and by 1,0, ending at 7,7.
    member->offset(5, 5);
    EXPECT_EQ(Box(region), "5,5,15,15 10x10") << "the member itself, not a copy";
    region.offset(1, 2);
    region.offset(std::make_shared<PL2Point>(1, 0));
    EXPECT_EQ(member->description(), "7,7,10,10") << "offset moves the caller's rectangle";
    region.width(500);
    EXPECT_EQ(region.width(), 10) << "the setters change nothing";
}

TEST(PL2Region, AppendSkipsNilAndEmptyRectanglesWhichTheArrayConstructorKeeps) {
    PL2Region appended;
    appended.append(nullptr);
    // append drops a nil rectangle and any with a zero or negative side, so the region stays
    // empty.
    appended.append(Rect(0, 0, 0, 5));
    appended.append(Rect(0, 0, 5, -1));
    EXPECT_TRUE(appended.empty());
    EXPECT_FALSE(appended.containsPoint(0, 0));

    // The array constructor keeps the nil entry. containsPoint asks members in order and stops at
    // the first hit, so 1,1 never reaches the nil member. 9,9 does reach it and throws, as do the
    // box readers, offset and equal.
    PL2Region given({Rect(0, 0, 5, 5), nullptr});
    EXPECT_TRUE(given.containsPoint(1, 1)) << "the first member answers first";
    EXPECT_THROW(given.containsPoint(9, 9), platform::NilObjectException);
    EXPECT_THROW(given.left(), platform::NilObjectException);
    EXPECT_THROW(given.offset(1, 1), platform::NilObjectException);
    EXPECT_THROW(given.equal(nullptr), platform::NilObjectException);
}

TEST(PL2Region, TestsAskOneMemberAtATime) {
    PL2Region region;
    region.append(Rect(0, 0, 10, 10));
    region.append(Rect(10, 0, 10, 10));
    // Containment needs one member to hold the whole rectangle, so x 5 to 15 across both halves
    // fails while intersects succeeds. The point 20,10 sits on the second member's far corner and
    // counts, because edges are inclusive.
    EXPECT_FALSE(region.containsRect(5, 2, 10, 2)) << "no single member contains it";
    EXPECT_TRUE(region.intersects(5, 2, 10, 2));
    EXPECT_TRUE(region.containsRect(12, 2, 3, 3));
    EXPECT_TRUE(region.containsRect(12, 2, std::make_shared<PL2Area>(3, 3)));
    EXPECT_TRUE(region.containsPoint(std::make_shared<PL2Point>(20, 10)));
    EXPECT_TRUE(region.intersects(Rect(20, 10, 5, 5)));
    EXPECT_FALSE(region.intersects(std::make_shared<PL2Point>(21, 0), 5, 5));
    EXPECT_FALSE(region.empty());

    // These operations answer nil or empty text here, and both expand calls leave the box at the
    // members' union.
    EXPECT_EQ(region.intersection(Rect(0, 0, 5, 5)), nullptr);
    EXPECT_EQ(region.intersection(0, 0, 5, 5), nullptr);
    EXPECT_EQ(region.copy(), nullptr);
    EXPECT_EQ(region.description(), "");
    region.expand(Rect(-100, -100, 1, 1));
    region.expand(5, 5, nullptr);
    EXPECT_EQ(Box(region), "0,0,20,10 20x10") << "expand does nothing";
}

TEST(PL2Region, ArchivesItsMembersAsOneObjectArray) {
    testing_support::DefaultClassRegistry registry;
    PL2Region region;
    region.append(Rect(1, 2, 3, 4));
    region.append(Rect(-5, 6, 7, 8));
    const auto archive = testing_support::RecordingEncoder::Archive(region);
    // The members go out as one object array under the key mrect, not by reference, and each is
    // archived with its own rectangle keys. The rebuilt region has the same box and re-archives to
    // the same lines.
    EXPECT_EQ(archive->Keys(), (std::vector<std::string>{"encodeObjectArray mrect"}));
    EXPECT_FALSE(archive->Entries[0].ByReference);
    EXPECT_EQ(archive->Entries[0].Objects[1]->Keys().front(), "encodeInteger height");

    const auto rebuilt =
        std::dynamic_pointer_cast<PL2Region>(testing_support::RecordingDecoder::Rebuild(*archive));
    EXPECT_EQ(Box(*rebuilt), Box(region));
    EXPECT_EQ(testing_support::RecordingEncoder::Archive(*rebuilt)->Lines(), archive->Lines());
}

}  // namespace
