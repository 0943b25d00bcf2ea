/*
 * Tests the event-binding types: a handler that holds a category, a selector, a target, a delegate
 * and a list of data items, and the three kinds of data item that each add their own parameter to
 * a dictionary. A shared template checks that handlers, specifiers and timers hold their targets
 * the same way: ordinary objects weakly and aliases strongly. Further tests cover how Release
 * empties a binding, what each item kind writes through addParameter, and archiving through the
 * recording encoder and decoder. The archive tests pin down which fields are written, in what
 * order, and how keys read back as text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventFakes.h"
#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/events/PL2EventData.h"
#include "toolkit/events/PL2EventDataSpecifier.h"
#include "toolkit/events/PL2EventDataValue.h"
#include "toolkit/events/PL2EventHandler.h"
#include "toolkit/events/PL2Timer.h"
#include "toolkit/messaging/PL2ObjectAlias.h"

namespace {

using event_fakes::LoggingData;
using event_fakes::PropertyObject;
using messaging_fakes::FakeObject;
using platform::Variant;
using testing_support::RecordingDecoder;
using testing_support::RecordingEncoder;
using toolkit::PL2EventData;
using toolkit::PL2EventDataSpecifier;
using toolkit::PL2EventDataValue;
using toolkit::PL2EventHandler;
using toolkit::PL2Object;
using toolkit::PL2ObjectAlias;

using Keys = std::vector<std::string>;

// A default handler is the baseline that Release is compared with below: no items, an empty
// category, a zero selector, the old send style, no target and no delegate.
TEST(PL2EventHandler, ANewHandlerIsEmptyInEveryStyle) {
    const PL2EventHandler handler;
    EXPECT_TRUE(handler.messageData.empty());
    EXPECT_EQ(handler.messageCategory, "");
    EXPECT_EQ(handler.messageSelector, 0);
    EXPECT_FALSE(handler.useNewMessageSend);
    EXPECT_EQ(handler.target(), nullptr);
    EXPECT_FALSE(handler.actionDelegate());
}

// The handler's, the specifier's and the timer's targets are all held the same way.
template <typename Holder>
void ExpectTargetHeldWeaklyAndAnAliasStrongly() {
    // Holder must be default-constructible and offer a target() getter and a target(pointer)
    // setter; the three types instantiated below all do.
    Holder holder;
    std::weak_ptr<PL2ObjectAlias> alias;
    {
        // made goes out of scope at the closing brace, so from then on only the holder can keep
        // the alias alive; the weak_ptr only observes it.
        auto made = std::make_shared<PL2ObjectAlias>(platform::FourCharCode("inap"), "knob");
        alias = made;
        holder.target(made);
    }
    // This is an ASSERT because the lock() comparison on the next line would be meaningless once
    // the alias has expired.
    ASSERT_FALSE(alias.expired()) << "the holder keeps an alias that nothing else holds";
    EXPECT_EQ(holder.target(), alias.lock());

    // Replacing the alias with an ordinary object must drop the holder's strong reference to the
    // alias. Resetting the only owner of the object then shows that the object itself is only
    // observed.
    auto object = std::make_shared<FakeObject>("object");
    holder.target(object);
    EXPECT_TRUE(alias.expired()) << "an ordinary target lets the alias go";
    EXPECT_EQ(holder.target(), object);
    object.reset();
    EXPECT_EQ(holder.target(), nullptr) << "an ordinary target is not kept alive";

    // After again.reset() the holder is the alias's sole owner, so the alias can only expire if
    // target(nullptr) releases it.
    auto again = std::make_shared<PL2ObjectAlias>(platform::FourCharCode("inap"), "knob");
    alias = again;
    holder.target(again);
    again.reset();
    holder.target(nullptr);
    EXPECT_EQ(holder.target(), nullptr);
    EXPECT_TRUE(alias.expired()) << "nil lets the alias go";
}

// The same checks run for each of the three holder types.
TEST(PL2EventHandler, TargetsAreHeldWeaklyAndAliasesStronglyByHandlersSpecifiersAndTimers) {
    ExpectTargetHeldWeaklyAndAnAliasStrongly<PL2EventHandler>();
    ExpectTargetHeldWeaklyAndAnAliasStrongly<PL2EventDataSpecifier>();
    ExpectTargetHeldWeaklyAndAnAliasStrongly<toolkit::PL2Timer>();
}

// Release clears the binding's data, category and selector, but leaves its target, send style and
// delegate in place.
TEST(PL2EventHandler, ReleaseEmptiesTheBindingFromTheLastItemAndKeepsItsTarget) {
    std::vector<std::string> log;
    PL2EventHandler handler;
    const auto target = std::make_shared<FakeObject>("target");
    handler.target(target);
    handler.useNewMessageSend = true;
    handler.actionDelegate([](const std::shared_ptr<PL2Object>&) {});
    handler.messageCategory = "slider";
    handler.messageSelector = platform::FourCharCode("actn");
    // The null second item checks that Release steps over empty slots in the list.
    handler.messageData = {std::make_shared<LoggingData>("A", log), nullptr,
                           std::make_shared<LoggingData>("B", log),
                           std::make_shared<LoggingData>("C", log)};

    handler.Release();
    // The log shows that items are released from the back of the list forward: C, then B, then A.
    EXPECT_EQ(log, (std::vector<std::string>{"release C", "release B", "release A"}))
        << "a nil item is passed over";
    EXPECT_TRUE(handler.messageData.empty());
    EXPECT_EQ(handler.messageCategory, "");
    EXPECT_EQ(handler.messageSelector, 0);
    EXPECT_EQ(handler.target(), target);
    EXPECT_TRUE(handler.useNewMessageSend);
    EXPECT_TRUE(handler.actionDelegate());
}

// Each row runs one item's addParameter on a fresh dictionary and compares the entries as
// "key=text"; an empty expectation means no entry was added.
TEST(PL2EventData, EachKindOfItemAddsItsOwnEntry) {
    const auto owner = std::make_shared<PropertyObject>("owner");
    owner->Properties->Value("value", int64_t{42});
    // The PropertyObject made inline has no other owner and is held only weakly by the specifier,
    // so the target is already gone when addParameter runs.
    const auto gone = [] {
        auto specifier = std::make_shared<PL2EventDataSpecifier>();
        specifier->target(std::make_shared<PropertyObject>("gone"));
        specifier->propertyKey = "value";
        return specifier;
    };
    // The owner's "value" property is 42. The entry is stored under messageDataKey when one is
    // set, and otherwise under the property's name.
    const auto specifier = [&](Variant key, Variant property) {
        auto item = std::make_shared<PL2EventDataSpecifier>();
        item->target(owner);
        item->messageDataKey = std::move(key);
        item->propertyKey = std::move(property);
        return item;
    };
    const auto value = [](Variant key, Variant held) {
        auto item = std::make_shared<PL2EventDataValue>();
        item->messageDataKey = std::move(key);
        item->value = std::move(held);
        return item;
    };
    struct Case {
        const char* what;
        std::shared_ptr<PL2EventData> item;
        Keys params;
    };
    for (const Case& c : {
             Case{"a plain item adds nothing", std::make_shared<PL2EventData>(), {}},
             Case{"a value, nil included", value("size", Variant()), {"size="}},
             Case{"a value", value("n", int64_t{7}), {"n=7"}},
             Case{"a specifier without a key: under the property's name",
                  specifier(Variant(), "value"),
                  {"value=42"}},
             Case{"a specifier with a key: under the key",
                  specifier("level", "value"),
                  {"level=42"}},
             Case{"a target without the property", specifier("level", "colour"), {}},
             Case{"a target that has gone", gone(), {}},
         }) {
        // A new dictionary for each row keeps entries from one case out of the next.
        const auto params = platform::Dictionary::Make();
        c.item->addParameter(*params);
        Keys texts;
        // Each case adds at most one entry, so the dictionary's iteration order cannot affect the
        // comparison.
        for (const auto& [key, entry] : *params) {
            texts.push_back(key.ToText() + "=" + entry.ToText());
        }
        EXPECT_EQ(texts, c.params) << c.what;
    }
}

TEST(PL2EventData, KindsAndReleases) {
    // A plain item reports type 0, and the two subclasses report their own four-character codes.
    EXPECT_EQ(PL2EventData().type(), 0);
    EXPECT_EQ(PL2EventDataSpecifier().type(), platform::FourCharCode("spec"));
    EXPECT_EQ(PL2EventDataValue().type(), platform::FourCharCode("valu"));

    PL2EventDataValue value;
    value.value = "held";
    // A value's Release clears its value to nil, but a specifier's Release keeps its target, as
    // the next check shows.
    value.Release();
    EXPECT_TRUE(value.value.IsNil());
    PL2EventDataSpecifier specifier;
    const auto owner = std::make_shared<FakeObject>();
    specifier.target(owner);
    specifier.Release();
    EXPECT_EQ(specifier.target(), owner) << "a specifier keeps what it reads";
}

// The archive is written in this order: category, then the items, each nested with its own keys,
// then the selector as an integer, then the target by reference. The delegate and
// useNewMessageSend are never written.
TEST(PL2EventHandler, ArchivesCategoryItemsSelectorAndTargetButNeitherDelegateNorStyle) {
    const event_fakes::EventClassRegistry registry;
    const auto target = std::make_shared<FakeObject>("target");
    PL2EventHandler handler;
    handler.messageCategory = "slider";
    handler.messageSelector = platform::FourCharCode("actn");
    handler.target(target);
    handler.useNewMessageSend = true;
    handler.actionDelegate([](const std::shared_ptr<PL2Object>&) {});
    auto value = std::make_shared<PL2EventDataValue>();
    value->value = "v";
    auto specifier = std::make_shared<PL2EventDataSpecifier>();
    specifier->messageDataKey = int64_t{12};
    specifier->propertyKey = "level";
    handler.messageData = {value, specifier};

    const auto archive = RecordingEncoder::Archive(handler);
    EXPECT_EQ(archive->Lines(),
              (Keys{"PL2EventHandler", "  encodeString messagecategory = \"slider\"",
                    "  encodeObjectArray messagedata = [<object>, <object>]",
                    "    PL2EventDataValue", "      encodeObject value = \"v\" (by reference)",
                    "    PL2EventDataSpecifier", "      encodeString messagedatakey = \"12\"",
                    "      encodeString propertykey = \"level\"",
                    "      encodeObject target =  (by reference)",
                    "  encodeInteger messageselector = 1633907822",
                    "  encodeObject target = <object> (by reference)"}));
    // Decoding the archive and encoding it again must reproduce exactly the same lines.
    EXPECT_EQ(RecordingDecoder::RoundTrip(handler)->Lines(), archive->Lines());

    // The target is archived by reference, so the rebuilt handler points at the same live object.
    // The delegate and send style, which were not archived, come back at their defaults.
    const auto rebuilt =
        std::dynamic_pointer_cast<PL2EventHandler>(RecordingDecoder::Rebuild(*archive));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->target(), target);
    EXPECT_FALSE(rebuilt->actionDelegate());
    EXPECT_FALSE(rebuilt->useNewMessageSend);
    ASSERT_EQ(rebuilt->messageData.size(), 2u);
    // The integer key 12 was written with encodeString, so it reads back as the text "12" rather
    // than as an integer.
    EXPECT_EQ(rebuilt->messageData[1]->messageDataKey, Variant("12"))
        << "a key comes back as its text";
}

// A plain item writes only its key. A specifier writes the base key first, then its property key,
// then its target. A value writes only its value and skips the key even when one is set.
TEST(PL2EventData, ArchivesItsKeysBaseFirstAndTheValueAlone) {
    const event_fakes::EventClassRegistry registry;
    PL2EventData plain;
    plain.messageDataKey = "size";
    EXPECT_EQ(RecordingEncoder::Archive(plain)->Keys(), (Keys{"encodeString messagedatakey"}));
    EXPECT_EQ(RecordingDecoder::RoundTrip(plain)->Lines(),
              RecordingEncoder::Archive(plain)->Lines());

    PL2EventDataSpecifier specifier;
    const auto owner = std::make_shared<FakeObject>();
    specifier.target(owner);
    specifier.propertyKey = int64_t{5};
    EXPECT_EQ(
        RecordingEncoder::Archive(specifier)->Keys(),
        (Keys{"encodeString messagedatakey", "encodeString propertykey", "encodeObject target"}));
    const auto rebuilt = std::dynamic_pointer_cast<PL2EventDataSpecifier>(
        RecordingDecoder::Rebuild(*RecordingEncoder::Archive(specifier)));
    ASSERT_TRUE(rebuilt);
    // propertyKey was the integer 5 and was encoded as a string, so it decodes as "5".
    EXPECT_EQ(rebuilt->propertyKey, Variant("5"));
    EXPECT_EQ(rebuilt->messageDataKey, Variant("")) << "no key reads back as the empty text";
    EXPECT_EQ(rebuilt->target(), owner);

    PL2EventDataValue value;
    value.messageDataKey = "ignored";
    value.value = int64_t{3};
    EXPECT_EQ(RecordingEncoder::Archive(value)->Keys(), (Keys{"encodeObject value"}));
    EXPECT_EQ(RecordingDecoder::RoundTrip(value)->Lines(),
              RecordingEncoder::Archive(value)->Lines());

    PL2EventData objectKeyed;
    objectKeyed.messageDataKey = owner;
    // An object has no text form, so writing the key with encodeString throws
    // TypeMismatchException out of Archive.
    EXPECT_THROW(RecordingEncoder::Archive(objectKeyed), platform::TypeMismatchException)
        << "a key without a text form";
}

}  // namespace
