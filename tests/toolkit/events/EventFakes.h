#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../messaging/FakeToolkitObjects.h"
#include "platform/desktop/Window.h"
#include "platform/values/Dictionary.h"
#include "toolkit/events/PL2EventClasses.h"
#include "toolkit/events/PL2EventData.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/messaging/PL2Message.h"

// Receivers and items for the event bindings' tests.
namespace event_fakes {

// A FakeObject that keeps each message delivered to it and its sender.
class MessageSink : public messaging_fakes::FakeObject {
public:
    using FakeObject::FakeObject;

    std::vector<std::shared_ptr<toolkit::PL2Message>> Messages;
    std::vector<std::shared_ptr<toolkit::PL2Object>> Senders;

    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                          const std::shared_ptr<toolkit::PL2Message>& message) override;
};

// An object with named properties, read and tested through the standard property messages
// ("pl2o_property" 'getp' and 'hasp').
class PropertyObject : public messaging_fakes::FakeObject {
public:
    using FakeObject::FakeObject;

    platform::DictionaryRef Properties = platform::Dictionary::Make();

    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                          const std::shared_ptr<toolkit::PL2Message>& message) override;
};

// An item that notes its release in a shared log.
class LoggingData : public toolkit::PL2EventData {
public:
    LoggingData(std::string name, std::vector<std::string>& log)
        : mName(std::move(name)), mLog(log) {}

    void Release() override { mLog.push_back("release " + mName); }

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

// The class registry filed with the default classes, the event classes among them, while this
// lives, so that archives of event bindings can be rebuilt.
class EventClassRegistry {
public:
    EventClassRegistry() {
        toolkit::PL2EventClasses::supplyFactories();
        toolkit::PL2CodingFactory::initializeDefaultObjects();
    }
    ~EventClassRegistry() { toolkit::PL2CodingFactory::reset(); }
    EventClassRegistry(const EventClassRegistry&) = delete;
    EventClassRegistry& operator=(const EventClassRegistry&) = delete;
};

// A real window of the desktop, shown in front, whose views surface hosts (held weakly, as every
// window holds its surface); nullptr hosts none.
std::shared_ptr<platform::Window> OpenWindowHosting(
    const std::shared_ptr<platform::Object>& surface);

// The parameters of a delivered message as "key=value" texts, in key order.
std::vector<std::string> ParamTexts(const toolkit::PL2Message& message);

}  // namespace event_fakes
