#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/MenuItem.h"
#include "toolkit/messaging/PL2MenuItemContext.h"
#include "toolkit/messaging/PL2Object.h"

namespace toolkit {

class PL2EventData;
class PL2EventHandlerTable;

// A platform menu item that acts through toolkit messages. Its receiver is its target, or
// without one the first responder that answers actionSelector, searched from the focus view of
// its responder host when it has one (a contextual menu's window), else of the front window. Before
// its menu shows, the item enables itself: a receiver that answers "validateMenuItem" decides
// (called with the item); otherwise the item is enabled when its receiver answers actionSelector.
// Chosen, it calls actionSelector on its receiver with itself as the one parameter, when the
// receiver answers it, then redraws the views that asked for it; a choice that reached a receiver
// is handled, and no menu handler of the same name runs. It is never a responder itself and ignores
// every message.
class PL2MenuItem : public platform::MenuItem, public PL2Object, public PL2MenuItemContext {
public:
    // Enabled only by Event_EnableMenu, never automatically. Text, tag and actionSelector are
    // set by the creator.
    PL2MenuItem();
    // Drops every binding of its table.
    ~PL2MenuItem() override;

    // The method called when the item is chosen; "" makes the item inert: disabled, and choosing
    // it does nothing.
    std::string actionSelector;

    // The explicit receiver, held weakly also when it is an alias; nullptr when none was set or
    // it has gone, and the item then looks for a responder.
    std::shared_ptr<PL2Object> target() const { return mTarget.lock(); }
    void target(const std::shared_ptr<PL2Object>& value) { mTarget = value; }

    // The view host, held weakly, whose focus view the search for a receiver starts from: the
    // window a contextual menu was opened in, which need not be the front one. nullptr (or a host
    // gone) searches from the front window, as a menu bar's item does.
    std::shared_ptr<platform::Object> responderHost() const { return mResponderHost.lock(); }
    void responderHost(const std::shared_ptr<platform::Object>& host) { mResponderHost = host; }

    // Binds a message-style event in the item's table, which its own action does not fire. Both
    // raise NilObjectException when a subclass left the item without a table.
    void addTarget_Deprecated(const std::shared_ptr<PL2Object>& bindingTarget, int64_t eventCode,
                              const std::string& category, int64_t selector,
                              std::vector<std::shared_ptr<PL2EventData>> data);
    void removeTarget(const std::shared_ptr<PL2Object>& bindingTarget, int64_t eventCode);

    // Chosen: true when inert (nothing done) or when the receiver was called, which ends the
    // choice; false when no receiver answered, so that the platform's handlers may take it.
    bool Event_Action() override;
    void Event_EnableMenu() override;

protected:
    std::shared_ptr<PL2EventHandlerTable> EventHandlerTable;

private:
    PL2EventHandlerTable& Table() const;
    // The target, else the first responder that answers actionSelector; nullptr for neither.
    std::shared_ptr<PL2Object> Receiver();
    std::shared_ptr<platform::Object> Self();

    std::weak_ptr<PL2Object> mTarget;
    std::weak_ptr<platform::Object> mResponderHost;
};

}  // namespace toolkit
