#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/values/Object.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/buttons/PL2StateButtonView.h"
#include "toolkit/drawing/PL2Theme.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2Responder.h"

// Buttons of this layer that write their own events to the shared log of the view fakes, and a
// target that logs what it is sent, so a test reads the order of events across them.
namespace button_fakes {

using view_fakes::Log;

// A spot as a log shows it: its tag when it has a text tag, else its rectangle; "nil".
std::string SpotName(const std::shared_ptr<toolkit::PL2Rect>& spot);

// A push button that logs its Action with the pressed look at that moment and can raise there.
class LoggingPushButton : public toolkit::PL2PushButtonView {
public:
    explicit LoggingPushButton(std::shared_ptr<Log> log) : mLog(std::move(log)) {}

    // A button called name at the frame, made through PL2View::Make (the frame set through resize
    // and move); nothing is logged.
    static std::shared_ptr<LoggingPushButton> Make(const std::shared_ptr<Log>& log,
                                                   const std::string& name, int64_t left,
                                                   int64_t top, int64_t width, int64_t height);

    // Action raises this after logging.
    bool Raises = false;

protected:
    // "B Action 0,0,80,20 at 50,25 pressed" (or "released").
    void Action(const std::shared_ptr<toolkit::PL2Rect>& spot, int64_t x, int64_t y) override;

private:
    std::shared_ptr<Log> mLog;
};

// A state button that logs its Action, its other messages and its redraw requests, and can
// change its bounds and step as a multi-state button's subclass would.
class LoggingStateButton : public toolkit::PL2StateButtonView {
public:
    explicit LoggingStateButton(std::shared_ptr<Log> log) : mLog(std::move(log)) {}

    static std::shared_ptr<LoggingStateButton> Make(const std::shared_ptr<Log>& log,
                                                    const std::string& name);

    void Bounds(int64_t minimum, int64_t maximum, int64_t step) {
        mMinimum = minimum;
        mMaximum = maximum;
        mStep = step;
    }
    int64_t Raw() const { return IntegerValue(); }
    void Raw(int64_t value) { IntegerValue(value); }
    void Style(int64_t style) { mStateStyle = style; }
    void Arrange() { ArrangeSpots(); }

protected:
    // "R Action picture at 3,4 value 1".
    void Action(const std::shared_ptr<toolkit::PL2Rect>& spot, int64_t x, int64_t y) override;
    // "R HandleMessage other".
    void HandleMessage(const std::shared_ptr<toolkit::PL2Object>& sender,
                       const std::shared_ptr<toolkit::PL2Message>& message) override;

private:
    std::shared_ptr<Log> mLog;
};

// Logs every message it is sent ("target clicks from B") and keeps the last one.
class MessageTarget : public platform::Object, public toolkit::PL2Object {
public:
    MessageTarget(std::string name, std::shared_ptr<Log> log)
        : Name(std::move(name)), mLog(std::move(log)) {}

    std::string Name;
    std::shared_ptr<toolkit::PL2Message> Received;
    // PL2Object_Action raises this after logging.
    bool Raises = false;

    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                          const std::shared_ptr<toolkit::PL2Message>& message) override;

private:
    std::shared_ptr<Log> mLog;
};

// Whoever receives a toolbar item's action: it answers the action's name ("doThing") and
// "validateToolbarItem" as the test sets it, and keeps what it was asked to validate.
class Validator : public platform::Object, public toolkit::PL2Object, public toolkit::PL2Responder {
public:
    bool AnswersAction = false;
    bool AnswersValidate = false;
    // Its answer to "validateToolbarItem".
    bool Reply = true;
    platform::VariantArray Asked;

    bool respondsToMethod(const std::string& name) const override;
    platform::Variant performMethod(const std::string& name,
                                    const platform::VariantArray& params) override;
    std::shared_ptr<toolkit::PL2Responder> nextResponder() const override { return nullptr; }
    void nextResponder(const std::shared_ptr<toolkit::PL2Responder>& /*next*/) override {}
};

// A theme that draws nothing and keeps each part it was asked for with its parameters.
class RecordingTheme : public toolkit::PL2Theme {
public:
    struct Request {
        std::string Part;
        int64_t State;
        platform::VariantArray Params;
    };
    std::vector<Request> Requests;
    // What drawPart answers.
    bool Draws = true;

protected:
    bool PerformDrawPart(toolkit::PL2Graphics& /*g*/, const std::string& part, int64_t state,
                         const platform::VariantArray& params) override {
        Requests.push_back({part, state, params});
        return Draws;
    }
};

// What a receiver raises in the fakes.
struct FakeFailure : std::runtime_error {
    FakeFailure() : std::runtime_error("a receiver failed") {}
};

}  // namespace button_fakes
