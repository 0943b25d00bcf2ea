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
    auto object = observer.IsObject() ? std::dynamic_pointer_cast<PL2Object>(observer.ObjectValue())
                                      : nullptr;
    if (!object) {
        throw platform::IllegalCastException("The observer is not a toolkit object.");
    }
    return object;
}

// Identity by the shared owner, which outlives the object as long as a weak reference does, so
// an object made later at the same address is never taken for a gone one.
bool SameOwner(const std::weak_ptr<PL2Object>& a, const std::weak_ptr<PL2Object>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

void Insert(std::vector<std::weak_ptr<PL2Object>>& set, const std::weak_ptr<PL2Object>& observer) {
    const auto known = std::find_if(set.begin(), set.end(),
                                    [&](const auto& entry) { return SameOwner(entry, observer); });
    if (known == set.end()) {
        set.push_back(observer);
    }
}

void Erase(std::vector<std::weak_ptr<PL2Object>>& set, const std::weak_ptr<PL2Object>& observer) {
    std::erase_if(set, [&](const auto& entry) { return SameOwner(entry, observer); });
}

// Prunes the set's gone observers and adds its live ones to recipients, once each.
void Gather(std::vector<std::weak_ptr<PL2Object>>& set,
            std::vector<std::weak_ptr<PL2Object>>& recipients) {
    std::erase_if(set, [](const auto& entry) { return entry.expired(); });
    for (const auto& entry : set) {
        Insert(recipients, entry);
    }
}

// Whether a registration's filter lets a post of object through. A filter whose object is gone
// lets nothing through: it must not turn into no filter.
bool Matches(const PL2_NotificationObserver& registration, const platform::Variant& object) {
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
    const auto found =
        std::find_if(mNotificationLookup.begin(), mNotificationLookup.end(),
                     [&](const NameRegistrations& list) { return list.name == name; });
    return found == mNotificationLookup.end() ? nullptr : &*found;
}

PL2NotificationCenter::CategoryObservers* PL2NotificationCenter::observersOf(
    const std::string& category) {
    const auto found =
        std::find_if(mObserverTable.begin(), mObserverTable.end(),
                     [&](const CategoryObservers& entry) { return entry.category == category; });
    return found == mObserverTable.end() ? nullptr : &*found;
}

void PL2NotificationCenter::addObserver(const platform::Variant& observer,
                                        const std::string& selector, const std::string& name,
                                        const platform::Variant& object) {
    auto registration = std::make_shared<PL2_NotificationObserver>();
    registration->target = PL2Proxy::proxyWithTarget(ObserverOf(observer));
    if (!object.IsNil()) {
        registration->objectValue(object);
    }
    registration->selector = selector;

    const std::lock_guard lock(mProtectNotificationLookup);
    NameRegistrations* list = registrationsOf(name);
    if (list == nullptr) {
        list = &mNotificationLookup.emplace_back(NameRegistrations{name, {}});
    }
    list->registrations.push_back(std::move(registration));
}

void PL2NotificationCenter::postNotification(const std::string& name,
                                             const platform::Variant& object,
                                             const platform::DictionaryRef& userInfo) {
    Registrations delivery;
    {
        const std::lock_guard lock(mProtectNotificationLookup);
        const auto collect = [&](Registrations& registrations) {
            for (size_t i = registrations.size(); i-- > 0;) {
                if (registrations[i]->observerGone()) {
                    registrations.erase(registrations.begin() + static_cast<ptrdiff_t>(i));
                } else if (Matches(*registrations[i], object)) {
                    delivery.push_back(registrations[i]);
                }
            }
        };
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
        Plinth2Engine::PL2MessageSend(registration->target, registration->selector,
                                      {platform::Variant(notification)});
    }
}

void PL2NotificationCenter::removeObserver(const platform::Variant& observer) {
    removeObserver_Deprecated(ObserverOf(observer));
    removeObserver(observer, "", platform::Variant());
}

void PL2NotificationCenter::removeObserver(const platform::Variant& observer,
                                           const std::string& name,
                                           const platform::Variant& object) {
    const std::shared_ptr<platform::Object> removed =
        observer.IsObject() ? observer.ObjectValue() : nullptr;
    const std::lock_guard lock(mProtectNotificationLookup);
    for (NameRegistrations& list : mNotificationLookup) {
        if (!name.empty() && list.name != name) {
            continue;
        }
        std::erase_if(list.registrations, [&](const auto& registration) {
            if (registration->observerGone()) {
                return true;
            }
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
        Insert(mCatchAll, observer);
        return;
    }
    CategoryObservers* entry = observersOf(category);
    if (entry == nullptr) {
        entry = &mObserverTable.emplace_back(CategoryObservers{category, {}});
    }
    auto set = std::find_if(entry->selectors.begin(), entry->selectors.end(),
                            [&](const SelectorObservers& s) { return s.selector == selector; });
    if (set == entry->selectors.end()) {
        set = entry->selectors.insert(entry->selectors.end(), SelectorObservers{selector, {}});
    }
    Insert(set->observers, observer);
}

void PL2NotificationCenter::postNotification_Deprecated(const std::shared_ptr<PL2Object>& sender,
                                                        int64_t selector,
                                                        const std::string& category,
                                                        const platform::DictionaryRef& params) {
    if (selector == 0 && category.empty()) {
        throw platform::TypeMismatchException();
    }
    std::vector<std::weak_ptr<PL2Object>> recipients;
    {
        const std::lock_guard lock(mProtectObserverTable);
        if (CategoryObservers* entry = category.empty() ? nullptr : observersOf(category)) {
            const auto gatherSelector = [&](int64_t wanted) {
                for (SelectorObservers& set : entry->selectors) {
                    if (set.selector == wanted) {
                        Gather(set.observers, recipients);
                    }
                }
            };
            if (selector != 0) {
                gatherSelector(selector);
            }
            gatherSelector(0);
        }
        if (selector != kNotForTheCatchAll) {
            Gather(mCatchAll, recipients);
        }
    }
    for (const auto& recipient : recipients) {
        const auto observer = recipient.lock();
        if (!observer) {
            continue;
        }
        auto message = std::make_shared<PL2Message>();
        message->category = category;
        message->selector = selector;
        if (params) {
            message->params = platform::Dictionary::Copy(params);
        }
        Plinth2Engine::PL2SendMessage(sender, observer, message);
    }
}

void PL2NotificationCenter::removeObserver_Deprecated(const std::shared_ptr<PL2Object>& observer) {
    const std::weak_ptr<PL2Object> removed = observer;
    const std::lock_guard lock(mProtectObserverTable);
    Erase(mCatchAll, removed);
    for (CategoryObservers& entry : mObserverTable) {
        for (SelectorObservers& set : entry.selectors) {
            Erase(set.observers, removed);
        }
    }
}

void PL2NotificationCenter::PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                                             const std::shared_ptr<PL2Message>& message) {
    if (!message) {
        throw platform::NilObjectException();
    }
    postNotification_Deprecated(sender, message->selector, message->category, message->params);
}

}  // namespace toolkit
