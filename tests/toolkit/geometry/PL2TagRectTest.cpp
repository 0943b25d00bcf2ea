/*
 * Checks that PL2TagRect compares like a plain rectangle and ignores its tag, starts with a nil
 * tag, and archives the four rectangle keys followed by its tag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/geometry/PL2TagRect.h"

namespace {

using toolkit::PL2TagRect;

TEST(PL2TagRect, EqualIgnoresTheTag) {
    const auto a = std::make_shared<PL2TagRect>(1, 2, 3, 4);
    const auto b = std::make_shared<PL2TagRect>(1, 2, 3, 4);
    a->tag = "track";
    b->tag = "thumb";
    EXPECT_TRUE(a->equal(b));
    EXPECT_EQ(a->typeNameForCoder(), "PL2TagRect");

    const auto fresh = std::dynamic_pointer_cast<PL2TagRect>(PL2TagRect::createInstance());
    EXPECT_EQ(fresh->description(), "0,0,0,0");
    EXPECT_TRUE(fresh->tag.IsNil());
}

TEST(PL2TagRect, ArchivesTheRectanglesKeysThenItsTag) {
    const auto rect = std::make_shared<PL2TagRect>(16, 16);
    rect->tag = "decrement";
    const auto archive = testing_support::RecordingEncoder::Archive(*rect);
    EXPECT_EQ(
        archive->Keys(),
        (std::vector<std::string>{"encodeInteger height", "encodeInteger left", "encodeInteger top",
                                  "encodeInteger width", "encodeObject tag"}));
    // The tag is written after the inherited keys and is encoded in place, not by reference.
    EXPECT_FALSE(archive->Entries.back().ByReference) << "the tag is the rectangle's own";

    // Not in the registry's default list: read into an instance of its own.
    const auto read = std::dynamic_pointer_cast<PL2TagRect>(PL2TagRect::createInstance());
    // Decoding into the created instance restores the tag as an equal Variant. It also restores
    // the rectangle fields, so equal holds against the original.
    testing_support::RecordingDecoder::Into(*archive, *read);
    EXPECT_EQ(read->tag, platform::Variant("decrement"));
    EXPECT_TRUE(read->equal(rect));
}

}  // namespace
