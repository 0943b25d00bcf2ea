#pragma once

#include <memory>
#include <vector>

#include "platform/values/Object.h"
#include "toolkit/drawing/PL2Theme.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2Object.h"

// What the tests of the controls share: a receiver of their announcements and the default theme
// made current for a test.
namespace control_fakes {

// A target that keeps every message it receives and who sent each.
class MessageTarget : public platform::Object, public toolkit::PL2Object {
public:
    std::vector<std::shared_ptr<platform::Object>> Senders;
    std::vector<std::shared_ptr<toolkit::PL2Message>> Received;

    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                          const std::shared_ptr<toolkit::PL2Message>& message) override;
};

// The default theme is the current theme while this lives.
class CurrentDefaultTheme {
public:
    CurrentDefaultTheme();
    ~CurrentDefaultTheme();
    CurrentDefaultTheme(const CurrentDefaultTheme&) = delete;
    CurrentDefaultTheme& operator=(const CurrentDefaultTheme&) = delete;
};

}  // namespace control_fakes
