/*
 * Wraps a platform menu item so that choosing it, or preparing its menu, sends toolkit messages by
 * name. Receiver() picks the receiver: the explicit target, else a responder found by name.
 * Event_Action and Event_EnableMenu both use it, so their outcomes stay consistent. The event
 * handler table only stores bindings added through this item, and it is released when the item is
 * destroyed.
 */
#include "toolkit/events/PL2MenuItem.h"

#include "platform/values/RuntimeException.h"
#include "toolkit/events/PL2DisplayHook.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace toolkit {

namespace {

// The method a receiver may answer to decide, given the item, whether the item is enabled.
const std::string kValidate = "validateMenuItem";

}  // namespace

PL2MenuItem::PL2MenuItem() : EventHandlerTable(std::make_shared<PL2EventHandlerTable>()) {
    // Automatic enabling is off, so only Event_EnableMenu changes Enabled.
    AutoEnable(false);
}

PL2MenuItem::~PL2MenuItem() {
    // A subclass may have cleared the protected table, so it is checked before the bindings are
    // released.
    if (EventHandlerTable) {
        EventHandlerTable->Release();
    }
}

PL2EventHandlerTable& PL2MenuItem::Table() const {
    if (!EventHandlerTable) {
        throw platform::NilObjectException("A menu item without its event handler table.");
    }
    return *EventHandlerTable;
}

void PL2MenuItem::addTarget_Deprecated(const std::shared_ptr<PL2Object>& bindingTarget,
                                       int64_t eventCode, const std::string& category,
                                       int64_t selector,
                                       std::vector<std::shared_ptr<PL2EventData>> data) {
    Table().addTarget(bindingTarget, eventCode, category, selector, std::move(data));
}

void PL2MenuItem::removeTarget(const std::shared_ptr<PL2Object>& bindingTarget, int64_t eventCode) {
    Table().removeTarget(bindingTarget, eventCode);
}

std::shared_ptr<platform::Object> PL2MenuItem::Self() {
    return weak_from_this().lock();
}

std::shared_ptr<PL2Object> PL2MenuItem::Receiver() {
    if (auto explicitTarget = target()) {
        return explicitTarget;
    }
    // With no live host, the search for a responder starts from the item itself.
    const std::shared_ptr<platform::Object> host = responderHost();
    return Plinth2Engine::PL2MessageFindResponder(
               {}, actionSelector, host ? platform::Variant(host) : platform::Variant(Self()))
        .ObjectAs<PL2Object>();
}

bool PL2MenuItem::Event_Action() {
    if (actionSelector.empty()) {
        return true;
    }
    // A target that does not answer the name would only raise; choosing sends nothing then.
    bool sent = false;
    if (const auto receiver = Receiver();
        receiver && Plinth2Engine::PL2MessageFound(receiver, actionSelector)) {
        Plinth2Engine::PL2MessageSend(receiver, actionSelector, {Self()});
        sent = true;
    }
    // Redraws run whether or not anything was sent.
    PL2DisplayHook::displayAllIfNeeded();
    // Once sent, the choice is handled: a menu handler of the same name must not act on it again.
    return sent;
}

void PL2MenuItem::Event_EnableMenu() {
    if (actionSelector.empty()) {
        // An empty selector always disables the item, whatever its receiver answers.
        Enabled(false);
        return;
    }
    const std::shared_ptr<PL2Object> receiver = Receiver();
    if (!receiver) {
        Enabled(false);
    } else if (Plinth2Engine::PL2MessageFound(receiver, kValidate)) {
        // A receiver's validation answer overrides whether it answers actionSelector, e.g. false
        // disables the item even when the action exists.
        Enabled(Plinth2Engine::PL2MessageSend(receiver, kValidate, {Self()}).BooleanValue());
    } else {
        Enabled(Plinth2Engine::PL2MessageFound(receiver, actionSelector));
    }
}

}  // namespace toolkit
