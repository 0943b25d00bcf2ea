/*
 * Tests how a view answers messages passed to PL2Object_Action. Under the "pl2o_property"
 * category, "hasp", "getp" and "setp" answer for six standard keys, left, top, width, height,
 * visible and opacity, and ask the view's class about any other key. Under "pl2view" the enable,
 * disable and auto-size selectors are handled. Any other message goes to the class's HandleMessage
 * and then up through the enclosing surfaces. The fixture attaches view A with frame 10,20,30,40
 * to a recording host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/events/PL2EventDataSpecifier.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/messaging/PlinthStandardProperties.h"
#include "toolkit/views/PL2View.h"

namespace {

using platform::FourCharCode;
using platform::Variant;
using toolkit::PL2Message;
using toolkit::PL2View;
using view_fakes::Log;
using view_fakes::LoggingView;
using view_fakes::NestingView;
using view_fakes::RecordingSurface;

class PL2ViewMessageTest : public ::testing::Test {
protected:
    PL2ViewMessageTest() : mHost(std::make_shared<RecordingSurface>("host", mLog)) {
        mView->attach(mHost, true);
    }
    ~PL2ViewMessageTest() override { PL2View::needsDisplay().clear(); }

    static std::shared_ptr<PL2Message> Message(const std::string& category, int64_t selector,
                                               const platform::DictionaryRef& params = {}) {
        return toolkit::Plinth2Utilities::PL2MakeMessage(category, selector, params);
    }
    // params for the keys, each with nil.
    static platform::DictionaryRef Keys(const std::vector<Variant>& keys) {
        auto d = platform::Dictionary::Make();
        for (const Variant& key : keys) {
            d->Value(key, Variant());
        }
        return d;
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RecordingSurface> mHost;
    std::shared_ptr<LoggingView> mView = LoggingView::Make(mLog, "A", 10, 20, 30, 40);
};

// An empty key list answers false without asking the class, and all-standard lists answer true.
// Any other key makes the class be asked once, and the reply then follows HasOwnProperties.
// Matching is case-sensitive, so "Left" goes to the class, as does the integer 7. The message
// always ends as handled.
TEST_F(PL2ViewMessageTest, HasPropertyAnswersForTheSixStandardKeysAndAsksTheClassForTheRest) {
    struct Case {
        std::vector<Variant> keys;
        bool own;
        bool reply;
        Log asked;
    };
    const std::vector<Case> cases = {
        {{}, false, false, {}},
        {{"left", "top"}, false, true, {}},
        {{"width", "height", "visible", "opacity"}, false, true, {}},
        {{"left", "color"}, false, false, {"A PropertyCheck 1"}},
        {{"left", "color"}, true, true, {"A PropertyCheck 1"}},
        {{int64_t{7}}, false, false, {"A PropertyCheck 1"}},
        {{"Left"}, false, false, {"A PropertyCheck 1"}},
    };
    for (const Case& c : cases) {
        mLog->clear();
        mView->HasOwnProperties = c.own;
        const auto message = Message("pl2o_property", FourCharCode("hasp"), Keys(c.keys));
        mView->PL2Object_Action(nullptr, message);
        EXPECT_EQ(message->reply, Variant(c.reply)) << c.keys.size() << " keys";
        EXPECT_EQ(message->result, toolkit::PL2MessageResult::Handled);
        EXPECT_EQ(*mLog, c.asked);
    }
}

// The reply holds only the standard keys, in fixed order, whatever the requested order. "color" is
// left to the class, which adds nothing while HasOwnProperties is false.
TEST_F(PL2ViewMessageTest, GetPropertyRepliesTheStandardValuesAndWhatTheClassAdds) {
    mView->Opacity = 0.5;
    auto message = Message("pl2o_property", FourCharCode("getp"),
                           Keys({"left", "color", "top", "width", "height", "visible", "opacity"}));
    mView->PL2Object_Action(nullptr, message);
    ASSERT_EQ(message->result, toolkit::PL2MessageResult::Handled);
    const auto reply = message->reply.DictionaryValue();
    EXPECT_EQ(reply->Keys(),
              (std::vector<Variant>{"left", "top", "width", "height", "visible", "opacity"}));
    EXPECT_EQ(reply->Value("left"), Variant(int64_t{10}));
    EXPECT_EQ(reply->Value("height"), Variant(int64_t{40}));
    EXPECT_EQ(reply->Value("visible"), Variant(true));
    EXPECT_EQ(reply->Value("opacity"), Variant(0.5));
    EXPECT_EQ(*mLog, (Log{"A PropertyGet 1"}));

    // With HasOwnProperties on, the class's value "own" replaces the default, while "width" still
    // comes from the frame, 30.
    mView->HasOwnProperties = true;
    EXPECT_EQ(toolkit::PlinthStandardProperties::PL2ObjectGetProperty(mView, "color", "none"),
              Variant("own"));
    EXPECT_EQ(toolkit::PlinthStandardProperties::PL2ObjectGetProperty(mView, "width", 0),
              Variant(int64_t{30}));
}

// Each call clears the log and the redraw queue, so every check sees only that one message's
// effects.
TEST_F(PL2ViewMessageTest, SetPropertyAppliesTheValuesAndRedrawsOnlyForVisibleAndOpacity) {
    const auto set = [this](const std::vector<std::pair<Variant, Variant>>& entries) {
        auto params = platform::Dictionary::Make();
        for (const auto& [key, value] : entries) {
            params->Value(key, value);
        }
        mLog->clear();
        PL2View::needsDisplay().clear();
        const auto message = Message("pl2o_property", FourCharCode("setp"), params);
        mView->PL2Object_Action(nullptr, message);
        EXPECT_EQ(message->result, toolkit::PL2MessageResult::Handled);
    };
    set({{"left", int64_t{5}}, {"width", 7.9}});
    EXPECT_EQ(view_fakes::Describe(mView->frame()), "5,20,7,40");
    EXPECT_TRUE(mLog->empty()) << "the surface is not told";
    EXPECT_TRUE(PL2View::needsDisplay().empty());

    set({{"visible", false}});
    EXPECT_FALSE(mView->Visible);
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u);

    set({{"opacity", 2.5}, {"colour", "red"}});
    EXPECT_DOUBLE_EQ(mView->Opacity, 2.5);
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u) << "queued once, whatever the class answered";
    EXPECT_EQ(*mLog, (Log{"A PropertySet 1"}));

    // A string for "top" throws instead of being converted.
    EXPECT_THROW(set({{"top", "high"}}), platform::TypeMismatchException);
}

// Each of the four before/after pairs is checked. The state always ends as requested and the
// message as handled. A redraw is queued only when the state actually changed, and no log entry
// appears.
TEST_F(PL2ViewMessageTest, EnableAndDisableChangeOnlyAViewInTheOtherStateAndAlwaysAnswer) {
    for (const auto& [enable, enabledBefore] : std::vector<std::pair<bool, bool>>{
             {true, true}, {true, false}, {false, true}, {false, false}}) {
        mView->Enabled = enabledBefore;
        PL2View::needsDisplay().clear();
        mLog->clear();
        const auto message =
            Message("pl2view", enable ? FourCharCode("eanb") : FourCharCode("disb"));
        mView->PL2Object_Action(nullptr, message);
        EXPECT_EQ(mView->Enabled, enable) << enable << " " << enabledBefore;
        EXPECT_EQ(message->result, toolkit::PL2MessageResult::Handled);
        EXPECT_EQ(PL2View::needsDisplay().size(), enabledBefore == enable ? 0u : 1u);
        EXPECT_TRUE(mLog->empty()) << "neither the class nor the surface hears of it";
    }
}

TEST_F(PL2ViewMessageTest, AutoSizeIsAnsweredByEveryView) {
    const auto message = Message("pl2view", FourCharCode("atsz"));
    mView->PL2Object_Action(nullptr, message);
    EXPECT_EQ(message->result, toolkit::PL2MessageResult::Handled);
}

// An unknown "pl2view" selector goes to inner's class, then to the outer view hosting it, then to
// the host, and still ends as not handled.
TEST_F(PL2ViewMessageTest, OtherMessagesGoToTheClassThenUpTheChainOfSurfaces) {
    const auto outer = NestingView::Make(mLog, "outer", 0, 0, 100, 100);
    outer->attach(mHost, true);
    const auto inner = LoggingView::Make(mLog, "inner", 0, 0, 10, 10);
    outer->Host(inner);
    const auto sender = LoggingView::Make(mLog, "sender", 0, 0, 1, 1);

    const auto message = Message("pl2view", FourCharCode("zzzz"));
    inner->PL2Object_Action(sender, message);
    EXPECT_EQ(*mLog, (Log{"inner HandleMessage pl2view", "outer HandleMessage pl2view",
                          "host message pl2view"}));
    EXPECT_EQ(message->result, toolkit::PL2MessageResult::NotHandled);

    mLog->clear();
    const auto own = Message("custom", FourCharCode("zzzz"));
    // When inner sends the message to itself, only its own HandleMessage runs and the result is
    // Refused.
    inner->PL2Object_Action(inner, own);
    EXPECT_EQ(own->result, toolkit::PL2MessageResult::Refused)
        << "its own message is not passed on";
    EXPECT_EQ(*mLog, (Log{"inner HandleMessage custom"}));

    mLog->clear();
    const auto detached = LoggingView::Make(mLog, "alone", 0, 0, 1, 1);
    const auto lost = Message("custom", FourCharCode("zzzz"));
    // A view on no surface leaves the message not handled; a nil message throws.
    detached->PL2Object_Action(sender, lost);
    EXPECT_EQ(lost->result, toolkit::PL2MessageResult::NotHandled);
    EXPECT_THROW(detached->PL2Object_Action(sender, nullptr), platform::NilObjectException);
}

// Answers "custom" messages itself, with the result the test gives.
class AnsweringView : public LoggingView {
public:
    using LoggingView::LoggingView;
    int64_t Result = 0;

protected:
    // Sets the result the test chose and never calls the base handler, so its class logs no entry.
    void HandleMessage(const std::shared_ptr<toolkit::PL2Object>& /*sender*/,
                       const std::shared_ptr<PL2Message>& message) override {
        message->result = Result;
    }
};

