/*
 * Implements the logging fakes, which add one line to the shared log naming themselves, the spot
 * and the point, so a test can read the order of events. The push button and the message target
 * can then throw FakeFailure, and they log before throwing, so a failing event still shows in the
 * log. The validator answers a method only when the test has turned on that method's flag.
 */
#include "ButtonFakes.h"

#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2TagRect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/views/PL2View.h"

namespace button_fakes {

namespace {

// Formats a point as "x,y", for example "3,4".
std::string At(int64_t x, int64_t y) {
    return std::to_string(x) + "," + std::to_string(y);
}

std::string NameOf(const std::shared_ptr<toolkit::PL2Object>& object) {
    const auto view = std::dynamic_pointer_cast<toolkit::PL2View>(object);
    // A sender that is not a view logs as "someone".
    return view ? view->Name : "someone";
}

}  // namespace

std::string SpotName(const std::shared_ptr<toolkit::PL2Rect>& spot) {
    const auto tagged = std::dynamic_pointer_cast<toolkit::PL2TagRect>(spot);
    // A spot tagged with a string logs as that tag, for example "picture"; any other spot, tagged
    // or not, is logged by view_fakes::Describe.
    if (tagged && tagged->tag.Holds<std::string>()) {
        return tagged->tag.StringValue();
    }
    return view_fakes::Describe(spot);
}

std::shared_ptr<LoggingPushButton> LoggingPushButton::Make(const std::shared_ptr<Log>& log,
                                                           const std::string& name, int64_t left,
                                                           int64_t top, int64_t width,
                                                           int64_t height) {
    auto button = toolkit::PL2View::Make<LoggingPushButton>(log);
    button->Name = name;
    button->move(left, top, false);
    button->resize(width, height, false);
    return button;
}

void LoggingPushButton::Action(const std::shared_ptr<toolkit::PL2Rect>& spot, int64_t x,
                               int64_t y) {
    // MouseWithin is read when Action runs, so the line shows whether the pointer was still over
    // the button at that moment.
    mLog->push_back(Name + " Action " + SpotName(spot) + " at " + At(x, y) +
                    (MouseWithin() ? " pressed" : " released"));
    // The throw comes after logging, so the action's line is in the log even when it fails.
    if (Raises) {
        throw FakeFailure();
    }
}

std::shared_ptr<LoggingStateButton> LoggingStateButton::Make(const std::shared_ptr<Log>& log,
                                                             const std::string& name) {
    auto button = toolkit::PL2View::Make<LoggingStateButton>(log);
    button->Name = name;
    return button;
}

void LoggingStateButton::Action(const std::shared_ptr<toolkit::PL2Rect>& spot, int64_t x,
                                int64_t y) {
    // mValue is logged as it stands when Action runs.
    mLog->push_back(Name + " Action " + SpotName(spot) + " at " + At(x, y) + " value " +
                    std::to_string(mValue));
}

void LoggingStateButton::HandleMessage(const std::shared_ptr<toolkit::PL2Object>& /*sender*/,
                                       const std::shared_ptr<toolkit::PL2Message>& message) {
    mLog->push_back(Name + " HandleMessage " + message->category);
}

void MessageTarget::PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                                     const std::shared_ptr<toolkit::PL2Message>& message) {
    mLog->push_back(Name + " " + message->category + " from " + NameOf(sender));
    // Received keeps only the latest message; earlier ones are in the log alone.
    Received = message;
    if (Raises) {
        throw FakeFailure();
    }
}

bool Validator::respondsToMethod(const std::string& name) const {
    // Only these two names can answer true, and each only while its flag is set.
    return (name == "doThing" && AnswersAction) ||
           (name == "validateToolbarItem" && AnswersValidate);
}

platform::Variant Validator::performMethod(const std::string& name,
                                           const platform::VariantArray& params) {
    // Every call other than an enabled validateToolbarItem, doThing included, falls through to
    // PL2Object's own performMethod.
    if (name != "validateToolbarItem" || !AnswersValidate) {
        return PL2Object::performMethod(name, params);
    }
    // Asked keeps the parameters of the latest validation request, and Reply is answered
    // unchanged.
    Asked = params;
    return Reply;
}

}  // namespace button_fakes
