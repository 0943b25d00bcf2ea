/*
 * Checks Handler, the slot holding an event's code: unbound, it is false and does nothing, and a
 * call returns a value-initialised answer; bound, it passes arguments, references included, and
 * the answer through.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Handler.h"

namespace {

using platform::Handler;

TEST(Handler, UnboundDoesNothingAndAnswersTheEmptyValue) {
    const Handler<void(int)> action;
    const Handler<bool(int, int)> mouseDown;
    const Handler<int()> count;
    EXPECT_FALSE(action);
    action(1);
    EXPECT_FALSE(mouseDown(3, 4)) << "an event nobody handles is not taken";
    EXPECT_EQ(count(), 0);
}

TEST(Handler, BoundPassesArgumentsAndAnswerThrough) {
    Handler<bool(int row1, int row2, int& result)> compare;
    compare = [](int row1, int row2, int& result) {
        result = row2 - row1;
        return true;
    };
    ASSERT_TRUE(compare);
    int result = 0;
    EXPECT_TRUE(compare(2, 7, result));
    EXPECT_EQ(result, 5) << "a reference argument reaches the handler";

    std::string seen;
    Handler<void(const std::string&)> keyDown;
    keyDown = [&seen](const std::string& key) { seen += key; };
    keyDown("a");
    // Assigning nullptr unbinds the handler, so the later "b" never reaches seen.
    keyDown = nullptr;
    keyDown("b");
    EXPECT_EQ(seen, "a") << "unbinding leaves the event without a handler";
}

}  // namespace