// Handled and Refused both stop at the view. Only NotHandled lets the message go on to the host.
TEST_F(PL2ViewMessageTest, AnAnsweredOrRefusedMessageStopsAtTheView) {
    const auto view = PL2View::Make<AnsweringView>(mLog);
    view->attach(mHost, true);
    for (const int64_t result :
         {toolkit::PL2MessageResult::Handled, toolkit::PL2MessageResult::Refused}) {
        view->Result = result;
        const auto message = Message("custom", FourCharCode("zzzz"));
        view->PL2Object_Action(nullptr, message);
        EXPECT_EQ(message->result, result);
    }
    mLog->clear();
    view->Result = toolkit::PL2MessageResult::NotHandled;
    view->PL2Object_Action(nullptr, Message("custom", FourCharCode("zzzz")));
    EXPECT_EQ(*mLog, (Log{"host message custom"}));
}

// With no data key the value is filed under the property name; with "w" it is filed under "w".
// Either way it is the view's width, 30, and the item targets the view.
TEST_F(PL2ViewMessageTest, APropertyItemCarriesTheViewsValueUnderItsKey) {
    for (const auto& [dataKey, filedUnder] :
         std::vector<std::pair<std::string, std::string>>{{"", "width"}, {"w", "w"}}) {
        const auto item = mView->dataSpecifierForProperty("width", dataKey);
        EXPECT_EQ(item->target(), mView);
        platform::Dictionary params;
        item->addParameter(params);
        EXPECT_EQ(params.Keys(), (std::vector<Variant>{filedUnder}));
        EXPECT_EQ(params.Value(filedUnder), Variant(int64_t{30}));
    }
}

}  // namespace
