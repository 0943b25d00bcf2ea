/*
 * Implements both observer tables of the notification center. Each post first gathers its
 * recipients under that table's mutex, dropping or skipping observers that are gone, and then
 * delivers with the lock released. Name-table posts call the observer's method by name through
 * Plinth2Engine::PL2MessageSend on a PL2Proxy. Category-table posts send a fresh PL2Message
 * through Plinth2Engine::PL2SendMessage. Removing an observer clears the category table first and
 * then every name registration of that observer.
 */
#include "toolkit/messaging/PL2NotificationCenter.h"

#include <algorithm>

#include "platform/values/RuntimeException.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2Notification.h"
#include "toolkit/messaging/PL2Proxy.h"
#include "toolkit/messaging/PL2_NotificationObserver.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace toolkit {

namespace {

// The selector that never reaches the catch-all observers.
constexpr int64_t kNotForTheCatchAll = 2000;

// A variant's object as a PL2Object: nullptr for nil, IllegalCastException for anything else.
std::shared_ptr<PL2Object> ObserverOf(const platform::Variant& observer) {
    if (observer.IsNil()) {
        return nullptr;
    }
    // A non-object value and an object that is not a PL2Object both end as nullptr, so both raise
    // the same exception.
    auto object = observer.IsObject() ? std::dynamic_pointer_cast<PL2Object>(observer.ObjectValue())
                                      : nullptr;
    if (!object) {
        throw platform::IllegalCastException("The observer is not a toolkit object.");
    }
    return object;
}

// Whether a registration's filter lets a post of object through. A filter whose object is gone
// lets nothing through: it must not turn into no filter.
bool Matches(const PL2_NotificationObserver& registration, const platform::Variant& object) {
    // Checked before the filter is read, so that a gone filter cannot reach the nil test below as
    // if no filter had been set.
    if (registration.hadObject()) {
        return false;
    }
    const platform::Variant filter = registration.objectValue();
    return filter.IsNil() || platform::Variant::Compare(filter, object) == 0;
}

}  // namespace

std::shared_ptr<PL2NotificationCenter> PL2NotificationCenter::defaultNotificationCenter() {
    return Plinth2Engine::PL2DefaultNotificationCenter();
}

PL2NotificationCenter::NameRegistrations* PL2NotificationCenter::registrationsOf(
    const std::string& name) {
    // This is a linear search over names in first-registration order. The pointer it returns is
    // used only while the lock is held.
    const auto found =
        std::find_if(mNotificationLookup.begin(), mNotificationLookup.end(),
                     [&](const NameRegistrations& list) { return list.name == name; });
    return found == mNotificationLookup.end() ? nullptr : &*found;
}

void PL2NotificationCenter::addObserver(const platform::Variant& observer,
                                        const std::string& selector, const std::string& name,
                                        const platform::Variant& object) {
    auto registration = std::make_shared<PL2_NotificationObserver>();
    registration->target = PL2Proxy::proxyWithTarget(ObserverOf(observer));
    // A nil object is never assigned, so the registration has no filter.
    if (!object.IsNil()) {
        registration->objectValue(object);
    }
    registration->selector = selector;

    const std::lock_guard lock(mProtectNotificationLookup);
    NameRegistrations* list = registrationsOf(name);
    if (list == nullptr) {
        // The first registration of a name appends its list at the end, which keeps names in
        // first-registration order.
        list = &mNotificationLookup.emplace_back(NameRegistrations{name, {}});
    }
    list->registrations.push_back(std::move(registration));
}

void PL2NotificationCenter::postNotification(const std::string& name,
                                             const platform::Variant& object,
                                             const platform::DictionaryRef& userInfo) {
    // Matching registrations are copied here under the lock so that delivery can run without it. A
    // handler that registers or removes changes the table, not this list.
    Registrations delivery;
    {
        const std::lock_guard lock(mProtectNotificationLookup);
        const auto collect = [&](Registrations& registrations) {
            // Walking backward lets erase drop a gone observer without skipping an index. It also
            // collects the newest registration first: registrations A, B, C give delivery C, B, A.
            for (size_t i = registrations.size(); i-- > 0;) {
                if (registrations[i]->observerGone()) {
                    registrations.erase(registrations.begin() + static_cast<ptrdiff_t>(i));
                } else if (Matches(*registrations[i], object)) {
                    delivery.push_back(registrations[i]);
                }
            }
        };
        // With the empty name every list is collected in name order, each newest first, so an
        // observer registered under two names is called twice.
        if (name.empty()) {
            for (NameRegistrations& list : mNotificationLookup) {
                collect(list.registrations);
            }
        } else if (NameRegistrations* list = registrationsOf(name)) {
            collect(list->registrations);
        }
    }
    for (const auto& registration : delivery) {
        // An earlier observer's handler may have let this one go.
        if (registration->observerGone()) {
            continue;
        }
        auto notification = std::make_shared<PL2Notification>();
        notification->name = name;
        notification->objectValue(object);
        notification->userInfo = userInfo;
        // The call runs outside the lock, so the handler may post on this center again without
        // blocking on mProtectNotificationLookup.
        Plinth2Engine::PL2MessageSend(registration->target, registration->selector,
                                      {platform::Variant(notification)});
    }
}

