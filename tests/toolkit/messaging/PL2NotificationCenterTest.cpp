/*
 * Tests PL2NotificationCenter's two registries: the named one, used through addObserver,
 * postNotification and removeObserver with an optional object filter, and the category table, used
 * through addObserver_Deprecated and postNotification_Deprecated. Every Observer writes its name
 * into one journal per fixture when something reaches it. Each fixture's Post clears that journal,
 * posts, and returns it. NameTable keeps the delivery order and CategoryTable sorts the names. A
 * registration feeds a post, which calls observers back, and their OnDelivery hook can change the
 * center mid-post. The last test reads PL2ObserverSet's counter of entries looked at to bound the
 * cost of each phase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2MethodNotFoundException.h"
#include "toolkit/messaging/PL2Notification.h"
#include "toolkit/messaging/PL2NotificationCenter.h"
#include "toolkit/messaging/PL2ObserverSet.h"
#include "toolkit/messaging/PL2_NotificationObserver.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace {

using platform::Dictionary;
using platform::FourCharCode;
using platform::Variant;
using toolkit::PL2Message;
using toolkit::PL2Notification;
using toolkit::PL2NotificationCenter;

using Journal = std::vector<std::string>;

// Receives notifications as its method "notice" and messages of the category table, writing
// its name into a journal shared by all observers of a test.
class Observer : public platform::Object, public toolkit::PL2Object {
public:
    // The journal is held by reference, so it must outlive the observer; the fixtures' mJournal
    // member does.
    Observer(std::string name, Journal& journal) : Name(std::move(name)), mJournal(journal) {}

    std::string Name;
    // Notices fill through performMethod("notice"), and Messages and Senders fill through
    // PL2Object_Action, which is how the category table delivers.
    std::vector<std::shared_ptr<PL2Notification>> Notices;
    std::vector<std::shared_ptr<PL2Message>> Messages;
    // Weakly: a sender may be the observer itself.
    std::vector<std::weak_ptr<toolkit::PL2Object>> Senders;
    // Runs after the journal entry is written; tests use it to add, remove, release or throw while
    // a post is under way.
    std::function<void()> OnDelivery;

    platform::Variant performMethod(const std::string& name,
                                    const platform::VariantArray& params) override {
        if (name != "notice") {
            // Any other name falls to the base PL2Object, whose default throws
            // PL2MethodNotFoundException.
            return PL2Object::performMethod(name, params);
        }
        // The notification comes as the first parameter; params.at throws std::out_of_range if the
        // call has none.
        Notices.push_back(params.at(0).ObjectAs<PL2Notification>());
        Delivered();
        return {};
    }
    bool respondsToMethod(const std::string& name) const override { return name == "notice"; }
    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                          const std::shared_ptr<PL2Message>& message) override {
        Messages.push_back(message);
        Senders.push_back(sender);
        Delivered();
    }

private:
    void Delivered() {
        mJournal.push_back(Name);
        if (OnDelivery) {
            OnDelivery();
        }
    }

    Journal& mJournal;
};

class Thing : public platform::Object {};

class NameTable : public ::testing::Test {
protected:
    std::shared_ptr<Observer> Make(const std::string& name) {
        return std::make_shared<Observer>(name, mJournal);
    }
    void Add(const std::shared_ptr<Observer>& observer, const std::string& name,
             const Variant& object = {}) {
        // Every registration names the method "notice", which the center reaches through
        // performMethod; the default nil Variant means no object filter.
        mCenter->addObserver(Variant(observer), "notice", name, object);
    }
    Journal Post(const std::string& name, const Variant& object = {},
                 const platform::DictionaryRef& userInfo = nullptr) {
        // Clearing first makes the returned journal hold only this post's deliveries, in the order
        // they were made.
        mJournal.clear();
        mCenter->postNotification(name, object, userInfo);
        return mJournal;
    }

    Journal mJournal;
    std::shared_ptr<PL2NotificationCenter> mCenter = std::make_shared<PL2NotificationCenter>();
};

// b is newer, so it is called first. Its hook removes a and adds c mid-post, but a is still called
// because the list was fixed when the post began. The next post calls c, then b.
TEST_F(NameTable, APostCallsTheNewestFirstFromAListFixedWhenItStarts) {
    const auto a = Make("a");
    const auto b = Make("b");
    const auto c = Make("c");
    Add(a, "changed");
    Add(b, "changed");
    b->OnDelivery = [&] {
        mCenter->removeObserver(Variant(a), "changed", Variant());
        Add(c, "changed");
        // The hook clears itself so that the second post does not repeat the removal and addition.
        b->OnDelivery = nullptr;
    };
    EXPECT_EQ(Post("changed"), (Journal{"b", "a"})) << "removed during the post, still called";
    EXPECT_EQ(Post("changed"), (Journal{"c", "b"})) << "added during the post, called next time";
    // A name with no observers yields an empty journal and does not throw.
    EXPECT_EQ(Post("never registered"), Journal{});
}

// Posting "" reaches every name's observers, names in the order they were first registered
// ("first", "", "second") and newest first within each. A post of "second" does not reach the
// observer registered under "".
TEST_F(NameTable, TheEmptyNameReachesEveryNameAndIsReachedOnlyByItself) {
    const auto a = Make("a");
    const auto b = Make("b");
    const auto any = Make("any");
    Add(a, "first");
    Add(any, "");
    Add(b, "second");
    Add(a, "second");
    EXPECT_EQ(Post(""), (Journal{"a", "any", "a", "b"})) << "names in order, newest first";
    EXPECT_EQ(Post("second"), (Journal{"a", "b"}));
}

// filtered hears only posts whose object is x. open is newer, so it hears every post first.
TEST_F(NameTable, AnObjectFilterLetsThroughItsObjectOnlyAndNothingOnceItIsGone) {
    auto x = std::make_shared<Thing>();
    const auto y = std::make_shared<Thing>();
    const auto filtered = Make("filtered");
    const auto open = Make("open");
    Add(filtered, "moved", Variant(x));
    Add(open, "moved");
    EXPECT_EQ(Post("moved", Variant(x)), (Journal{"open", "filtered"}));
    EXPECT_EQ(Post("moved", Variant(y)), (Journal{"open"}));
    EXPECT_EQ(Post("moved"), (Journal{"open"}));

    // Once x is released the filter matches nothing, not everything, so posts with y or with no
    // object still reach only open.
    x.reset();
    EXPECT_EQ(Post("moved"), (Journal{"open"})) << "a gone filter is not no filter";
    EXPECT_EQ(Post("moved", Variant(y)), (Journal{"open"}));
}

// One observer registered twice gets two distinct notifications, and both share the poster's
// userInfo dictionary itself.
TEST_F(NameTable, EveryCallGetsItsOwnNotificationSharingThePostersUserInfo) {
    const auto twice = Make("twice");
    Add(twice, "saved");
    Add(twice, "saved");
    const auto info = Dictionary::Make();
    const auto object = std::make_shared<Thing>();
    // The hook writes into the notice's userInfo; because it is the poster's dictionary, info sees
    // the key afterwards.
    twice->OnDelivery = [&] { twice->Notices.back()->userInfo->Value("seen", true); };
    EXPECT_EQ(Post("saved", Variant(object), info), (Journal{"twice", "twice"}));
    ASSERT_EQ(twice->Notices.size(), 2u);
    EXPECT_NE(twice->Notices[0], twice->Notices[1]);
    EXPECT_EQ(twice->Notices[1]->userInfo, info);
    EXPECT_TRUE(info->HasKey("seen")) << "the poster sees what an observer added";
    EXPECT_EQ(twice->Notices[0]->name, "saved");
    EXPECT_EQ(twice->Notices[0]->objectValue().ObjectValue(), object);
    EXPECT_FALSE(twice->Notices[0]->hadObject());

    twice->OnDelivery = nullptr;
    Post("saved");
    // Posting without userInfo delivers null, not an empty dictionary.
    EXPECT_EQ(twice->Notices.back()->userInfo, nullptr);
    EXPECT_TRUE(twice->Notices.back()->objectValue().IsNil());
    EXPECT_TRUE(twice->Notices.back()->hadObject()) << "nil was posted";
}

// Calls go newest first: first, then gone, already released, then dying, released by first's hook
// during this post, then last. The center holds observers weakly and checks each one as its turn
// comes.
TEST_F(NameTable, ObserversThatAreGoneAreSkippedAndTheRestStillHearThePost) {
    auto gone = Make("gone");
    auto dying = Make("dying");
    const auto last = Make("last");
    const auto first = Make("first");
    Add(last, "tick");
    Add(dying, "tick");
    Add(gone, "tick");
    Add(first, "tick");
    gone.reset();
    first->OnDelivery = [&] { dying.reset(); };
    EXPECT_EQ(Post("tick"), (Journal{"first", "last"}));
    EXPECT_EQ(Post("tick"), (Journal{"first", "last"}));
}

// raising is newer, so it runs first. Its exception leaves postNotification before after is
// reached, and the journal still holds raising.
TEST_F(NameTable, AnObserverThatRaisesEndsThePostButNotTheCenter) {
    const auto raising = Make("raising");
    const auto after = Make("after");
    Add(after, "tick");
    Add(raising, "tick");
    raising->OnDelivery = [] { throw std::runtime_error("observer failed"); };
    EXPECT_THROW(Post("tick"), std::runtime_error);
    EXPECT_EQ(mJournal, (Journal{"raising"}));

    raising->OnDelivery = nullptr;
    EXPECT_EQ(Post("tick"), (Journal{"raising", "after"})) << "the table is not left locked";
}

// An observer that is not a PL2Object, an integer, or a string passed to removal each throw
// IllegalCastException, and a later registration and post still work.
TEST_F(NameTable, AConversionThatFailsLeavesTheTableUsable) {
    EXPECT_THROW(mCenter->addObserver(Variant(std::make_shared<Thing>()), "notice", "x", {}),
                 platform::IllegalCastException);
    EXPECT_THROW(mCenter->addObserver(Variant(int64_t{4}), "notice", "x", {}),
                 platform::IllegalCastException);
    EXPECT_THROW(mCenter->removeObserver(Variant("text")), platform::IllegalCastException);
    const auto a = Make("a");
    Add(a, "x");
    EXPECT_EQ(Post("x"), (Journal{"a"}));
}

// a is registered four times under "moved": unfiltered, x, y and a released object. Removing with
// x takes out only the x entry. A post with y then reaches the unfiltered and y entries (two
// calls), and a post with x reaches only the unfiltered one.
TEST_F(NameTable, RemovingByNameAndObjectKeepsUnfilteredAndOtherLiveFilters) {
    auto x = std::make_shared<Thing>();
    const auto y = std::make_shared<Thing>();
    auto gone = std::make_shared<Thing>();
    const auto a = Make("a");
    Add(a, "moved");
    Add(a, "moved", Variant(x));
    Add(a, "moved", Variant(y));
    Add(a, "moved", Variant(gone));
    gone.reset();
    mCenter->removeObserver(Variant(a), "moved", Variant(x));
    EXPECT_EQ(Post("moved", Variant(y)), (Journal{"a", "a"}));
    EXPECT_EQ(Post("moved", Variant(x)), (Journal{"a"}));

    // A nil object removes every remaining "moved" entry of a.
    mCenter->removeObserver(Variant(a), "moved", Variant());
    EXPECT_EQ(Post("moved", Variant(y)), Journal{});
}

// Removal under "" takes a out of every name, and the one-argument removeObserver does the same
// for b.
TEST_F(NameTable, RemovingUnderTheEmptyNameWorksOnEveryName) {
    const auto a = Make("a");
    const auto b = Make("b");
    Add(a, "first");
    Add(a, "second");
    Add(b, "second");
    mCenter->removeObserver(Variant(a), "", Variant());
    EXPECT_EQ(Post(""), (Journal{"b"}));
    mCenter->removeObserver(Variant(b));
    EXPECT_EQ(Post(""), Journal{});
}

// The center answers no method name itself. Its PL2Object_Action posts the message into the
// category table: the observer gets its own message object, and the sent message's result and
// reply stay as they were.
TEST(PL2NotificationCenter, AnswersNoNameAndPostsTheMessagesItIsSent) {
    Journal journal;
    const auto center = std::make_shared<PL2NotificationCenter>();
    EXPECT_FALSE(center->respondsToMethod("postNotification"));
    EXPECT_THROW(center->performMethod("postNotification", {}),
                 toolkit::PL2MethodNotFoundException);

    const auto observer = std::make_shared<Observer>("observer", journal);
    center->addObserver_Deprecated(observer, "_pl2_statebutton", FourCharCode("schg"));
    auto message = std::make_shared<PL2Message>();
    message->category = "_pl2_statebutton";
    message->selector = FourCharCode("schg");
    center->PL2Object_Action(observer, message);
    ASSERT_EQ(observer->Messages.size(), 1u);
    EXPECT_NE(observer->Messages[0], message) << "a message of its own";
    EXPECT_EQ(message->result, toolkit::PL2MessageResult::NotHandled);
    EXPECT_TRUE(message->reply.IsNil());
    EXPECT_THROW(center->PL2Object_Action(observer, nullptr), platform::NilObjectException);
}

// A registration that was never given an object and one whose object is still alive both give
// false; only after the object is released does hadObject turn true, with objectValue nil.
TEST(PL2NotificationObserver, TellsANeverSetFilterFromAGoneOne) {
    toolkit::PL2_NotificationObserver registration;
    EXPECT_FALSE(registration.hadObject());
    EXPECT_TRUE(registration.objectValue().IsNil());
    auto object = std::make_shared<Thing>();
    registration.objectValue(Variant(object));
    EXPECT_FALSE(registration.hadObject());
    object.reset();
    EXPECT_TRUE(registration.hadObject());
    EXPECT_TRUE(registration.objectValue().IsNil());
}

class CategoryTable : public ::testing::Test {
protected:
    std::shared_ptr<Observer> Make(const std::string& name) {
        return std::make_shared<Observer>(name, mJournal);
    }
    Journal Post(int64_t selector, const std::string& category,
                 const platform::DictionaryRef& params = nullptr,
                 const std::shared_ptr<toolkit::PL2Object>& sender = nullptr) {
        mJournal.clear();
        mCenter->postNotification_Deprecated(sender, selector, category, params);
        // Sorted because the CategoryTable tests check who is reached, not in what order.
        std::sort(mJournal.begin(), mJournal.end());
        return mJournal;
    }

    Journal mJournal;
    std::shared_ptr<PL2NotificationCenter> mCenter = std::make_shared<PL2NotificationCenter>();
    const int64_t kSchg = FourCharCode("schg");
    const int64_t kThcg = FourCharCode("thcg");
};

// exact is registered twice for the same pair yet is reached once per post. everywhere holds three
// registrations that can all match one post and is still reached once.
TEST_F(CategoryTable, APostReachesItsSelectorTheCategoryAndTheCatchAllOnceEach) {
    const auto exact = Make("exact");
    const auto category = Make("category");
    const auto all = Make("all");
    const auto everywhere = Make("everywhere");
    mCenter->addObserver_Deprecated(exact, "button", kSchg);
    mCenter->addObserver_Deprecated(exact, "button", kSchg);
    mCenter->addObserver_Deprecated(category, "button", 0);
    mCenter->addObserver_Deprecated(all, "", kThcg);
    for (const int64_t selector : {kSchg, int64_t{0}}) {
        mCenter->addObserver_Deprecated(everywhere, "button", selector);
    }
    mCenter->addObserver_Deprecated(everywhere, "", 0);

    struct Case {
        int64_t selector;
        std::string category;
        Journal reached;
    };
    for (const Case& c : {
             Case{kSchg, "button", {"all", "category", "everywhere", "exact"}},
             Case{0, "button", {"all", "category", "everywhere"}},
             Case{2000, "button", {"category", "everywhere"}},
             Case{2000, "", {}},
             Case{kThcg, "", {"all", "everywhere"}},
             Case{kSchg, "other", {"all", "everywhere"}},
         }) {
        EXPECT_EQ(Post(c.selector, c.category), c.reached) << c.category << " " << c.selector;
    }
    EXPECT_THROW(Post(0, ""), platform::TypeMismatchException);

    Post(kSchg, "button");
    // everywhere matched through both its selector-0 and its kSchg registration, but the message
    // carries the selector that was posted.
    const auto& received = everywhere->Messages.back();
    EXPECT_EQ(received->category, "button");
    EXPECT_EQ(received->selector, kSchg) << "the posted selector, though registered for 0 too";
    EXPECT_EQ(received->result, toolkit::PL2MessageResult::NotHandled);
}

TEST_F(CategoryTable, RemovalsTakeOutOneSelectorEverySelectorOrEverything) {
    const auto a = Make("a");
    mCenter->addObserver_Deprecated(a, "button", kSchg);
    mCenter->addObserver_Deprecated(a, "button", kThcg);
    mCenter->addObserver_Deprecated(a, "button", 0);
    mCenter->addObserver_Deprecated(a, "", 7);

    // Removing an observer that was never registered changes nothing; a still hears the post.
    mCenter->removeObserver(Variant(std::make_shared<Observer>("stranger", mJournal)));
    EXPECT_EQ(Post(kSchg, "button"), (Journal{"a"}));

    const auto b = Make("b");
    mCenter->addObserver_Deprecated(b, "button", kSchg);
    mCenter->addObserver_Deprecated(b, "button", kThcg);
    mCenter->addObserver_Deprecated(b, "button", 0);
    // The one-argument removal is the only public one; it takes b out of everything.
    mCenter->removeObserver(Variant(b));
    EXPECT_EQ(Post(kThcg, "button"), (Journal{"a"}));
    EXPECT_EQ(Post(5, ""), (Journal{"a"}));
    mCenter->removeObserver(Variant(a));
    EXPECT_EQ(Post(kSchg, "button"), Journal{});
    EXPECT_EQ(Post(5, ""), Journal{});
}

// The sender is itself registered and hears its own post. Each observer's params is a separate
// copy of the poster's dictionary.
TEST_F(CategoryTable, EachObserverGetsItsOwnCopyOfTheParamsFromTheSender) {
    const auto a = Make("a");
    const auto b = Make("b");
    const auto sender = Make("sender");
    for (const auto& observer : {a, b, sender}) {
        mCenter->addObserver_Deprecated(observer, "button", kSchg);
    }
    const auto value = std::make_shared<Thing>();
    const auto params = Dictionary::Make();
    params->Value("value", Variant(value));
    a->OnDelivery = [&] { a->Messages.back()->params->Value("added", 1); };
    b->OnDelivery = [&] { b->Messages.back()->params->Value("added", 1); };
    EXPECT_EQ(Post(kSchg, "button", params, sender), (Journal{"a", "b", "sender"}))
        << "a registered sender hears its own post";
    // The keys that a and b added stay in their copies; neither the poster's dictionary nor the
    // sender's copy (count 1, only "value") gains them.
    EXPECT_FALSE(params->HasKey("added"));
    EXPECT_EQ(sender->Messages.back()->params->Count(), 1) << "not another observer's copy";
    EXPECT_EQ(a->Messages.back()->params->Value("value").ObjectValue(), value);
    EXPECT_EQ(a->Senders.back().lock(), sender);

    a->OnDelivery = nullptr;
    Post(kSchg, "button");
    // With no sender posted, observers get null as sender. With no params posted, they get an
    // empty dictionary, not null.
    EXPECT_EQ(a->Senders.back().lock(), nullptr);
    EXPECT_EQ(a->Messages.back()->params->Count(), 0);
}

TEST_F(CategoryTable, ObserversAreKeptByIdentityAndNeverKeptAlive) {
    std::vector<std::shared_ptr<Observer>> many;
    for (int i = 0; i < 200; ++i) {
        many.push_back(Make("o"));
        mCenter->addObserver_Deprecated(many.back(), "button", kSchg);
    }
    // 200 distinct observers registered for one pair give 200 deliveries, so no two are merged
    // into one entry.
    EXPECT_EQ(Post(kSchg, "button").size(), 200u) << "no two observers share an entry";

    auto gone = Make("gone");
    auto dying = Make("dying");
    many.front()->OnDelivery = [&] { dying.reset(); };
    mCenter->addObserver_Deprecated(gone, "button", kSchg);
    mCenter->addObserver_Deprecated(dying, "button", kSchg);
    // A use count of 1 after registration shows the center keeps no strong reference.
    EXPECT_EQ(gone.use_count(), 1);
    gone.reset();
    // The count stays 200, so neither gone, released before the post, nor dying, released by the
    // first observer's hook, is reached.
    EXPECT_EQ(Post(kSchg, "button").size(), 200u);
    EXPECT_THROW(mCenter->addObserver_Deprecated(nullptr, "button", kSchg),
                 platform::NilObjectException);
}

// A family of thousands of state buttons: each observes the one category and selector, some
// the whole category and every post too, and each post reaches every one of them once. What
// registering, posting and removing cost must grow with the observers they touch, as delivering a
// message to each of them does, not with the square of those in the table: each looks at a few
// entries of the table for each observer it touches, where a walk of every observer for each one
// looks at thousands.
TEST_F(CategoryTable, ThousandsOfObserversLookAtAFewEntriesEachTheyTouch) {
    // Every observer registers for (kSchg, button), and each even one also registers for (0,
    // button) and ("", 0): 16000 + 2 × 8000 = 32000 registrations, which is 2 × kObservers. Each
    // phase may look at no more than 4 × 32000 = 128000 entries.
    constexpr int kObservers = 16000;
    std::vector<std::shared_ptr<Observer>> family;
    family.reserve(kObservers);
    for (int i = 0; i < kObservers; ++i) {
        family.push_back(Make(std::to_string(i)));
    }
    // Registrations, then recipients, then removals, each a few entries looked at.
    auto lookedAtSince = [start = toolkit::PL2ObserverSet::EntriesLookedAt()]() mutable {
        const int64_t now = toolkit::PL2ObserverSet::EntriesLookedAt();
        return now - std::exchange(start, now);
    };
    for (int i = 0; i < kObservers; ++i) {
        mCenter->addObserver_Deprecated(family[i], "_pl2_statebutton", kSchg);
        if (i % 2 == 0) {
            mCenter->addObserver_Deprecated(family[i], "_pl2_statebutton", 0);
            mCenter->addObserver_Deprecated(family[i], "", 0);
        }
    }
    const int64_t registrations = 2 * kObservers;
    EXPECT_LE(lookedAtSince(), 4 * registrations) << "registering";

    // Called directly rather than through Post, so the journal is not cleared first; it is still
    // empty because registering delivers nothing.
    mCenter->postNotification_Deprecated(nullptr, kSchg, "_pl2_statebutton", nullptr);
    EXPECT_LE(lookedAtSince(), 4 * registrations) << "one post";
    // Even observers match three registrations, yet each of the 16000 is reached exactly once.
    EXPECT_EQ(mJournal.size(), static_cast<size_t>(kObservers));
    EXPECT_TRUE(std::all_of(family.begin(), family.end(), [](const auto& observer) {
        return observer->Messages.size() == 1;
    })) << "each once";

    for (const auto& observer : family) {
        mCenter->removeObserver(Variant(observer));
    }
    EXPECT_LE(lookedAtSince(), 4 * registrations) << "removing every one";
    // After every one-argument removal, the post reaches no one.
    EXPECT_EQ(Post(kSchg, "_pl2_statebutton"), Journal{});
}

}  // namespace
