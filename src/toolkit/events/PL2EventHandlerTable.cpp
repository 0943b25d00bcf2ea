/*
 * Maps event codes to PL2EventHandler bindings in a dictionary, one binding per code. The
 * addTarget overloads build a binding in one of the three styles, and addEventHandler files it,
 * releasing any binding it replaces. triggerEventHandler calls the delegate if the binding has
 * one. Otherwise it sends the named call or the message to the target, or, for a name-style
 * binding fired by a hosted view, to the responder that answers the method. Removals release every
 * binding they take out.
 */
#include "toolkit/events/PL2EventHandlerTable.h"

#include "platform/values/RuntimeException.h"
#include "toolkit/events/PL2EventData.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/messaging/PL2HostedView.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2ObjectAlias.h"
#include "toolkit/messaging/PL2Responder.h"
#include "toolkit/messaging/PL2ViewHost.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace toolkit {

namespace {

// Whether a binding's target is the one being removed: the same object, or two aliases of one
// target code and name. A nil one stands for a binding without a live target.
bool SameTarget(const std::shared_ptr<PL2Object>& bound, const std::shared_ptr<PL2Object>& target) {
    // Two nils match, so a nil target removes the bindings whose target has gone or was never set;
    // a nil and a non-nil never match.
    if (!bound || !target) {
        return !bound && !target;
    }
    if (platform::Object::Same(bound, target)) {
        return true;
    }
    const auto boundAlias = std::dynamic_pointer_cast<PL2ObjectAlias>(bound);
    const auto aliasTarget = std::dynamic_pointer_cast<PL2ObjectAlias>(target);
    // An alias never matches a plain object, even the one it stands for.
    return boundAlias && aliasTarget && boundAlias->isEqual(aliasTarget);
}

}  // namespace

// Every method reaches the dictionary through Bindings, which raises if mTable is ever null.
PL2EventHandlerTable::PL2EventHandlerTable() : mTable(platform::Dictionary::Make()) {}

std::shared_ptr<platform::Object> PL2EventHandlerTable::createInstance() {
    return std::make_shared<PL2EventHandlerTable>();
}

platform::Dictionary& PL2EventHandlerTable::Bindings() const {
    if (!mTable) {
        throw platform::NilObjectException("The event handler table has no bindings.");
    }
    return *mTable;
}

std::shared_ptr<PL2EventHandler> PL2EventHandlerTable::HandlerAt(
    const platform::Variant& eventCode) const {
    // A missing code yields the nil default, which is read as no handler.
    return Bindings().Lookup(eventCode, {}).ObjectAs<PL2EventHandler>();
}

void PL2EventHandlerTable::addEventHandler(int64_t eventCode,
                                           const std::shared_ptr<PL2EventHandler>& handler) {
    if (!handler) {
        throw platform::NilObjectException("An event handler to bind.");
    }
    const std::shared_ptr<PL2EventHandler> bound = HandlerAt(eventCode);
    // Binding the same handler again changes nothing; releasing it here would empty the handler
    // that stays bound.
    if (bound == handler) {
        return;
    }
    if (bound) {
        // The replaced binding is emptied before it is overwritten, so it loses its items even if
        // the caller still holds it.
        bound->Release();
    }
    Bindings().Value(eventCode, handler);
}

void PL2EventHandlerTable::addTarget(const std::shared_ptr<PL2Object>& target, int64_t eventCode,
                                     const std::string& category, int64_t selector,
                                     std::vector<std::shared_ptr<PL2EventData>> data) {
    auto handler = std::make_shared<PL2EventHandler>();
    handler->messageCategory = category;
    handler->messageSelector = selector;
    handler->target(target);
    handler->messageData = std::move(data);
    addEventHandler(eventCode, handler);
}

void PL2EventHandlerTable::addTarget(const std::shared_ptr<PL2Object>& target,
                                     PL2EventHandler::PL2TargetActionDelegate action,
                                     int64_t eventCode) {
    auto handler = std::make_shared<PL2EventHandler>();
    handler->actionDelegate(std::move(action));
    handler->target(target);
    addEventHandler(eventCode, handler);
}

void PL2EventHandlerTable::addTarget(const platform::Variant& target, int64_t eventCode,
                                     const std::string& methodName) {
    auto handler = std::make_shared<PL2EventHandler>();
    // In the name style, a binding with no target looks for a responder through ResponderFor when
    // it fires.
    handler->useNewMessageSend = true;
    handler->messageCategory = methodName;
    handler->target(target.ObjectAs<PL2Object>());
    addEventHandler(eventCode, handler);
}

std::shared_ptr<PL2EventHandler> PL2EventHandlerTable::findEventHandler(int64_t eventCode) const {
    return HandlerAt(eventCode);
}

std::shared_ptr<PL2Object> PL2EventHandlerTable::targetForEvent(int64_t eventCode) const {
    const std::shared_ptr<PL2EventHandler> handler = HandlerAt(eventCode);
    return handler ? handler->target() : nullptr;
}

std::shared_ptr<PL2EventHandler> PL2EventHandlerTable::anyHandler() const {
    const platform::Dictionary& bindings = Bindings();
    // Which binding comes first depends on the dictionary's iteration order, not on when it was
    // added.
    return bindings.Count() == 0 ? nullptr : bindings.begin()->second.ObjectAs<PL2EventHandler>();
}

std::shared_ptr<PL2Object> PL2EventHandlerTable::anyTarget() const {
    // Bindings whose target has gone are skipped; the first live target in iteration order is
    // returned.
    for (const auto& [eventCode, bound] : Bindings()) {
        const auto handler = bound.ObjectAs<PL2EventHandler>();
        if (auto target = handler ? handler->target() : nullptr) {
            return target;
        }
    }
    return nullptr;
}

