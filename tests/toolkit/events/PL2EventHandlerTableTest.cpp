/*
 * Tests PL2EventHandlerTable, which binds event codes to PL2EventHandler objects and delivers an
 * event to the bound receiver. There are three binding styles: a delegate; a method name called on
 * a target or looked up along the responder chain; and a message of category and selector sent to
 * a target, with data items merged into its parameters. The fixture's sender sits in a surface
 * whose chain the name style can search. Reached gathers and clears all that the target, focus,
 * root and delegates logged, so each case starts from nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EventFakes.h"
#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "support/CodingArchive.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventDataSpecifier.h"
#include "toolkit/events/PL2EventDataValue.h"
#include "toolkit/events/PL2EventHandler.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/events/PL2Timer.h"
#include "toolkit/messaging/PL2MethodNotFoundException.h"
#include "toolkit/messaging/PL2ObjectAlias.h"

namespace {

using event_fakes::MessageSink;
using event_fakes::PropertyObject;
using messaging_fakes::FakeObject;
using messaging_fakes::FakeSurface;
using messaging_fakes::FakeView;
using platform::FourCharCode;
using platform::Variant;
using toolkit::PL2EventData;
using toolkit::PL2EventDataSpecifier;
using toolkit::PL2EventDataValue;
using toolkit::PL2EventHandler;
using toolkit::PL2EventHandlerTable;
using toolkit::PL2Object;
using toolkit::PL2ObjectAlias;
namespace Code = toolkit::PL2EventCode;

using Lines = std::vector<std::string>;
using Items = std::vector<std::shared_ptr<PL2EventData>>;

// Makes a data item that adds a fixed value under a key to the delivered message's parameters.
std::shared_ptr<PL2EventDataValue> ValueItem(Variant key, Variant value) {
    auto item = std::make_shared<PL2EventDataValue>();
    item->messageDataKey = std::move(key);
    item->value = std::move(value);
    return item;
}

// A released handler has its category, data items and selector emptied. Its target is not cleared,
// as the rebind test checks.
bool IsReleased(const PL2EventHandler& handler) {
    return handler.messageCategory.empty() && handler.messageData.empty() &&
           handler.messageSelector == 0;
}

// A table, a receiver, and a sender shown in a root surface whose responder chain runs from its
// first responder "focus" (which answers nothing) to the surface "root" (which answers "doit"
// and "panel").
class PL2EventHandlerTableTest : public ::testing::Test {
protected:
    // The sender is shown in root, and focus is both root's first responder and linked to root as
    // next. A chain search therefore tries focus, which answers nothing, and then root.
    PL2EventHandlerTableTest() {
        mRoot->Answers = {"doit", "panel"};
        messaging_fakes::Show(mSender, mRoot);
        mFocus->nextResponder(mRoot);
        mRoot->FirstResponder = mFocus;
    }

    // What reached the receiver, the chain and the delegates, each line led by who got it; then
    // forgotten.
    Lines Reached() {
        // Delegate calls come first, then the target's, focus's and root's logs in that fixed
        // order, so expected lines must follow it.
        Lines lines = std::move(mDelegateCalls);
        mDelegateCalls.clear();
        for (const auto& object :
             std::vector<std::shared_ptr<FakeObject>>{mTarget, mFocus, mRoot}) {
            for (const std::string& line : object->Log) {
                lines.push_back(object->Name + ": " + line);
            }
            object->Log.clear();
        }
        return lines;
    }

    // Notes a delegate's call with its sender.
    PL2EventHandler::PL2TargetActionDelegate Delegate() {
        // A sender that is not a FakeObject, or nullptr, is noted as nil.
        return [this](const std::shared_ptr<PL2Object>& sender) {
            const auto fake = std::dynamic_pointer_cast<FakeObject>(sender);
            mDelegateCalls.push_back("delegate: from " + (fake ? fake->Name : "nil"));
        };
    }

    PL2EventHandlerTable mTable;
    Lines mDelegateCalls;
    std::shared_ptr<MessageSink> mTarget = std::make_shared<MessageSink>("target");
    std::shared_ptr<FakeView> mSender = std::make_shared<FakeView>("sender");
    std::shared_ptr<FakeSurface> mRoot = std::make_shared<FakeSurface>("root");
    std::shared_ptr<FakeView> mFocus = std::make_shared<FakeView>("focus");
};

TEST_F(PL2EventHandlerTableTest, AnUnboundCodeDeliversNothing) {
    // triggerEventHandler answers whether anything was delivered. With nothing bound it answers
    // false, and the lookups answer null.
    EXPECT_FALSE(mTable.triggerEventHandler(Code::Action, mSender, nullptr));
    EXPECT_EQ(mTable.findEventHandler(Code::Action), nullptr);
    EXPECT_EQ(mTable.targetForEvent(Code::Action), nullptr);
    EXPECT_TRUE(Reached().empty());
}

TEST_F(PL2EventHandlerTableTest, EachStyleDeliversToItsReceiverOrFindsNone) {
    const auto stray = std::make_shared<FakeObject>("stray");
    // The sink made here is held only by the binding call it is passed to, and the cases expect it
    // to be gone by the time the event fires.
    const auto gone = [] { return std::make_shared<MessageSink>("gone"); };
    const auto detached = std::make_shared<FakeView>("detached");
    struct Case {
        const char* what;
        std::function<void(PL2EventHandlerTable&)> bind;
        std::shared_ptr<PL2Object> sender;
        bool delivered;
        Lines reached;
    };
    // The cases together show the rules. A delegate fires even when its target has gone. A message
    // goes only to a live target and never searches. A name goes to a live target, or else to the
    // first responder of the sender's root chain that answers it. A name finds nothing when the
    // sender is not a view shown in a surface.
    for (const Case& c : std::vector<Case>{
             {"a delegate, whose target has gone",
              [&](auto& t) { t.addTarget(gone(), Delegate(), Code::Action); },
              mSender,
              true,
              {"delegate: from sender"}},
             {"a name with its target: the sender as the one parameter",
              [&](auto& t) {
                  mTarget->Answers = {"doit"};
                  t.addTarget(Variant(mTarget), Code::Action, "doit");
              },
              mSender,
              true,
              {"target: call doit(1 params)"}},
             {"a message to its target",
              [&](auto& t) { t.addTarget(mTarget, Code::Action, "panel", Code::Action, {}); },
              mSender,
              true,
              {"target: panel 'actn' from sender"}},
             {"a message whose target has gone: no search, although the chain answers",
              [&](auto& t) { t.addTarget(gone(), Code::Action, "panel", Code::Action, {}); },
              mSender,
              false,
              {}},
             {"a message without a target: no search",
              [&](auto& t) { t.addTarget(nullptr, Code::Action, "panel", Code::Action, {}); },
              mSender,
              false,
              {}},
             {"a name without a target: the first of the root's chain that answers",
              [&](auto& t) { t.addTarget(Variant(), Code::Action, "doit"); },
              mSender,
              true,
              {"root: call doit(1 params)"}},
             {"a name whose target has gone: the chain as well",
              [&](auto& t) { t.addTarget(Variant(gone()), Code::Action, "doit"); },
              mSender,
              true,
              {"root: call doit(1 params)"}},
             {"a name that no responder answers",
              [&](auto& t) { t.addTarget(Variant(), Code::Action, "nobody"); },
              mSender,
              false,
              {}},
             {"a name fired by a view shown nowhere",
              [&](auto& t) { t.addTarget(Variant(), Code::Action, "doit"); },
              detached,
              false,
              {}},
             {"a name fired by what is not a view",
              [&](auto& t) { t.addTarget(Variant(), Code::Action, "doit"); },
              stray,
              false,
              {}},
         }) {
        // Cleared for every case, so only the case that sets doit again has a target that answers
        // it.
        mTarget->Answers.clear();
        c.bind(mTable);
        EXPECT_EQ(mTable.triggerEventHandler(Code::Action, c.sender, nullptr), c.delivered)
            << c.what;
        EXPECT_EQ(Reached(), c.reached) << c.what;
        mTable.removeAllEventHandlers();
    }
}

// Each rebind style replaces the Action binding. The handler replaced must be released yet keep
// its target, and the table must find a different handler afterwards.
TEST_F(PL2EventHandlerTableTest, BindingACodeAgainReleasesTheHandlerItReplaces) {
    const std::function<void(PL2EventHandlerTable&)> rebinds[] = {
        [&](auto& t) { t.addTarget(mTarget, Code::Action, "second", Code::Changed, {}); },
        [&](auto& t) {
            t.addTarget(
                mTarget, [](const std::shared_ptr<PL2Object>&) {}, Code::Action);
        },
        [&](auto& t) { t.addTarget(Variant(mTarget), Code::Action, "second"); },
        [&](auto& t) { t.addEventHandler(Code::Action, std::make_shared<PL2EventHandler>()); },
    };
    for (const auto& rebind : rebinds) {
        // A fresh list each round, checked afterwards to show that releasing the handler did not
        // empty or change the caller's vector.
        Items items{ValueItem("a", 1)};
        mTable.addTarget(mTarget, Code::Action, "first", Code::Action, items);
        const auto first = mTable.findEventHandler(Code::Action);
        rebind(mTable);
        EXPECT_TRUE(IsReleased(*first));
        EXPECT_EQ(first->target(), mTarget) << "released, not unbound from its target";
        EXPECT_NE(mTable.findEventHandler(Code::Action), first);
        EXPECT_EQ(items.size(), 1u) << "the caller's list is its own";
        EXPECT_TRUE(items[0]->messageDataKey == Variant("a"));
        mTable.removeAllEventHandlers();
    }
}

TEST_F(PL2EventHandlerTableTest, BindingTheBoundHandlerAgainChangesNothing) {
    mTable.addTarget(mTarget, Code::Action, "panel", Code::Action, {ValueItem("a", 1)});
    const auto bound = mTable.findEventHandler(Code::Action);
    // Binding the handler already bound to that code changes nothing: it is not released, and its
    // data item still reaches the target.
    mTable.addEventHandler(Code::Action, bound);
    EXPECT_FALSE(IsReleased(*bound));
    ASSERT_TRUE(mTable.triggerEventHandler(Code::Action, mSender, nullptr));
    EXPECT_EQ(event_fakes::ParamTexts(*mTarget->Messages.at(0)), (Lines{"a=1"}));
    // A null handler is refused with NilObjectException, whatever the code.
    EXPECT_THROW(mTable.addEventHandler(Code::Changed, nullptr), platform::NilObjectException);
}

TEST_F(PL2EventHandlerTableTest, TheEventsDataWinsThenTheFirstItemOfAKey) {
    const auto owner = std::make_shared<PropertyObject>("owner");
    owner->Properties->Value("level", int64_t{42});
    const auto specifier = [&](Variant key, std::shared_ptr<PL2Object> target) {
        auto item = std::make_shared<PL2EventDataSpecifier>();
        item->messageDataKey = std::move(key);
        item->propertyKey = "level";
        item->target(target);
        return item;
    };
    const auto data = [](std::vector<std::pair<Variant, Variant>> entries) {
        auto d = platform::Dictionary::Make();
        for (auto& [key, value] : entries) {
            d->Value(key, value);
        }
        return d;
    };
    // The toolkit's key for an event's value, which ParamTexts prints as 'valu'.
    const Variant valu = toolkit::PL2EventDataKey::Value;
    struct Case {
        const char* what;
        platform::DictionaryRef eventData;
        Items items;
        Lines params;
    };
    // Entries of the event's data go in first, and an item adds its entry only when its key is not
    // there yet, so the first item of a key wins. A specifier reads propertyKey from its target
    // through the property messages. With a nil key it is tested under nil, which is absent, but
    // writes under "level", turning the event's level=1 into 42.
    for (const Case& c : std::vector<Case>{
             {"the event's data wins over an item",
              data({{valu, 5}}),
              {ValueItem(valu, 7)},
              {"'valu'=5"}},
             {"the first of two items of one key wins",
              nullptr,
              {ValueItem("a", 1), ValueItem("a", 2), ValueItem("b", 3)},
              {"a=1", "b=3"}},
             {"the event's data alone", data({{"a", 1}, {"b", 2}}), {}, {"a=1", "b=2"}},
             {"a nil item key is a key like any other",
              nullptr,
              {ValueItem(Variant(), 1), ValueItem(Variant(), 2)},
              {"nil=1"}},
             {"a specifier whose target has gone adds nothing",
              nullptr,
              {specifier("x", std::make_shared<PropertyObject>()), ValueItem("b", 2)},
              {"b=2"}},
             {"a specifier without a key is tested under nil but writes under its property",
              data({{"level", 1}}),
              {specifier(Variant(), owner)},
              {"level=42"}},
         }) {
        mTable.addTarget(mTarget, Code::Changed, "panel", Code::Changed, c.items);
        // Counted before triggering, so the check after can show that the event's dictionary
        // gained nothing from the items.
        const size_t before = c.eventData ? static_cast<size_t>(c.eventData->Count()) : 0;
        ASSERT_TRUE(mTable.triggerEventHandler(Code::Changed, mSender, c.eventData)) << c.what;
        const auto message = mTarget->Messages.back();
        EXPECT_EQ(event_fakes::ParamTexts(*message), c.params) << c.what;
        EXPECT_EQ(message->category, "panel");
        EXPECT_EQ(message->selector, Code::Changed);
        EXPECT_EQ(mTarget->Senders.back(), mSender);
        if (c.eventData) {
            // The message gets a dictionary of its own, and the event's data keeps its count.
            EXPECT_NE(message->params, c.eventData) << "a dictionary of the message's own";
            EXPECT_EQ(static_cast<size_t>(c.eventData->Count()), before) << c.what;
        }
    }
}

TEST_F(PL2EventHandlerTableTest, RemoveTargetDropsOnlyTheBindingsOfThatTarget) {
    const auto other = std::make_shared<MessageSink>("other");
    const auto timer = std::make_shared<toolkit::PL2Timer>();
    const auto knob = std::make_shared<PL2ObjectAlias>(FourCharCode("inap"), "knob");
    // Six bindings: two live sinks, an alias, a sink that has gone, a delegate without a target,
    // and a timer, one per code.
    const auto bindAll = [&] {
        mTable.addTarget(mTarget, Code::Action, "c", Code::Action, {});
        mTable.addTarget(other, Code::Changed, "c", Code::Changed, {});
        mTable.addTarget(knob, Code::Cancel, "c", Code::Cancel, {});
        mTable.addTarget(std::make_shared<MessageSink>(), Code::GotFocus, "c", Code::GotFocus, {});
        mTable.addTarget(
            nullptr, [](const std::shared_ptr<PL2Object>&) {}, Code::LostFocus);
        mTable.addTarget(timer, Code::MenuAction, "c", Code::MenuAction, {});
    };
    const auto equalAlias = std::make_shared<PL2ObjectAlias>(FourCharCode("inap"), "knob");
    const auto otherAlias = std::make_shared<PL2ObjectAlias>(FourCharCode("inap"), "dial");
    const auto stranger = std::make_shared<MessageSink>("stranger");
    const std::vector<int64_t> codes{Code::Action,   Code::Changed,   Code::Cancel,
                                     Code::GotFocus, Code::LostFocus, Code::MenuAction};
    const Lines names{"actn", "chgd", "canc", "gfcs", "lfcs", "mact"};
    struct Case {
        const char* what;
        std::shared_ptr<PL2Object> target;
        int64_t code;
        Lines left;
    };
    // Code 0 means every code. A nil target removes the bindings with no live target, which are
    // the gone sink and the delegate. An alias matches by equality, not identity. A timer still
    // matches its own binding.
    for (const Case& c : std::vector<Case>{
             {"a target, every code", mTarget, 0, {"chgd", "canc", "gfcs", "lfcs", "mact"}},
             {"a target under a code it is not bound to",
              mTarget,
              Code::Changed,
              {"actn", "chgd", "canc", "gfcs", "lfcs", "mact"}},
             {"a target under its code",
              other,
              Code::Changed,
              {"actn", "canc", "gfcs", "lfcs", "mact"}},
             {"an alias equal to an alias target",
              equalAlias,
              0,
              {"actn", "chgd", "gfcs", "lfcs", "mact"}},
             {"an alias of another name",
              otherAlias,
              0,
              {"actn", "chgd", "canc", "gfcs", "lfcs", "mact"}},
             {"nil: the bindings without a live target",
              nullptr,
              0,
              {"actn", "chgd", "canc", "mact"}},
             {"a timer, which answers no comparison",
              timer,
              0,
              {"actn", "chgd", "canc", "gfcs", "lfcs"}},
             {"an object bound nowhere",
              stranger,
              0,
              {"actn", "chgd", "canc", "gfcs", "lfcs", "mact"}},
         }) {
        bindAll();
        std::vector<std::shared_ptr<PL2EventHandler>> handlers;
        for (const int64_t code : codes) {
            handlers.push_back(mTable.findEventHandler(code));
        }
        mTable.removeTarget(c.target, c.code);
        Lines left;
        for (size_t i = 0; i < codes.size(); ++i) {
            if (mTable.findEventHandler(codes[i])) {
                left.push_back(names[i]);
            } else {
                // Every binding that was removed must also have its handler released.
                EXPECT_TRUE(IsReleased(*handlers[i])) << c.what << ": " << names[i];
            }
        }
        EXPECT_EQ(left, c.left) << c.what;
        // Cleared, so the next case's bindAll starts from an empty table.
        mTable.removeAllEventHandlers();
    }
}

// anyHandler and anyTarget go by binding order, not code value, and Changed was bound first.
// anyTarget skips a target that has gone and answers null when no live one is left, while
// anyHandler still finds the dead binding.
TEST_F(PL2EventHandlerTableTest, LookupsWalkTheCodesInTheOrderTheyWereBound) {
    EXPECT_EQ(mTable.anyHandler(), nullptr);
    EXPECT_EQ(mTable.anyTarget(), nullptr);
    auto gone = std::make_shared<MessageSink>("gone");
    mTable.addTarget(gone, Code::Changed, "c", Code::Changed, {});
    mTable.addTarget(mTarget, Code::Action, "c", Code::Action, {});
    EXPECT_EQ(mTable.anyHandler(), mTable.findEventHandler(Code::Changed));
    EXPECT_EQ(mTable.anyTarget(), gone);
    EXPECT_EQ(mTable.targetForEvent(Code::Action), mTarget);
    // Once the last outside reference goes, that binding's target counts as gone and
    // targetForEvent answers null for it.
    gone.reset();
    EXPECT_EQ(mTable.targetForEvent(Code::Changed), nullptr);
    EXPECT_EQ(mTable.anyTarget(), mTarget) << "the first live target";
    mTable.removeTarget(mTarget, 0);
    EXPECT_EQ(mTable.anyTarget(), nullptr) << "no live target left";
    EXPECT_NE(mTable.anyHandler(), nullptr);
}

// One handler is bound under two codes. Removing a handler or a code that is not bound changes
// nothing. Removing the handler drops only its first binding in binding order (Changed), yet
// releases the handler that Action still holds.
TEST_F(PL2EventHandlerTableTest, RemovingAHandlerDropsItsFirstBindingOnly) {
    const auto shared = std::make_shared<PL2EventHandler>();
    shared->messageCategory = "shared";
    mTable.addEventHandler(Code::Changed, shared);
    mTable.addEventHandler(Code::Action, shared);
    mTable.removeEventHandler(std::make_shared<PL2EventHandler>());
    mTable.removeEventHandler(Code::Cancel);
    EXPECT_EQ(mTable.anyHandler(), shared) << "neither an unbound handler nor code did anything";
    EXPECT_EQ(shared->messageCategory, "shared");

    mTable.removeEventHandler(shared);
    EXPECT_EQ(mTable.findEventHandler(Code::Changed), nullptr);
    EXPECT_EQ(mTable.findEventHandler(Code::Action), shared);
    EXPECT_TRUE(IsReleased(*shared));
}

// Release unbinds and releases every handler, yet new bindings can be added and fired afterwards.
TEST_F(PL2EventHandlerTableTest, ReleaseDropsEveryBindingAndLeavesTheTableUsable) {
    mTable.addTarget(mTarget, Code::Action, "a", Code::Action, {ValueItem("a", 1)});
    mTable.addTarget(mTarget, Code::Changed, "b", Code::Changed, {});
    const auto first = mTable.findEventHandler(Code::Action);
    const auto second = mTable.findEventHandler(Code::Changed);
    mTable.Release();
    EXPECT_EQ(mTable.anyHandler(), nullptr);
    EXPECT_TRUE(IsReleased(*first));
    EXPECT_TRUE(IsReleased(*second));
    mTable.addTarget(mTarget, Code::Action, "again", Code::Action, {});
    EXPECT_TRUE(mTable.triggerEventHandler(Code::Action, mSender, nullptr));
    EXPECT_EQ(Reached(), (Lines{"target: again 'actn' from sender"}));
}

// An exception raised while delivering reaches the caller of triggerEventHandler. A name-style
// target that is not a toolkit object is rejected when the binding is made.
TEST_F(PL2EventHandlerTableTest, WhatDeliveryRaisesPassesOn) {
    mTable.addTarget(
        nullptr, [](const std::shared_ptr<PL2Object>&) { throw std::runtime_error("x"); },
        Code::Action);
    EXPECT_THROW(mTable.triggerEventHandler(Code::Action, mSender, nullptr), std::runtime_error);
    // An unknown method on a live name-style target makes triggerEventHandler raise
    // PL2MethodNotFoundException.
    mTable.addTarget(Variant(mTarget), Code::Action, "unknown");
    EXPECT_THROW(mTable.triggerEventHandler(Code::Action, mSender, nullptr),
                 toolkit::PL2MethodNotFoundException);
    EXPECT_THROW(mTable.addTarget(Variant(std::make_shared<PL2EventHandler>()), Code::Action, "x"),
                 platform::IllegalCastException)
        << "a name-style target must be a toolkit object";
}

// The registry files the event classes for the test's length so decoding can rebuild the handler.
// The table encodes as one dictionary under mtable, and a round trip writes the same lines.
TEST_F(PL2EventHandlerTableTest, ArchivesItsBindingsAsOneDictionary) {
    const event_fakes::EventClassRegistry registry;
    mTable.addTarget(mTarget, Code::Action, "a", Code::Action, {});
    const auto archive = testing_support::RecordingEncoder::Archive(mTable);
    EXPECT_EQ(archive->Keys(), (Lines{"encodeDictionary mtable"}));
    EXPECT_EQ(testing_support::RecordingDecoder::RoundTrip(mTable)->Lines(), archive->Lines());

    PL2EventHandlerTable decoded;
    decoded.addTarget(mTarget, Code::Changed, "dropped", Code::Changed, {});
    const auto dropped = decoded.findEventHandler(Code::Changed);
    // Decoding replaces the table's whole dictionary. The earlier Changed binding disappears
    // without being released, and Action comes back as the very handler mTable holds.
    testing_support::RecordingDecoder::Into(*archive, decoded);
    EXPECT_EQ(decoded.findEventHandler(Code::Changed), nullptr);
    EXPECT_EQ(decoded.findEventHandler(Code::Action), mTable.findEventHandler(Code::Action));
    EXPECT_FALSE(IsReleased(*dropped)) << "the bindings replaced are not released";
}

TEST_F(PL2EventHandlerTableTest, ADecodedTableWithoutBindingsOrWithStrangeEntriesFails) {
    // Builds a table from a hand-made archive with one dictionary entry under mtable.
    const auto decodedFrom = [](Variant dictionary) {
        testing_support::CodingArchive archive;
        archive.Entries.push_back({"encodeDictionary", "mtable", std::move(dictionary), {}, false});
        PL2EventHandlerTable table;
        testing_support::RecordingDecoder::Into(archive, table);
        return table;
    };
    // A nil dictionary leaves no map, so lookups, triggering and clearing all raise
    // NilObjectException.
    PL2EventHandlerTable empty = decodedFrom(Variant());
    EXPECT_THROW(empty.findEventHandler(Code::Action), platform::NilObjectException);
    EXPECT_THROW(empty.triggerEventHandler(Code::Action, mSender, nullptr),
                 platform::NilObjectException);
    EXPECT_THROW(empty.removeAllEventHandlers(), platform::NilObjectException);

    const auto strange = platform::Dictionary::Make();
    // A value that is not a handler under a code: reading it raises IllegalCastException, but
    // removeAllEventHandlers still clears it.
    strange->Value(Code::Action, mTarget);
    PL2EventHandlerTable odd = decodedFrom(Variant(strange));
    EXPECT_THROW(odd.findEventHandler(Code::Action), platform::IllegalCastException);
    EXPECT_THROW(odd.anyHandler(), platform::IllegalCastException);
    odd.removeAllEventHandlers();
    EXPECT_EQ(odd.anyHandler(), nullptr) << "emptied all the same";
}

}  // namespace
