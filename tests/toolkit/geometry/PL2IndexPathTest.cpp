/*
 * Covers PL2IndexPath's ordering, its equality by identity, the array it shares with its maker,
 * the nil-object exception a missing array raises wherever it is read, and archiving the array
 * under one key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/RuntimeException.h"
#include "support/DefaultClassRegistry.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/geometry/PL2IndexPath.h"

namespace {

using toolkit::PL2IndexPath;

std::shared_ptr<PL2IndexPath> Path(std::vector<int64_t> values) {
    return PL2IndexPath::indexPathWithValues(
        std::make_shared<std::vector<int64_t>>(std::move(values)));
}

TEST(PL2IndexPath, OrdersLexicographicallyWithAPrefixFirst) {
    struct Case {
        std::vector<int64_t> a;
        std::vector<int64_t> b;
        int64_t order;
    };
    // The first differing element decides the order: {1,3} is greater than {1,2,9} because 3 > 2
    // at index 1. When one path is a prefix of the other, the shorter one comes first.
    for (const Case& c : {
             Case{{}, {}, 0},
             Case{{}, {0}, -1},
             Case{{0}, {}, 1},
             Case{{1, 2}, {1, 2, 0}, -1},
             Case{{1, 2, 0}, {1, 2}, 1},
             Case{{1, 3}, {1, 2, 9}, 1},
             Case{{-5}, {3}, -1},
             Case{{1, 2}, {1, 2}, 0},
         }) {
        EXPECT_EQ(Path(c.a)->Operator_Compare(Path(c.b)), c.order);
    }
    // Comparing with nil always answers 1, for an empty path as for a full one.
    EXPECT_EQ(Path({})->Operator_Compare(nullptr), 1);
    EXPECT_EQ(Path({4})->Operator_Compare(nullptr), 1);
}

TEST(PL2IndexPath, IsEqualOnlyToItselfAndSharesTheArrayItWasGiven) {
    const auto values = std::make_shared<std::vector<int64_t>>(std::vector<int64_t>{1, 2});
    const auto path = PL2IndexPath::indexPathWithValues(values);
    // indexPathWithValues keeps the shared_ptr instead of copying the vector, so a 3 pushed
    // afterwards shows up in path->index.
    values->push_back(3);
    EXPECT_EQ(*path->index, (std::vector<int64_t>{1, 2, 3}));

    EXPECT_TRUE(path->isEqual(path));
    // isEqual compares identity: a separate path with the same values {1,2,3} is not equal.
    EXPECT_FALSE(path->isEqual(Path({1, 2, 3})));
    EXPECT_FALSE(path->isEqual(nullptr));
}

TEST(PL2IndexPath, APathWhoseArrayIsNilRaisesTheNilObjectExceptionWhereverItIsRead) {
    // Each call builds a fresh path and then nulls its index, the state that every read below must
    // reject.
    const auto hollow = [] {
        const auto path = Path({1});
        path->index = nullptr;
        return path;
    };
    // A nil array passes indexPathWithValues; the exception comes only when the path is compared
    // or archived.
    const struct {
        const char* name;
        std::function<void()> read;
    } reads[] = {
        {"compared", [&] { hollow()->Operator_Compare(Path({1})); }},
        {"compared with", [&] { Path({1})->Operator_Compare(hollow()); }},
        {"made from nil and compared",
         [&] { PL2IndexPath::indexPathWithValues(nullptr)->Operator_Compare(Path({})); }},
        {"archived", [&] { testing_support::RecordingEncoder::Archive(*hollow()); }},
    };
    for (const auto& read : reads) {
        // The trace puts the case name into any failure message, so a failing read in the loop can
        // be told apart.
        SCOPED_TRACE(read.name);
        EXPECT_THROW(read.read(), platform::NilObjectException);
    }
    // The nil argument is checked before the path's own array is read, so a hollow path still
    // answers 1 instead of throwing.
    EXPECT_EQ(hollow()->Operator_Compare(nullptr), 1) << "nil to compare with comes first";
}

TEST(PL2IndexPath, ArchivesItsIndexArray) {
    testing_support::DefaultClassRegistry registry;
    const auto fresh = std::dynamic_pointer_cast<PL2IndexPath>(PL2IndexPath::createInstance());
    // createInstance starts with an empty but non-nil array, so a fresh path archives without
    // throwing.
    EXPECT_TRUE(fresh->index->empty());
    EXPECT_EQ(testing_support::RecordingEncoder::Archive(*fresh)->Keys(),
              (std::vector<std::string>{"encodeIntegerArray index"}));
    const auto path = Path({3, -1, 4});
    EXPECT_EQ(testing_support::RecordingDecoder::RoundTrip(*path)->Lines(),
              testing_support::RecordingEncoder::Archive(*path)->Lines());
}

}  // namespace
