/*
 * Checks that a PL2Proxy holds its target weakly and passes method calls, message records and the
 * responder link through to it, and how two proxies compare. Each call goes through the proxy to a
 * fake that logs what reaches it, so the tests read that log or the values the fake writes onto
 * the message. Once the target is released, the proxy acts like one that never had a target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeToolkitObjects.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2MethodNotFoundException.h"
#include "toolkit/messaging/PL2Proxy.h"

namespace {

using namespace messaging_fakes;
using platform::Variant;
using platform::VariantArray;
using toolkit::PL2Proxy;

TEST(PL2Proxy, ForwardsToItsTargetWithoutKeepingItAlive) {
    auto target = std::make_shared<FakeResponder>("target");
    target->Answers = {"size"};
    const auto proxy = PL2Proxy::proxyWithTarget(target);
    // A count of one means the proxy keeps no strong reference, so the target lives only through
    // this test's pointer.
    EXPECT_EQ(target.use_count(), 1);
    EXPECT_TRUE(proxy->respondsToMethod("size"));
    EXPECT_FALSE(proxy->respondsToMethod("colour"));
    EXPECT_EQ(proxy->performMethod("size", {}), Variant("target.size"));
    EXPECT_THROW(proxy->performMethod("colour", {}), toolkit::PL2MethodNotFoundException)
        << "what the target raises passes through";

    // Ten parameters are accepted and reach the target. The eleven below are refused.
    const VariantArray ten(10, Variant(int64_t{1}));
    proxy->performMethod("size", ten);
    EXPECT_EQ(target->Log.back(), "call size(10 params)");
    // An array of eleven nil variants is enough to raise OutOfBoundsException.
    EXPECT_THROW(proxy->performMethod("size", VariantArray(11)), platform::OutOfBoundsException);
    EXPECT_EQ(target->Log.size(), 2u) << "eleven parameters are refused before the target";

    // This drops the only strong pointer, which destroys the target and empties the proxy's weak
    // reference.
    target.reset();
    EXPECT_EQ(proxy->target(), nullptr);
    EXPECT_FALSE(proxy->respondsToMethod("size")) << "a gone target answers nothing";
    // A method call on a gone target raises NilObjectException, while respondsToMethod just
    // answers false.
    EXPECT_THROW(proxy->performMethod("size", {}), platform::NilObjectException);
    // Delivering a message through a proxy whose target is gone raises OutOfBoundsException, the
    // same exception the engine's send gives for a nil target.
    EXPECT_THROW(proxy->PL2Object_Action(nullptr, std::make_shared<toolkit::PL2Message>()),
                 platform::OutOfBoundsException);
}

// The fake target writes a result and a reply onto the record it is handed, so seeing them on this
// message shows the proxy passes on this very record.
TEST(PL2Proxy, DeliversTheSameMessageRecordToItsTarget) {
    const auto target = std::make_shared<FakeObject>("target");
    target->Result = toolkit::PL2MessageResult::Handled;
    target->Reply = "answer";
    const auto sender = std::make_shared<FakeObject>("sender");
    const auto message = std::make_shared<toolkit::PL2Message>();
    message->category = "c";
    message->selector = platform::FourCharCode("sel ");
    PL2Proxy::proxyWithTarget(target)->PL2Object_Action(sender, message);
    EXPECT_EQ(target->Log, (std::vector<std::string>{"c 'sel ' from sender"}));
    EXPECT_EQ(message->result, toolkit::PL2MessageResult::Handled);
    EXPECT_EQ(message->reply, Variant("answer"));
}

TEST(PL2Proxy, PassesTheResponderLinkToAResponderTargetOnly) {
    const auto target = std::make_shared<FakeResponder>("target");
    const auto next = std::make_shared<FakeResponder>("next");
    const auto proxy = PL2Proxy::proxyWithTarget(target);
    // Setting the link on the proxy sets it on the responder target, and the proxy's getter reads
    // it back from there.
    proxy->nextResponder(next);
    EXPECT_EQ(target->nextResponder(), next);
    EXPECT_EQ(proxy->nextResponder(), next);

    const auto plain = PL2Proxy::proxyWithTarget(std::make_shared<FakeObject>("plain"));
    // A target that is not a responder has nowhere to keep the link, so the setting is dropped.
    plain->nextResponder(next);
    EXPECT_EQ(plain->nextResponder(), nullptr);

    const auto empty = PL2Proxy::proxyWithTarget(nullptr);
    empty->nextResponder(next);
    EXPECT_EQ(empty->nextResponder(), nullptr);
    EXPECT_EQ(empty->target(), nullptr);
    EXPECT_FALSE(empty->respondsToMethod("anything"));
}

TEST(PL2Proxy, ComparesEqualForOneTargetOrNoneAndOrdersALiveTargetAfterAGoneOne) {
    const auto a = std::make_shared<FakeObject>("a");
    const auto b = std::make_shared<FakeObject>("b");
    auto gone = std::make_shared<FakeObject>("gone");
    const auto toA = PL2Proxy::proxyWithTarget(a);
    const auto alsoToA = PL2Proxy::proxyWithTarget(a);
    const auto toB = PL2Proxy::proxyWithTarget(b);
    const auto toGone = PL2Proxy::proxyWithTarget(gone);
    gone.reset();
    const auto toNothing = std::make_shared<PL2Proxy>();
    struct Case {
        std::shared_ptr<PL2Proxy> left;
        std::shared_ptr<PL2Proxy> right;
        int64_t order;
    };
    // Each case gives the expected result of comparing left with right. It is 0 when both have the
    // same target or neither has one, 1 for a live target against a gone one, and -1 the other way
    // round. Two different live targets give 1 in both orders.
    for (const Case& c : {Case{toA, alsoToA, 0}, Case{toA, toGone, 1}, Case{toGone, toA, -1},
                          Case{toGone, toNothing, 0}, Case{toA, toB, 1}, Case{toB, toA, 1}}) {
        EXPECT_EQ(c.left->Operator_Compare(c.right), c.order);
    }
    EXPECT_THROW(toA->Operator_Compare(nullptr), platform::NilObjectException);
}

}  // namespace
