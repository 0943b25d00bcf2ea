/*
 * Tests how PL2Object method tables answer calls by name. Each class's methodTable builds a
 * function-local static table with PL2MethodTable::Of, chaining its base's table. performMethod
 * and respondsToMethod look names up in the table of the object's most derived class, so a class's
 * own entries win over its base's. Plain keeps the defaults, which answer nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/values/Object.h"
#include "toolkit/messaging/PL2MethodNotFoundException.h"
#include "toolkit/messaging/PL2Object.h"

namespace {

using platform::Variant;
using platform::VariantArray;
using toolkit::PL2MethodTable;

// A gauge answers "reset" and "value"; a dial adds "turn" and answers "value" its own way.
class Gauge : public platform::Object, public toolkit::PL2Object {
public:
    int64_t Level = 5;

protected:
    // The table is static, so it is built once per class and shared by every instance. Of<Gauge>
    // lets the entries take a Gauge& as self.
    const PL2MethodTable& methodTable() const override {
        static const PL2MethodTable table = PL2MethodTable::Of<Gauge>(
            PL2Object::methodTable(),
            {{"reset",
              [](Gauge& self, const VariantArray&) {
                  self.Level = 0;
                  return Variant();
              }},
             {"value", [](Gauge& self, const VariantArray&) { return Variant(self.Level); }}});
        return table;
    }
};

class Dial : public Gauge {
protected:
    const PL2MethodTable& methodTable() const override {
        // Chaining Gauge's table lets a Dial answer "reset" through its base, while its own
        // "value" entry replaces Gauge's.
        static const PL2MethodTable table = PL2MethodTable::Of<Dial>(
            Gauge::methodTable(),
            {{"turn",
              [](Dial& self, const VariantArray& params) {
                  // IntegerValue reads the first parameter, and params.at throws if the call has
                  // none.
                  self.Level += params.at(0).IntegerValue();
                  return Variant(self.Level);
              }},
             {"value", [](Dial& self, const VariantArray&) { return Variant(-self.Level); }}});
        return table;
    }
};

class Plain : public platform::Object, public toolkit::PL2Object {};

TEST(PL2Object, AClassAnswersItsOwnNamesThenThoseOfItsBaseAndRespondsExactlyToThem) {
    Dial dial;
    // Level starts at 5, so turning by 3 gives 8, and Dial's value then returns −8.
    EXPECT_EQ(dial.performMethod("turn", {int64_t{3}}), Variant(int64_t{8}));
    EXPECT_EQ(dial.performMethod("value", {}), Variant(int64_t{-8})) << "its own value first";
    EXPECT_TRUE(dial.performMethod("reset", {}).IsNil()) << "the base's method, nil result";
    EXPECT_EQ(dial.Level, 0);

    Gauge gauge;
    // Names match exactly: "Reset" and "" answer nothing, and "turn" is only the Dial's.
    for (const std::string name : {"reset", "value", "turn", "Reset", ""}) {
        const bool gaugeAnswers = name == "reset" || name == "value";
        EXPECT_EQ(gauge.respondsToMethod(name), gaugeAnswers) << name;
        EXPECT_EQ(dial.respondsToMethod(name), gaugeAnswers || name == "turn") << name;
        if (!gaugeAnswers) {
            EXPECT_THROW(gauge.performMethod(name, {}), toolkit::PL2MethodNotFoundException)
                << name;
        }
    }
}

TEST(PL2Object, TheDefaultsAnswerNoNameAndCarryTheCallIntoTheException) {
    Plain plain;
    const VariantArray params{int64_t{7}, "seven"};
    try {
        plain.performMethod("anything", params);
        FAIL() << "performMethod answered";
    } catch (const toolkit::PL2MethodNotFoundException& error) {
        EXPECT_EQ(error.methodName(), "anything");
        EXPECT_EQ(error.methodParams(), params);
        EXPECT_EQ(error.Message(), "");
        EXPECT_EQ(error.ErrorNumber(), 0);
    }
    EXPECT_FALSE(plain.respondsToMethod(""));
    // The default observeValueForKeyPath takes null arguments without throwing.
    plain.observeValueForKeyPath("freckle", nullptr, nullptr);
}

}  // namespace
