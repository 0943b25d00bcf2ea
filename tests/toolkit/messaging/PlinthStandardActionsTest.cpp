/*
 * Tests the two comparison helpers of PlinthStandardActions against fake objects that log each
 * message they receive and answer with a preset reply and result. PL2ObjectCompare sends a 'cmpr'
 * action to its first argument, names the second as sender and returns the reply as a number.
 * PL2ObjectEqual settles identity, nil and alias pairs on its own and otherwise relies on that
 * comparison. The tests check both the answers and which messages were sent to get them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeToolkitObjects.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2ObjectAlias.h"
#include "toolkit/messaging/PlinthStandardActions.h"

namespace {

using messaging_fakes::FakeObject;
using platform::FourCharCode;
using platform::Variant;
using toolkit::PL2Object;
using toolkit::PL2ObjectAlias;
using toolkit::PlinthStandardActions;
namespace Result = toolkit::PL2MessageResult;

// Builds a named fake that answers any action with reply and reports result; result defaults to
// Handled, so most cases differ only by their reply.
std::shared_ptr<FakeObject> Replying(const std::string& name, const Variant& reply,
                                     int64_t result = Result::Handled) {
    auto object = std::make_shared<FakeObject>(name);
    object->Reply = reply;
    object->Result = result;
    return object;
}

TEST(PlinthStandardActions, CompareAsksTheFirstWithTheSecondAsSenderAndReadsItsReply) {
    // The result is neither Handled nor NotHandled, so the first expectation shows that Compare
    // reads the reply whatever the result is.
    const auto a = Replying("a", int64_t{-1}, Result::NotHandled + 3);
    const auto b = std::make_shared<FakeObject>("b");
    EXPECT_EQ(PlinthStandardActions::PL2ObjectCompare(a, b), -1) << "whatever the result says";
    // One action is logged, with selector 'cmpr', sent to a with b as its sender.
    EXPECT_EQ(a->Log, (std::vector<std::string>{"pl2o_action 'cmpr' from b"}));
    // b was given no reply, so the comparison reads as 0.
    EXPECT_EQ(PlinthStandardActions::PL2ObjectCompare(b, a), 0) << "no reply reads as 0";
    // A nil first argument throws instead of answering.
    EXPECT_THROW(PlinthStandardActions::PL2ObjectCompare(nullptr, b),
                 platform::OutOfBoundsException);
}

TEST(PlinthStandardActions, EqualIsTheSameObjectEqualAliasesOrAComparisonReplyOfZero) {
    const auto silent = std::make_shared<FakeObject>("silent");
    const auto other = std::make_shared<FakeObject>("other");
    const auto alias = std::make_shared<PL2ObjectAlias>(FourCharCode("parn"), "");
    struct Case {
        const char* what;
        std::shared_ptr<PL2Object> a;
        std::shared_ptr<PL2Object> b;
        bool equal;
    };
    // Replies of 0 and 0.0 both mean equal, while the string "0" does not; aliases are equal only
    // when their codes match, an alias never equals an object, and nil equals only nil.
    for (const Case& c : {
             Case{"the same object", silent, silent, true},
             Case{"two objects that do not compare", silent, other, false},
             Case{"a reply of 0", Replying("zero", int64_t{0}), other, true},
             Case{"a reply of 0.0", Replying("zero", 0.0), other, true},
             Case{"a reply of 1", Replying("one", int64_t{1}), other, false},
             Case{"a reply that is no number", Replying("text", "0"), other, false},
             Case{"two equal aliases", alias,
                  std::make_shared<PL2ObjectAlias>(FourCharCode("parn"), ""), true},
             Case{"two different aliases", alias,
                  std::make_shared<PL2ObjectAlias>(FourCharCode("top "), ""), false},
             Case{"an alias and an object", alias, silent, false},
             Case{"nil and an object", nullptr, silent, false},
             Case{"an object and nil", silent, nullptr, false},
             Case{"nil and nil", nullptr, nullptr, true},
         }) {
        EXPECT_EQ(PlinthStandardActions::PL2ObjectEqual(c.a, c.b), c.equal) << c.what;
    }
    // Cleared so that the checks below count only the messages sent by the next two calls.
    silent->Log.clear();
    PlinthStandardActions::PL2ObjectEqual(silent, silent);
    EXPECT_TRUE(silent->Log.empty()) << "the same object needs no message";
    // An object paired with an alias is not settled without a message, so exactly one comparison
    // goes to silent.
    PlinthStandardActions::PL2ObjectEqual(silent, alias);
    EXPECT_EQ(silent->Log.size(), 1u) << "an object and an alias: asked by message";
}

}  // namespace
