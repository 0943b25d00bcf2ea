#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/values/Dictionary.h"
#include "platform/values/Object.h"
#include "platform/values/Variant.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2ObserverSet.h"

namespace toolkit {

class PL2_NotificationObserver;

// Announces events to observers that the poster does not know. It keeps two observer tables,
// each behind its own lock, and delivers only after the lock is released, so an observer may
// post, register or remove on the same center from its handler; what it changes applies from
// the next post on. Neither table keeps an observer or a filter object alive, and observers
// that are gone receive nothing.
//
// The name table: an observer registers for a name, optionally restricted to one object, with
// the name of its own method; a post of the name calls that method by name with a new
// PL2Notification as its only parameter, the most recent registration first. The empty name is
// an ordinary name, except that posting it reaches the registrations of every name.
//
// The category table: an observer registers for a category and a selector (0 for every
// selector of the category), or with an empty category for every post (the catch-all); a post
// of a category and selector sends each matching observer, once, a new PL2Message of its own.
// Selector 2000 does not reach the catch-all.
class PL2NotificationCenter : public platform::Object, public PL2Object {
public:
    PL2NotificationCenter() = default;

    // The default center (Plinth2Engine::PL2DefaultNotificationCenter).
    static std::shared_ptr<PL2NotificationCenter> defaultNotificationCenter();

    // Registers observer (a PL2Object; IllegalCastException otherwise) for name, to be called as
    // its method selector; with a non-nil object only for posts of that object. Registering
    // twice gives two registrations.
    void addObserver(const platform::Variant& observer, const std::string& selector,
                     const std::string& name, const platform::Variant& object);
    // Calls every live registration of name (of every name for "") whose object is none or
    // compares equal to object. Every call gets its own notification; all share userInfo. An
    // exception from an observer ends the post there and passes on.
    void postNotification(const std::string& name, const platform::Variant& object,
                          const platform::DictionaryRef& userInfo);
    // Takes observer out of both tables.
    void removeObserver(const platform::Variant& observer);
    // Takes observer's registrations under name (every name for "") out: all of them for a nil
    // object, else those restricted to object and those whose object is gone.
    void removeObserver(const platform::Variant& observer, const std::string& name,
                        const platform::Variant& object);

    // Registers observer in the category table: for category and selector, or for every post
    // when category is empty (selector ignored). A nil observer raises NilObjectException.
    void addObserver_Deprecated(const std::shared_ptr<PL2Object>& observer,
                                const std::string& category, int64_t selector);
    // Sends each live observer of (category, selector), of (category, 0) and of the catch-all
    // (unless selector is 2000) one new message with category, selector and its own copy of
    // params, from sender. Selector 0 with an empty category raises TypeMismatchException.
    void postNotification_Deprecated(const std::shared_ptr<PL2Object>& sender, int64_t selector,
                                     const std::string& category,
                                     const platform::DictionaryRef& params);

    // Posts message on the category table with sender; leaves its reply and result alone. A nil
    // message raises NilObjectException.
    void PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                          const std::shared_ptr<PL2Message>& message) override;

private:
    using Registrations = std::vector<std::shared_ptr<PL2_NotificationObserver>>;
    struct NameRegistrations {
        std::string name;
        Registrations registrations;
    };
    // Per category, its selectors' sets (0 for every selector of the category).
    using SelectorObservers = std::unordered_map<int64_t, PL2ObserverSet>;

    // Takes observer out of the catch-all and out of every category and selector.
    void removeObserver_Deprecated(const std::shared_ptr<PL2Object>& observer);
    NameRegistrations* registrationsOf(const std::string& name);

    // The category table (mObserverTable): the catch-all, and per category its selectors' sets.
    PL2ObserverSet mCatchAll;
    std::unordered_map<std::string, SelectorObservers> mObserverTable;
    std::mutex mProtectObserverTable;
    // The name table (notificationLookup): a list per name ever registered, names in the order
    // of their first registration, each list in registration order.
    std::vector<NameRegistrations> mNotificationLookup;
    std::mutex mProtectNotificationLookup;
};

}  // namespace toolkit
