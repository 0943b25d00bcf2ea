/*
 * Tests the property helpers of PlinthStandardProperties, which send 'pl2o_property' messages with
 * selector 'getp' or 'hasp' and nil as sender. The params dictionary of each message holds the
 * keys asked about, each mapped to nil. The PropertyOwner fake keeps the last message it received,
 * so the tests can read those params after each call. GetProperty returns the handled reply, or
 * the entry for the key when that reply is a dictionary, and the default otherwise. HasProperty is
 * true only for a handled boolean true.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeToolkitObjects.h"
#include "platform/values/Dictionary.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PlinthStandardProperties.h"

namespace {

using messaging_fakes::FakeObject;
using platform::Variant;
using toolkit::PlinthStandardProperties;
namespace Result = toolkit::PL2MessageResult;

// Answers a property message with the reply and result it is given, keeping the message.
class PropertyOwner : public FakeObject {
public:
    // The last message received; it stays null until the first message arrives.
    std::shared_ptr<toolkit::PL2Message> Last;

    // Stores the message before the base fake logs and answers it, then writes Reply onto it once
    // more when Result is 0.
    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                          const std::shared_ptr<toolkit::PL2Message>& message) override {
        Last = message;
        FakeObject::PL2Object_Action(sender, message);
        if (Result == 0) {
            message->reply = Reply;
        }
    }
};

TEST(PlinthStandardProperties, GetPropertyReadsAHandledReplyOrFallsBack) {
    const auto values = platform::Dictionary::Make();
    values->Value("name", "knob");
    struct Case {
        const char* what;
        Variant reply;
        int64_t result;
        Variant key;
        Variant got;
    };
    // A dictionary reply is looked up by the key and falls back to the default when the key is
    // missing. Any other handled reply, nil included, is returned whatever the key. An unhandled
    // or refused result gives the default.
    for (const Case& c : {
             Case{"the entry of a dictionary", Variant(values), Result::Handled, "name", "knob"},
             Case{"a dictionary without the key", Variant(values), Result::Handled, "size",
                  "default"},
             Case{"a plain reply, whatever the key", int64_t{5}, Result::Handled, "size",
                  int64_t{5}},
             Case{"a nil reply", Variant(), Result::Handled, "size", Variant()},
             Case{"a reply without result 1", "ignored", Result::NotHandled, "size", "default"},
             Case{"a refusal", "ignored", Result::Refused, "size", "default"},
         }) {
        // A fresh owner for each case, so Log and Last hold only that case's single message.
        const auto owner = std::make_shared<PropertyOwner>();
        owner->Reply = c.reply;
        owner->Result = c.result;
        EXPECT_EQ(PlinthStandardProperties::PL2ObjectGetProperty(owner, c.key, "default"), c.got)
            << c.what;
        EXPECT_EQ(owner->Log, (std::vector<std::string>{"pl2o_property 'getp' from nil"}));
        // The params carry exactly the one key asked about, with a nil value.
        EXPECT_EQ(owner->Last->params->Keys(), (std::vector<Variant>{c.key}));
        EXPECT_TRUE(owner->Last->params->Value(c.key).IsNil());
    }
    // With a nil default and a fake that sets no reply, the answer is nil.
    EXPECT_TRUE(PlinthStandardProperties::PL2ObjectGetProperty(std::make_shared<FakeObject>(),
                                                               "size", Variant())
                    .IsNil());
    // A nil owner throws rather than returning the default.
    EXPECT_THROW(PlinthStandardProperties::PL2ObjectGetProperty(nullptr, "size", 1),
                 platform::OutOfBoundsException);
}

TEST(PlinthStandardProperties, HasPropertyIsTrueOnlyForAHandledBooleanTrue) {
    struct Case {
        Variant reply;
        int64_t result;
        bool has;
    };
    // Only a handled true counts; a handled false, a handled integer 1 and an unhandled true all
    // give false.
    for (const Case& c :
         {Case{true, Result::Handled, true}, Case{false, Result::Handled, false},
          Case{int64_t{1}, Result::Handled, false}, Case{true, Result::NotHandled, false}}) {
        const auto owner = std::make_shared<PropertyOwner>();
        owner->Reply = c.reply;
        owner->Result = c.result;
        EXPECT_EQ(PlinthStandardProperties::PL2ObjectHasProperty(owner, {"a", "b", "a"}), c.has);
        // Repeated keys are sent once, in the order first seen, so {"a", "b", "a"} becomes {"a",
        // "b"}.
        EXPECT_EQ(owner->Last->params->Keys(), (std::vector<Variant>{"a", "b"}));
        EXPECT_EQ(owner->Log, (std::vector<std::string>{"pl2o_property 'hasp' from nil"}));
    }
    const auto asked = std::make_shared<PropertyOwner>();
    // With no keys the answer is false, yet a message is still sent.
    EXPECT_FALSE(PlinthStandardProperties::PL2ObjectHasProperty(asked, {}));
    EXPECT_EQ(asked->Log.size(), 1u) << "sent also without keys";
    EXPECT_THROW(PlinthStandardProperties::PL2ObjectHasProperty(nullptr, {"a"}),
                 platform::OutOfBoundsException);
}

}  // namespace
