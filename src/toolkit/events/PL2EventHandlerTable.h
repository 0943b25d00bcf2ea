#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Dictionary.h"
#include "platform/values/Object.h"
#include "platform/values/Variant.h"
#include "toolkit/events/PL2EventHandler.h"
#include "toolkit/geometry/PL2Coding.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2EventData;
class PL2Object;

// The bindings of one toolkit object's events (a view's, a menu item's): at most one
// PL2EventHandler per event code (PL2EventCode), which the owner fires with
// triggerEventHandler. The table owns its handlers; a handler that leaves it (replaced, removed,
// dropped) is released, also when someone else still holds it. Handlers hold their targets
// weakly, so a table keeps no receiver alive, and a binding whose receiver has gone stays until
// it is removed or replaced. Lookups walk the codes in the order they were first bound.
//
// Every operation raises NilObjectException when a decoder left the table without bindings
// (nil), and IllegalCastException at a decoded entry that is no handler.
class PL2EventHandlerTable : public platform::Object, public PL2Coding {
public:
    PL2EventHandlerTable();

    static std::shared_ptr<platform::Object> createInstance();

    // Binds handler to eventCode, releasing the handler bound there before; binding the handler
    // that is bound there already changes nothing. NilObjectException for a nil handler.
    void addEventHandler(int64_t eventCode, const std::shared_ptr<PL2EventHandler>& handler);
    // Message style: the table keeps its own list of the items.
    void addTarget(const std::shared_ptr<PL2Object>& target, int64_t eventCode,
                   const std::string& category, int64_t selector,
                   std::vector<std::shared_ptr<PL2EventData>> data);
    // Delegate style; the target is kept for the lookups and removals, not for delivery.
    void addTarget(const std::shared_ptr<PL2Object>& target,
                   PL2EventHandler::PL2TargetActionDelegate action, int64_t eventCode);
    // Name style. A nil target makes the binding look for its receiver when it fires; an object
    // that is no toolkit object raises IllegalCastException.
    void addTarget(const platform::Variant& target, int64_t eventCode,
                   const std::string& methodName);

    // The handler bound to eventCode, or nullptr.
    std::shared_ptr<PL2EventHandler> findEventHandler(int64_t eventCode) const;
    // The live target of eventCode's binding, or nullptr.
    std::shared_ptr<PL2Object> targetForEvent(int64_t eventCode) const;
    // The handler of the first code bound, or nullptr.
    std::shared_ptr<PL2EventHandler> anyHandler() const;
    // The first live target of the bindings, or nullptr.
    std::shared_ptr<PL2Object> anyTarget() const;

    // Drops and releases eventCode's binding; an unbound code does nothing.
    void removeEventHandler(int64_t eventCode);
    // Drops and releases handler under the first code it is bound to; nothing when it is not
    // bound. Handlers compare by identity.
    void removeEventHandler(const std::shared_ptr<PL2EventHandler>& handler);
    // Drops and releases the bindings of eventCode (every code for 0) whose target is target: the
    // same object, or an alias equal to an alias target. A nil target drops the bindings whose
    // target was never set or has gone.
    void removeTarget(const std::shared_ptr<PL2Object>& target, int64_t eventCode);
    // Releases every handler in code order and empties the table, which stays usable.
    void removeAllEventHandlers();
    void Release() { removeAllEventHandlers(); }

    // Fires eventCode's binding from sender with eventData (nil allowed, never changed):
    // - delegate style: calls the delegate with sender;
    // - otherwise the receiver is the live target; a name-style binding without one, fired by a
    //   view that is shown, asks the responder chain of the view's root host, from its first
    //   responder, for the first object that answers the method name;
    // - name style: calls the method with sender as its one parameter;
    // - message style: delivers a new message of the binding's category and selector whose
    //   parameters are eventData's entries, then each item's, in order, whose key is not there
    //   yet (so the event's data wins, and the first of two items of one key).
    // True when something was delivered, whatever the receiver did with it; false for an
    // unbound code or when no receiver was found. What delivery raises passes on.
    bool triggerEventHandler(int64_t eventCode, const std::shared_ptr<PL2Object>& sender,
                             const platform::DictionaryRef& eventData);

    // Key "mtable": the bindings, a dictionary of codes to handlers.
    void encodeWithCoder(PL2Encoder& coder) const override;
    // Takes the decoded dictionary whole, nil included; the handlers held before are dropped
    // unreleased.
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2EventHandlerTable"; }

private:
    platform::Dictionary& Bindings() const;
    std::shared_ptr<PL2EventHandler> HandlerAt(const platform::Variant& eventCode) const;
    // The receiver of a binding with no live target, found from sender; nullptr when there is
    // none.
    static std::shared_ptr<PL2Object> ResponderFor(const PL2EventHandler& handler,
                                                   const std::shared_ptr<PL2Object>& sender);

    platform::DictionaryRef mTable;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2EventHandlerTable>& ArchiveFields();
};

}  // namespace toolkit