void PL2NotificationCenter::removeObserver(const platform::Variant& observer) {
    // ObserverOf runs first, so an observer that is not a PL2Object raises before either table
    // changes. The empty name and nil object then remove all of its name registrations.
    removeObserver_Deprecated(ObserverOf(observer));
    removeObserver(observer, "", platform::Variant());
}

void PL2NotificationCenter::removeObserver(const platform::Variant& observer,
                                           const std::string& name,
                                           const platform::Variant& object) {
    // When the observer is not an object, removed is nullptr and the pass below only prunes
    // registrations whose observer is gone.
    const std::shared_ptr<platform::Object> removed =
        observer.IsObject() ? observer.ObjectValue() : nullptr;
    const std::lock_guard lock(mProtectNotificationLookup);
    for (NameRegistrations& list : mNotificationLookup) {
        if (!name.empty() && list.name != name) {
            continue;
        }
        std::erase_if(list.registrations, [&](const auto& registration) {
            // Gone observers are dropped from every list visited, whoever is being removed.
            if (registration->observerGone()) {
                return true;
            }
            // Identity is checked on the proxy's target with platform::Object::Same, not on the
            // proxy itself.
            if (!removed || !platform::Object::Same(registration->target->target(), removed)) {
                return false;
            }
            return object.IsNil() ||
                   platform::Variant::Compare(registration->objectValue(), object) == 0 ||
                   registration->hadObject();
        });
    }
}

void PL2NotificationCenter::addObserver_Deprecated(const std::shared_ptr<PL2Object>& observer,
                                                   const std::string& category, int64_t selector) {
    if (!observer) {
        throw platform::NilObjectException();
    }
    const std::lock_guard lock(mProtectObserverTable);
    if (category.empty()) {
        mCatchAll.Insert(observer);
        return;
    }
    // operator[] creates the category entry and the selector's set on first use. Removal never
    // erases them, so they stay even when empty.
    mObserverTable[category][selector].Insert(observer);
}

void PL2NotificationCenter::postNotification_Deprecated(const std::shared_ptr<PL2Object>& sender,
                                                        int64_t selector,
                                                        const std::string& category,
                                                        const platform::DictionaryRef& params) {
    // Only this pair is refused. An empty category with a nonzero selector reaches the catch-all
    // alone, and nobody at all for selector 2000.
    if (selector == 0 && category.empty()) {
        throw platform::TypeMismatchException();
    }
    PL2ObserverSet recipients;
    {
        const std::lock_guard lock(mProtectObserverTable);
        // An empty category skips the table and leaves only the catch-all.
        const auto entry = category.empty() ? mObserverTable.end() : mObserverTable.find(category);
        if (entry != mObserverTable.end()) {
            // Selector 0 holds the category's every-selector observers. Its set is gathered
            // whatever selector was posted, and only once when the posted selector is 0.
            const auto gatherSelector = [&](int64_t wanted) {
                const auto set = entry->second.find(wanted);
                if (set != entry->second.end()) {
                    set->second.GatherInto(recipients);
                }
            };
            if (selector != 0) {
                gatherSelector(selector);
            }
            gatherSelector(0);
        }
        if (selector != kNotForTheCatchAll) {
            mCatchAll.GatherInto(recipients);
        }
    }
    // Delivery runs after the lock is released, so a handler may register or remove on this table.
    for (const PL2ObserverSet::Entry& recipient : recipients.Observers()) {
        // The set holds observers weakly, so one that is gone since gathering is skipped.
        const auto observer = recipient.Observer.lock();
        if (!observer) {
            continue;
        }
        auto message = std::make_shared<PL2Message>();
        message->category = category;
        message->selector = selector;
        // When params is nil, the message keeps the new empty dictionary its constructor made.
        if (params) {
            message->params = platform::Dictionary::Copy(params);
        }
        Plinth2Engine::PL2SendMessage(sender, observer, message);
    }
}

void PL2NotificationCenter::removeObserver_Deprecated(const std::shared_ptr<PL2Object>& observer) {
    const std::lock_guard lock(mProtectObserverTable);
    mCatchAll.Erase(observer);
    for (auto& [category, selectors] : mObserverTable) {
        for (auto& [selector, set] : selectors) {
            set.Erase(observer);
        }
    }
}

void PL2NotificationCenter::PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                                             const std::shared_ptr<PL2Message>& message) {
    if (!message) {
        throw platform::NilObjectException();
    }
    // Observers receive new messages, not this one, so nothing they write comes back into message.
    postNotification_Deprecated(sender, message->selector, message->category, message->params);
}

}  // namespace toolkit
