/*
 * Checks what a default PL2Message holds and the text that description() builds from its category,
 * selector and params. Each test sets the fields directly and compares them or the resulting
 * string.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/messaging/PL2Message.h"

namespace {

using platform::FourCharCode;
using toolkit::PL2Message;

class Thing : public platform::Object {};

TEST(PL2Message, ANewMessageHasItsOwnEmptyParamsAndNothingElse) {
    const PL2Message message;
    ASSERT_NE(message.params, nullptr);
    EXPECT_EQ(message.params->Count(), 0);
    // Two new messages never share one params dictionary, so filling one cannot show up in
    // another.
    EXPECT_NE(PL2Message().params, message.params);
    EXPECT_EQ(message.category, "");
    EXPECT_EQ(message.selector, 0);
    EXPECT_TRUE(message.reply.IsNil());
    EXPECT_EQ(message.result, toolkit::PL2MessageResult::NotHandled);
}

TEST(PL2Message, DescriptionShowsTheSelectorInReadingOrderAndEachParameter) {
    PL2Message message;
    message.category = "pl2view";
    message.selector = FourCharCode("eanb");
    EXPECT_EQ(message.description(), "pl2view: 'eanb'=1700884066 ( )");

    message.category = "pl2o_property";
    message.selector = FourCharCode("getp");
    // Object keys and object values print as __Unknown, and a nil value leaves an empty slot after
    // the colon, as the expected string shows.
    message.params->Value("b", int64_t{2});
    message.params->Value(std::make_shared<Thing>(), "object key");
    message.params->Value("a", std::make_shared<Thing>());
    message.params->Value(true, platform::Variant());
    EXPECT_EQ(message.description(),
              "pl2o_property: 'getp'=1734702192 (b:2, __Unknown:object key, a:__Unknown, True: )");

    // With params set to null, description() throws rather than printing an empty list.
    message.params = nullptr;
    EXPECT_THROW(message.description(), platform::NilObjectException);
}

}  // namespace