void PL2EventHandlerTable::removeEventHandler(int64_t eventCode) {
    const std::shared_ptr<PL2EventHandler> handler = HandlerAt(eventCode);
    // Release runs only when an entry was actually removed and it held a handler.
    if (Bindings().Remove(eventCode) && handler) {
        handler->Release();
    }
}

void PL2EventHandlerTable::removeEventHandler(const std::shared_ptr<PL2EventHandler>& handler) {
    for (const platform::Variant& eventCode : Bindings().Keys()) {
        // Only the first code found for handler is removed; a handler bound under two codes keeps
        // its other binding. A nil handler removes nothing.
        if (handler && HandlerAt(eventCode) == handler) {
            removeEventHandler(eventCode.IntegerValue());
            return;
        }
    }
}

void PL2EventHandlerTable::removeTarget(const std::shared_ptr<PL2Object>& target,
                                        int64_t eventCode) {
    for (const platform::Variant& code : Bindings().Keys()) {
        // eventCode 0 means every code. For example, removeTarget(t, 0) drops all of t's bindings,
        // while removeTarget(t, 'actn') checks only that code.
        if (eventCode != 0 && code.IntegerValue() != eventCode) {
            continue;
        }
        const std::shared_ptr<PL2EventHandler> handler = HandlerAt(code);
        if (handler && SameTarget(handler->target(), target)) {
            // Each matching binding is emptied before its entry is removed; the local handler
            // keeps it alive through both steps.
            handler->Release();
            Bindings().Remove(code);
        }
    }
}

void PL2EventHandlerTable::removeAllEventHandlers() {
    platform::Dictionary& bindings = Bindings();
    // Every handler is released before the dictionary is cleared; values that are not handlers are
    // simply cleared with it.
    for (const platform::Variant& bound : bindings.Values()) {
        if (const auto handler = std::dynamic_pointer_cast<PL2EventHandler>(
                bound.IsObject() ? bound.ObjectValue() : nullptr)) {
            handler->Release();
        }
    }
    bindings.Clear();
}

std::shared_ptr<PL2Object> PL2EventHandlerTable::ResponderFor(
    const PL2EventHandler& handler, const std::shared_ptr<PL2Object>& sender) {
    const auto view = std::dynamic_pointer_cast<PL2HostedView>(sender);
    // Only a name-style binding with a method name, fired by a hosted view, looks for a responder.
    // Any other binding without a target does not fire.
    if (!handler.useNewMessageSend || !view || handler.messageCategory.empty()) {
        return nullptr;
    }
    const std::shared_ptr<PL2ViewHost> root = view->viewHost(true);
    const std::shared_ptr<PL2Responder> first = root ? root->firstResponder() : nullptr;
    if (!first) {
        return nullptr;
    }
    // The search starts at the host's first responder, looking for an object that answers
    // messageCategory.
    return Plinth2Engine::PL2MessageFindResponder(first, handler.messageCategory, {})
        .ObjectAs<PL2Object>();
}

bool PL2EventHandlerTable::triggerEventHandler(int64_t eventCode,
                                               const std::shared_ptr<PL2Object>& sender,
                                               const platform::DictionaryRef& eventData) {
    // Held while it fires, so a receiver that drops the binding cannot pull it away mid-way.
    const std::shared_ptr<PL2EventHandler> handler = HandlerAt(eventCode);
    if (!handler) {
        return false;
    }
    // A delegate takes precedence over the other styles: target, category and data are ignored,
    // and the firing counts as done. The delegate is copied, so a delegate that rebinds the event
    // keeps running.
    if (handler->actionDelegate()) {
        const PL2EventHandler::PL2TargetActionDelegate delegate = handler->actionDelegate();
        delegate(sender);
        return true;
    }
    // A live target is used as it is; a responder is looked up only when the target is missing.
    std::shared_ptr<PL2Object> receiver = handler->target();
    if (!receiver) {
        receiver = ResponderFor(*handler, sender);
    }
    if (!receiver) {
        return false;
    }
    // The method gets the sender as its only parameter; the event data and the items are not used.
    if (handler->useNewMessageSend) {
        Plinth2Engine::PL2MessageSend(receiver, handler->messageCategory, {sender});
        return true;
    }
    const platform::DictionaryRef params =
        eventData ? platform::Dictionary::Copy(eventData) : platform::Dictionary::Make();
    // The list is copied, so changes to the handler's items during addParameter do not disturb
    // this loop.
    const std::vector<std::shared_ptr<PL2EventData>> items = handler->messageData;
    for (const std::shared_ptr<PL2EventData>& item : items) {
        // Event data takes precedence: an item whose key the event already supplies adds nothing,
        // and of two items with one key the first wins. For example, a button's Action that
        // carries 'valu' skips a 'valu' item.
        if (item && !params->HasKey(item->messageDataKey)) {
            item->addParameter(*params);
        }
    }
    auto message = std::make_shared<PL2Message>();
    message->category = handler->messageCategory;
    message->selector = handler->messageSelector;
    message->params = params;
    // The result is true whenever a receiver was found, whatever the receiver does with the
    // message.
    Plinth2Engine::PL2SendMessage(sender, receiver, message);
    return true;
}

const PL2ArchiveFields<PL2EventHandlerTable>& PL2EventHandlerTable::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2EventHandlerTable>;
    // The whole dictionary is archived under "mtable", with the handlers in it.
    static const Fields fields{
        Fields::Dictionary("mtable", &PL2EventHandlerTable::mTable),
    };
    return fields;
}

void PL2EventHandlerTable::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2EventHandlerTable::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
