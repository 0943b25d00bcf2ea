/*
 * Tests the Plinth2Engine static functions that deliver message records, call methods by name,
 * search responder chains, resolve target codes to toolkit objects, find views by dotted path and
 * hand out the default notification center. Fake surfaces, views, responders and an installed fake
 * application stand in for the window system. Each fake logs what reaches it and answers only the
 * names in its Answers set. Most tests run a table of cases through one loop and stream a label
 * into each expectation, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeToolkitObjects.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "support/InstalledApplication.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2MethodNotFoundException.h"
#include "toolkit/messaging/PL2NotificationCenter.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace {

using namespace messaging_fakes;
using platform::FourCharCode;
using platform::Variant;
using toolkit::PL2Message;
using toolkit::PL2Object;
using toolkit::Plinth2Engine;
namespace Result = toolkit::PL2MessageResult;

// Builds the record used by every send case. A target that receives it logs its category and
// selector, as the last forward check expects.
std::shared_ptr<PL2Message> Message() {
    auto message = std::make_shared<PL2Message>();
    message->category = "test";
    message->selector = FourCharCode("ping");
    return message;
}

TEST(Plinth2Engine, SendingAndForwardingRefuseWhatTheyCannotDeliver) {
    const auto sender = std::make_shared<FakeObject>("sender");
    const auto target = std::make_shared<FakeObject>("target");
    const auto other = std::make_shared<FakeObject>("other");
    // Delivered means the target logged one call. NilObject and OutOfBounds are the exceptions
    // expected. NoTarget and Refused are results written onto the message without any throw.
    enum class Outcome { Delivered, NilObject, OutOfBounds, NoTarget, Refused };
    struct Case {
        const char* what;
        std::function<void(const std::shared_ptr<PL2Message>&)> call;
        bool nilMessage;
        Outcome outcome;
    };
    for (const Case& c : {
             Case{"send", [&](auto m) { Plinth2Engine::PL2SendMessage(sender, target, m); }, false,
                  Outcome::Delivered},
             Case{"send without a sender",
                  [&](auto m) { Plinth2Engine::PL2SendMessage(nullptr, target, m); }, false,
                  Outcome::Delivered},
             Case{"send no message",
                  [&](auto m) { Plinth2Engine::PL2SendMessage(sender, nullptr, m); }, true,
                  Outcome::NilObject},
             Case{"send to nil", [&](auto m) { Plinth2Engine::PL2SendMessage(sender, nullptr, m); },
                  false, Outcome::OutOfBounds},
             Case{"forward",
                  [&](auto m) { Plinth2Engine::PL2ForwardMessage(other, sender, target, m); },
                  false, Outcome::Delivered},
             Case{"forward no message",
                  [&](auto m) { Plinth2Engine::PL2ForwardMessage(other, sender, nullptr, m); },
                  true, Outcome::NilObject},
             Case{"forward to nil",
                  [&](auto m) { Plinth2Engine::PL2ForwardMessage(other, sender, nullptr, m); },
                  false, Outcome::NoTarget},
             Case{"forward own message to nil",
                  [&](auto m) { Plinth2Engine::PL2ForwardMessage(sender, sender, nullptr, m); },
                  false, Outcome::NoTarget},
             Case{"forward own message",
                  [&](auto m) { Plinth2Engine::PL2ForwardMessage(sender, sender, target, m); },
                  false, Outcome::Refused},
             Case{"forward with nil forwarder and sender",
                  [&](auto m) { Plinth2Engine::PL2ForwardMessage(nullptr, nullptr, target, m); },
                  false, Outcome::Delivered},
         }) {
        // All cases share one target, so its log is cleared before each case to count only that
        // case's delivery.
        target->Log.clear();
        // The cases with no message also pass a nil target. Their NilObjectException shows the
        // message is checked before the target.
        const auto message = c.nilMessage ? nullptr : Message();
        switch (c.outcome) {
            case Outcome::NilObject:
                EXPECT_THROW(c.call(message), platform::NilObjectException) << c.what;
                break;
            case Outcome::OutOfBounds:
                EXPECT_THROW(c.call(message), platform::OutOfBoundsException) << c.what;
                break;
            // The other outcomes expect no exception: NoTarget and Refused show up only in the
            // message's result.
            default:
                c.call(message);
        }
        const bool delivered = c.outcome == Outcome::Delivered;
        EXPECT_EQ(target->Log.size(), delivered ? 1u : 0u) << c.what;
        // A nil message has no result to check. Forwarding to nil writes NoTarget, and forwarding
        // one's own message (forwarder same as sender) writes Refused. Every other case, including
        // the send to a nil target, is expected to leave NotHandled.
        if (message) {
            const int64_t result = c.outcome == Outcome::NoTarget  ? Result::NoTarget
                                   : c.outcome == Outcome::Refused ? Result::Refused
                                                                   : Result::NotHandled;
            EXPECT_EQ(message->result, result) << c.what;
        }
    }
    target->Log.clear();
    Plinth2Engine::PL2ForwardMessage(other, sender, target, Message());
    EXPECT_EQ(target->Log, (std::vector<std::string>{"test 'ping' from sender"}))
        << "the first sender is passed on, not the forwarder";
}

TEST(Plinth2Engine, CallsByNameGoToTheObjectOrRaise) {
    const auto object = std::make_shared<FakeObject>("o");
    object->Answers = {"size"};
    // The parameters reach the object as one array: the fake logs how many arrived and replies
    // with its own name joined to the method's.
    EXPECT_EQ(Plinth2Engine::PL2MessageSend(object, "size", {int64_t{1}, int64_t{2}}),
              Variant("o.size"));
    EXPECT_EQ(object->Log, (std::vector<std::string>{"call size(2 params)"}));
    EXPECT_TRUE(Plinth2Engine::PL2MessageFound(object, "size"));
    EXPECT_FALSE(Plinth2Engine::PL2MessageFound(object, "colour"));
    EXPECT_THROW(Plinth2Engine::PL2MessageSend(object, "colour"),
                 toolkit::PL2MethodNotFoundException);
    // A nil object is refused with NilObjectException by both the call and the lookup, instead of
    // the lookup answering false.
    EXPECT_THROW(Plinth2Engine::PL2MessageSend(nullptr, "size"), platform::NilObjectException);
    EXPECT_THROW(Plinth2Engine::PL2MessageFound(nullptr, "size"), platform::NilObjectException);
}

// A front window whose surface holds a focused view, with the responder chains the searches
// walk; the application shows the windows front to back.
class ResponderSearch : public ::testing::Test {
protected:
    // The focus view is shown in the front surface and made its focus, each of them gets a next
    // responder, and the front surface is the only window, so searches with no start fall back on
    // these two chains.
    ResponderSearch() {
        Show(mFocus, mFront);
        mFront->Focus = mFocus;
        mFocus->nextResponder(mFocusNext);
        mFront->nextResponder(mFrontNext);
        mApplication->Windows = {mFront};
    }

    // Runs the engine's search for the name from start with the given context. It returns the
    // found fake's name, or nil when nothing is found or the result is not a FakeObject.
    std::string Found(const Variant& start, const Variant& context,
                      const std::string& name = "act") const {
        const Variant found = Plinth2Engine::PL2MessageFindResponder(start, name, context);
        const auto fake = found.ObjectAs<FakeObject>();
        return fake ? fake->Name : "nil";
    }

    testing_support::InstalledApplication<FakeApplication> mApplication;
    std::shared_ptr<FakeSurface> mFront = std::make_shared<FakeSurface>("front");
    std::shared_ptr<FakeView> mFocus = std::make_shared<FakeView>("focus");
    std::shared_ptr<FakeResponder> mFocusNext = std::make_shared<FakeResponder>("focus next");
    std::shared_ptr<FakeResponder> mFrontNext = std::make_shared<FakeResponder>("front next");
};

TEST_F(ResponderSearch, AStartIsSearchedAlongItsOwnChainOnly) {
    const auto start = std::make_shared<FakeResponder>("start");
    const auto next = std::make_shared<FakeResponder>("next");
    start->nextResponder(next);
    mFocus->Answers = {"act"};
    EXPECT_EQ(Found(Variant(start), Variant()), "nil") << "the focus chain is not asked";
    next->Answers = {"act"};
    EXPECT_EQ(Found(Variant(start), Variant(mFront)), "next") << "nor is the context";

    // A plain object has no chain to walk, so only its own answer matters.
    const auto plain = std::make_shared<FakeObject>("plain");
    EXPECT_EQ(Found(Variant(plain), Variant()), "nil");
    plain->Answers = {"act"};
    EXPECT_EQ(Found(Variant(plain), Variant()), "plain") << "answering, though no responder";
    EXPECT_EQ(Found(Variant(int64_t{5}), Variant()), "nil") << "a plain value";
    // An empty name raises NilObjectException even though the start is a live responder.
    EXPECT_THROW(Found(Variant(start), Variant(), ""), platform::NilObjectException);
}

TEST_F(ResponderSearch, WithoutStartOrContextTheFrontWindowsFocusChainComesBeforeItsOwn) {
    mFrontNext->Answers = {"act"};
    EXPECT_EQ(Found(Variant(), Variant()), "front next");
    // Once the focus view's next responder answers too, it wins over the front window's, which
    // shows the focus chain is searched before the window's own.
    mFocusNext->Answers = {"act"};
    EXPECT_EQ(Found(Variant(), Variant()), "focus next");

    mFront->Focus.reset();
    EXPECT_EQ(Found(Variant(), Variant()), "front next") << "no focus view: the window's chain";
    // With no windows there is nothing to search, even for a menu-item context, since a menu item
    // leads only to the front window.
    mApplication->Windows.clear();
    EXPECT_EQ(Found(Variant(), Variant()), "nil");
    EXPECT_EQ(Found(Variant(), Variant(std::make_shared<FakeMenuItem>("item"))), "nil");
}

TEST_F(ResponderSearch, AContextLeadsToAFocusInTheOrderSurfaceViewMenuItemChain) {
    // Another window's surface with its own focus, and a view in it that hosts views.
    const auto surface = std::make_shared<FakeSurface>("surface");
    const auto hosting = std::make_shared<FakeHostingView>("hosting");
    const auto inner = std::make_shared<FakeView>("inner");
    const auto otherFocus = std::make_shared<FakeView>("other focus");
    // The surface shows hosting and other focus, and hosting shows inner. The surface's focus is
    // other focus, while hosting is given no focus of its own.
    Show(hosting, surface);
    Show(otherFocus, surface);
    Show(inner, hosting);
    surface->Focus = otherFocus;
    const auto item = std::make_shared<FakeMenuItem>("item");
    item->Answers = {"act"};

    // answering lists the fakes that answer act in this case, context is passed to a search with
    // no start, and found is the expected result.
    struct Case {
        const char* what;
        std::set<std::string> answering;
        Variant context;
        std::string found;
    };
    for (const Case& c : {
             Case{"a surface: its focus",
                  {"other focus", "surface"},
                  Variant(surface),
                  "other focus"},
             Case{"a view: its root's focus",
                  {"other focus", "inner"},
                  Variant(inner),
                  "other focus"},
             Case{"a view whose root focus does not answer: its own chain",
                  {"inner", "focus"},
                  Variant(inner),
                  "inner"},
             Case{"a hosting view without a focus of its own: the front window's search",
                  {"other focus", "focus"},
                  Variant(hosting),
                  "focus"},
             Case{"a hosting view: its root's focus before its own chain",
                  {"other focus", "hosting"},
                  Variant(hosting),
                  "other focus"},
             Case{"a menu item: the front window, never the item", {"item"}, Variant(item), "nil"},
             Case{"a menu item", {"front next"}, Variant(item), "front next"},
             Case{"a responder: its own chain", {"focus next"}, Variant(mFocusNext), "focus next"},
             Case{"a plain object", {"item"}, Variant(std::make_shared<FakeObject>("x")), "nil"},
         }) {
        // Every fake's Answers is rewritten in each case, so no answer carries over from the case
        // before. The item is left out because its answer is set once, above.
        for (const auto& fake : std::vector<std::shared_ptr<FakeObject>>{
                 surface, hosting, inner, otherFocus, mFront, mFocus, mFocusNext, mFrontNext}) {
            fake->Answers = c.answering.contains(fake->Name) ? std::set<std::string>{"act"}
                                                             : std::set<std::string>{};
        }
        EXPECT_EQ(Found(Variant(), c.context), c.found) << c.what;
    }
}

TEST_F(ResponderSearch, AChainThatLoopsEndsTheSearch) {
    const auto a = std::make_shared<FakeResponder>("a");
    const auto b = std::make_shared<FakeResponder>("b");
    a->nextResponder(b);
    b->nextResponder(a);
    // Neither a nor b answers and the chain runs a, b, a again, so the search is expected to end
    // with nil instead of going round.
    EXPECT_EQ(Found(Variant(a), Variant()), "nil");
    EXPECT_EQ(Found(Variant(), Variant(b)), "nil");
    // Looping the front window's chain back on itself makes the default search end the same way.
    mFrontNext->nextResponder(mFront);
    EXPECT_EQ(Found(Variant(), Variant()), "nil");
    b->Answers = {"act"};
    // b is asked before the loop closes, so once it answers it is found.
    EXPECT_EQ(Found(Variant(a), Variant()), "b");
}

// A host of views that is not a toolkit object.
class BareHost : public platform::Object, public FakeHosting {
public:
    // Returns itself as its own root host. shared_from_this is const here, hence the const cast
    // before the downcast.
    std::shared_ptr<toolkit::PL2ViewHost> rootHost() const override {
        return std::dynamic_pointer_cast<toolkit::PL2ViewHost>(
            std::const_pointer_cast<platform::Object>(shared_from_this()));
    }
};

// Windows, hosts and views for every target code: the front window's surface shows a view
// "panel" that hosts "knob"; a second window's surface shows "dial" and has the focus on it.
class TargetResolution : public ::testing::Test {
protected:
    // loose is shown in panel but never focused, mNowhere is shown nowhere, panel's focus is knob,
    // and front comes before back in the application's window list.
    TargetResolution() {
        Show(mPanel, mFront);
        Show(mKnob, mPanel);
        Show(mLoose, mPanel);
        Show(mDial, mBack);
        mBack->Focus = mDial;
        mPanel->Focus = mKnob;
        mApplication->Windows = {mFront, mBack};
    }

    // Resolves the code with the name and context and returns the name of the resulting fake, or
    // nil when nothing resolves.
    static std::string Resolved(int64_t code, const std::string& name,
                                const std::shared_ptr<PL2Object>& context) {
        const auto found = std::dynamic_pointer_cast<FakeObject>(
            Plinth2Engine::PL2FindTargetObject(code, name, context));
        return found ? found->Name : "nil";
    }

    testing_support::InstalledApplication<FakeApplication> mApplication;
    std::shared_ptr<FakeSurface> mFront = std::make_shared<FakeSurface>("front");
    std::shared_ptr<FakeSurface> mBack = std::make_shared<FakeSurface>("back");
    std::shared_ptr<FakeHostingView> mPanel = std::make_shared<FakeHostingView>("panel");
    std::shared_ptr<FakeView> mKnob = std::make_shared<FakeView>("knob");
    std::shared_ptr<FakeView> mLoose = std::make_shared<FakeView>("loose");
    std::shared_ptr<FakeView> mDial = std::make_shared<FakeView>("dial");
    std::shared_ptr<FakeView> mNowhere = std::make_shared<FakeView>("nowhere");
};

TEST_F(TargetResolution, EachCodeResolvesAtTheMomentOfAsking) {
    struct Case {
        int64_t code;
        std::string name;
        std::shared_ptr<PL2Object> context;
        std::string resolved;
    };
    // Each row holds a code, a name, a context and the expected name, with nil meaning nullptr.
    // Dotted names are view paths: panel.knob resolves to knob, but knob.loose gives nil because
    // loose is in panel, not below knob.
    for (const Case& c : {
             Case{FourCharCode("fapp"), "", nullptr, "dial"},
             Case{FourCharCode("fprt"), "", mKnob, "knob"},
             Case{FourCharCode("fprt"), "", mNowhere, "nil"},
             Case{FourCharCode("fprt"), "", mFront, "nil"},
             Case{FourCharCode("fslf"), "", mPanel, "knob"},
             Case{FourCharCode("fslf"), "", mKnob, "nil"},
             Case{FourCharCode("ftop"), "", mKnob, "nil"},
             Case{FourCharCode("ftop"), "", mDial, "dial"},
             Case{FourCharCode("ftop"), "", mNowhere, "nil"},
             Case{FourCharCode("inap"), "knob", nullptr, "knob"},
             Case{FourCharCode("inap"), "dial", mKnob, "dial"},
             Case{FourCharCode("inap"), "", nullptr, "nil"},
             Case{FourCharCode("inpt"), "loose", mKnob, "loose"},
             Case{FourCharCode("inpt"), "loose", mNowhere, "nil"},
             Case{FourCharCode("inpt"), "", mKnob, "nil"},
             Case{FourCharCode("insf"), "knob", mFront, "knob"},
             Case{FourCharCode("insf"), "knob", mKnob, "nil"},
             Case{FourCharCode("insf"), "", mFront, "nil"},
             Case{FourCharCode("intp"), "knob", mLoose, "knob"},
             Case{FourCharCode("intp"), "", mLoose, "nil"},
             Case{FourCharCode("parn"), "", mKnob, "panel"},
             Case{FourCharCode("parn"), "", mNowhere, "nil"},
             Case{FourCharCode("parn"), "", mFront, "nil"},
             Case{FourCharCode("top "), "", mKnob, "front"},
             Case{FourCharCode("top "), "", mNowhere, "nil"},
             Case{FourCharCode("papp"), "panel.knob", nullptr, "knob"},
             Case{FourCharCode("papp"), "dial", mKnob, "dial"},
             Case{FourCharCode("papp"), "", nullptr, "nil"},
             Case{FourCharCode("papp"), "knob.loose", nullptr, "nil"},
             Case{FourCharCode("pprt"), "knob", mKnob, "knob"},
             Case{FourCharCode("pprt"), "", mKnob, "nil"},
             Case{FourCharCode("pslf"), "knob", mPanel, "knob"},
             Case{FourCharCode("pslf"), "", mPanel, "nil"},
             Case{FourCharCode("ptop"), "panel.loose", mKnob, "loose"},
             Case{FourCharCode("ptop"), "", mNowhere, "nil"},
             Case{FourCharCode("ppaf"), "", mKnob, "nil"},
             Case{FourCharCode("pant"), "", mKnob, "nil"},
         }) {
        EXPECT_EQ(Resolved(c.code, c.name, c.context), c.resolved) << c.code << " " << c.name;
    }
    // Rows above give nil for mNowhere, but this name-based code raises instead.
    EXPECT_THROW(Resolved(FourCharCode("pprt"), "knob", mNowhere), platform::NilObjectException)
        << "a path in no host";

    // A host that is no toolkit object cannot stand as a target.
    const auto bare = std::make_shared<BareHost>();
    // Rows above gave nil for mNowhere while it had no host. Now it has one, and it cannot be
    // returned as a PL2Object.
    Show(mNowhere, bare);
    EXPECT_THROW(Resolved(FourCharCode("parn"), "", mNowhere), platform::IllegalCastException);
    EXPECT_THROW(Resolved(FourCharCode("top "), "", mNowhere), platform::IllegalCastException);

    // Moving the focus from back's dial to front's loose changes what fapp gives on the very next
    // call.
    mBack->Focus.reset();
    mFront->Focus = mLoose;
    EXPECT_EQ(Resolved(FourCharCode("fapp"), "", nullptr), "loose") << "nothing is cached";
}

TEST_F(TargetResolution, TheApplicationResolvesAsItselfWhenItIsAToolkitObject) {
    // With a FakeApplication installed, app returns that same application object, compared by
    // address as a PL2Object.
    const auto found = Plinth2Engine::PL2FindTargetObject(FourCharCode("app "), "", mKnob);
    EXPECT_EQ(found.get(), static_cast<PL2Object*>(&*mApplication));
}

TEST(TargetResolutionWithoutWindows, AnApplicationOfTheFrameworkOnlyResolvesNothing) {
    // With the plain platform Application installed, each of these codes gives nullptr, whatever
    // the name.
    testing_support::InstalledApplication<platform::Application> plain;
    for (const int64_t code :
         {FourCharCode("fapp"), FourCharCode("inap"), FourCharCode("papp"), FourCharCode("app ")}) {
        EXPECT_EQ(Plinth2Engine::PL2FindTargetObject(code, "x", nullptr), nullptr) << code;
    }
}

TEST_F(TargetResolution, PathsFindEachComponentAtAnyDepthBelowTheLastOne) {
    // A view with an empty name, shown in panel, is what the path panel. ends at.
    const auto empty = std::make_shared<FakeView>("");
    Show(empty, mPanel);
    struct Case {
        std::string path;
        std::string found;
    };
    // Each part of a path is looked for at any depth below the view the part before it found,
    // starting at front. panel.dial fails because dial is in back, and x.knob fails at its first
    // part.
    for (const Case& c :
         {Case{"knob", "knob"}, Case{"panel.knob", "knob"}, Case{"panel.", ""}, Case{"", "nil"},
          Case{"knob.x", "nil"}, Case{"panel.dial", "nil"}, Case{"x.knob", "nil"}}) {
        const auto view =
            std::dynamic_pointer_cast<FakeView>(Plinth2Engine::PL2FindViewByPath(mFront, c.path));
        EXPECT_EQ(view ? view->Name : "nil", c.found) << c.path;
    }
    // A nil root with an empty path gives nullptr, but with a non-empty path it raises
    // NilObjectException, so the empty path is handled before the root is used.
    EXPECT_EQ(Plinth2Engine::PL2FindViewByPath(nullptr, ""), nullptr);
    EXPECT_THROW(Plinth2Engine::PL2FindViewByPath(nullptr, "a"), platform::NilObjectException);
}

TEST(Plinth2EngineDefaultCenter, TheFirstCallMakesTheCenterThatEveryLaterCallGives) {
    // Resetting first keeps this test clear of any center an earlier test made. The closing reset
    // leaves none behind.
    Plinth2Engine::resetDefaultNotificationCenter();
    const auto center = Plinth2Engine::PL2DefaultNotificationCenter();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(Plinth2Engine::PL2DefaultNotificationCenter(), center);
    // The engine's default center is the very one PL2NotificationCenter hands out.
    EXPECT_EQ(toolkit::PL2NotificationCenter::defaultNotificationCenter(), center);
    Plinth2Engine::resetDefaultNotificationCenter();
    EXPECT_NE(Plinth2Engine::PL2DefaultNotificationCenter(), center);
    Plinth2Engine::resetDefaultNotificationCenter();
}

}  // namespace
