/*
 * Tests PL2ObjectAlias, which resolves a target from a four-character code and a name each time it
 * is used and passes messages and method calls on to that target. The fixture shows the field in
 * the first host and makes that host the application's only window, so resolutions that start from
 * the sender's host or from the application have something to find. Delivered messages land in the
 * fakes' Log as "category 'code' from sender".
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeToolkitObjects.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "support/InstalledApplication.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2MethodNotFoundException.h"
#include "toolkit/messaging/PL2ObjectAlias.h"

namespace {

using namespace messaging_fakes;
using platform::FourCharCode;
using platform::Variant;
using toolkit::PL2Message;
using toolkit::PL2ObjectAlias;

std::shared_ptr<PL2Message> Message() {
    auto message = std::make_shared<PL2Message>();
    message->category = "pl2c2e_activecell";
    message->selector = FourCharCode("done");
    return message;
}

class PL2ObjectAliasTest : public ::testing::Test {
protected:
    PL2ObjectAliasTest() {
        // Show sets both links: the field's weak Host and the host's Views list, which viewNamed
        // searches.
        Show(mField, mFirstHost);
        mApplication->Windows = {mFirstHost};
    }

    testing_support::InstalledApplication<FakeApplication> mApplication;
    std::shared_ptr<FakeSurface> mFirstHost = std::make_shared<FakeSurface>("first host");
    std::shared_ptr<FakeSurface> mSecondHost = std::make_shared<FakeSurface>("second host");
    std::shared_ptr<FakeView> mField = std::make_shared<FakeView>("field");
};

TEST_F(PL2ObjectAliasTest, AParentAliasForwardsToTheSendersHostAsItIsAtEachDelivery) {
    const auto parent = std::make_shared<PL2ObjectAlias>(FourCharCode("parn"), "");
    parent->PL2Object_Action(mField, Message());
    EXPECT_EQ(mFirstHost->Log, (std::vector<std::string>{"pl2c2e_activecell 'done' from field"}));

    // Moving the field to another host makes the next delivery go there, since the target is
    // looked up at each delivery.
    mField->Host = mSecondHost;
    parent->PL2Object_Action(mField, Message());
    EXPECT_EQ(mSecondHost->Log.size(), 1u) << "resolved anew, never stored";

    mField->Host.reset();
    const auto message = Message();
    parent->PL2Object_Action(mField, message);
    // With no host to resolve, the message is marked NoTarget instead of an exception being
    // thrown.
    EXPECT_EQ(message->result, toolkit::PL2MessageResult::NoTarget);
    EXPECT_THROW(parent->PL2Object_Action(mField, nullptr), platform::NilObjectException);
}

TEST_F(PL2ObjectAliasTest, AnAliasNeverPassesOnAMessageThatItSentItself) {
    const auto application = std::make_shared<PL2ObjectAlias>(FourCharCode("app "), "");
    const auto own = Message();
    application->PL2Object_Action(application, own);
    // When the alias is its own sender, the message is marked Refused and goes nowhere.
    EXPECT_EQ(own->result, toolkit::PL2MessageResult::Refused);

    const auto fromField = Message();
    application->PL2Object_Action(mField, fromField);
    EXPECT_EQ(fromField->result, toolkit::PL2MessageResult::NotHandled)
        << "delivered to the application, which leaves it as it came";
}

TEST_F(PL2ObjectAliasTest, CallsByNameGoToWhatTheCodeResolvesToWithoutAContext) {
    // Resolves to the view named "field". FakeObject answers only the names in Answers, returning
    // "<Name>.<method>".
    const auto byName = std::make_shared<PL2ObjectAlias>(FourCharCode("inap"), "field");
    mField->Answers = {"selectAll"};
    EXPECT_TRUE(byName->respondsToMethod("selectAll"));
    EXPECT_FALSE(byName->respondsToMethod("paste"));
    EXPECT_EQ(byName->performMethod("selectAll", {int64_t{1}}), Variant("field.selectAll"));
    EXPECT_THROW(byName->performMethod("paste", {}), toolkit::PL2MethodNotFoundException);

    // The exception carries the unanswered name and the parameters of the call.
    try {
        byName->performMethod("paste", {int64_t{3}});
        FAIL() << "answered";
    } catch (const toolkit::PL2MethodNotFoundException& error) {
        EXPECT_EQ(error.methodName(), "paste");
        EXPECT_EQ(error.methodParams().size(), 1u);
    }

    const auto nowhere = std::make_shared<PL2ObjectAlias>(FourCharCode("parn"), "");
    EXPECT_FALSE(nowhere->respondsToMethod("selectAll")) << "no context, so nothing resolves";
    EXPECT_THROW(nowhere->performMethod("selectAll", {int64_t{3}}), platform::NilObjectException)
        << "a call on nothing, not a method nothing answers";
}

TEST_F(PL2ObjectAliasTest, AnAliasThatNoSharedPointerOwnsForwardsAsWell) {
    PL2ObjectAlias parent(FourCharCode("parn"), "");
    parent.PL2Object_Action(mField, Message());
    EXPECT_EQ(mFirstHost->Log, (std::vector<std::string>{"pl2c2e_activecell 'done' from field"}));
}

TEST_F(PL2ObjectAliasTest, TwoAliasesOfOneCodeAndNameAreEqualAndTheSharedOnesAreMadeOnce) {
    // Equality compares code and name, with the name compared case-sensitively; comparing with
    // null throws.
    const PL2ObjectAlias a(FourCharCode("inap"), "field");
    EXPECT_TRUE(a.isEqual(std::make_shared<PL2ObjectAlias>(FourCharCode("inap"), "field")));
    EXPECT_FALSE(a.isEqual(std::make_shared<PL2ObjectAlias>(FourCharCode("inap"), "Field")));
    EXPECT_FALSE(a.isEqual(std::make_shared<PL2ObjectAlias>(FourCharCode("insf"), "field")));
    EXPECT_THROW(a.isEqual(nullptr), platform::NilObjectException);

    // The shared aliases are each built once, so two calls return the same pointer. Each has its
    // own code and an empty name.
    EXPECT_EQ(PL2ObjectAlias::focusInTop(), PL2ObjectAlias::focusInTop());
    struct Case {
        std::shared_ptr<PL2ObjectAlias> alias;
        int64_t code;
    };
    for (const Case& c : {Case{PL2ObjectAlias::focusInApplicationAlias(), FourCharCode("fapp")},
                          Case{PL2ObjectAlias::focusInParent(), FourCharCode("fprt")},
                          Case{PL2ObjectAlias::focusInSelf(), FourCharCode("fslf")},
                          Case{PL2ObjectAlias::focusInTop(), FourCharCode("ftop")}}) {
        EXPECT_EQ(c.alias->targetCode(), c.code);
        EXPECT_EQ(c.alias->targetName(), "");
    }
}

}  // namespace
