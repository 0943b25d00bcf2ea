/*
 * Tests the state button as check box and radio button: how its two tagged hot spots are sized and
 * arranged, and how clicks step its value within bounds. It also tests how the button announces
 * and posts the change, how a post turns off other buttons of its group, and what its paint hands
 * the theme. The fixture resets the default notification center and registers a listener for the
 * group's 'schg' posts, so the shared log shows posts and announcements in order. Radio and
 * Checkbox make logging buttons set up as each kind with a family, and Click presses and releases
 * at a spot's centre. Queued looks for a view in the global redraw queue, which holds weak
 * references.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ButtonFakes.h"
#include "platform/values/FourCharCode.h"
#include "support/RecordingGraphics.h"
#include "toolkit/buttons/PL2StateButtonView.h"
#include "toolkit/drawing/PL2Control.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2TagRect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2NotificationCenter.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2View.h"

namespace {

using button_fakes::LoggingStateButton;
using button_fakes::MessageTarget;
using button_fakes::RecordingTheme;
using button_fakes::SpotName;
using toolkit::PL2Rect;
using toolkit::PL2View;
using toolkit::Plinth2Engine;
using toolkit::PL2Control::State;
using view_fakes::Log;

// The category and selector of a button's change post, which the listener is registered for.
const std::string kGroup = "_pl2_statebutton";
constexpr int64_t kStateChanged = platform::FourCharCode("schg");
// Limits used to push a step past either end of the integers.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

struct Line {
    int64_t width;
    int64_t height;
};

// a / 2 - b / 2 in double, truncated toward zero.
int64_t HalfDifference(int64_t a, int64_t b) {
    // Halving each side in double keeps the odd halves: 15 and 16 give 7.5 - 8 = -0.5, which
    // truncates to 0 rather than flooring to -1.
    return static_cast<int64_t>(static_cast<double>(a) / 2.0 - static_cast<double>(b) / 2.0);
}

// The label spot's size for text in "System" at the default size.
Line Measured(const std::string& text) {
    // Measures with no drawing context; the tests compare the button's sizes against these
    // numbers.
    toolkit::PL2Graphics measure;
    measure.TextFont("System");
    measure.TextSize(0);
    return {measure.StringWidth(text), measure.TextHeight()};
}

class PL2StateButtonViewTest : public ::testing::Test {
protected:
    PL2StateButtonViewTest() {
        // A fresh center per test drops observers registered by earlier tests' buttons.
        Plinth2Engine::resetDefaultNotificationCenter();
        Plinth2Engine::PL2DefaultNotificationCenter()->addObserver_Deprecated(mListener, kGroup,
                                                                              kStateChanged);
    }
    ~PL2StateButtonViewTest() override {
        Plinth2Engine::resetDefaultNotificationCenter();
        toolkit::Plinth2Theme::reset();
        PL2View::needsDisplay().clear();
    }

    std::shared_ptr<LoggingStateButton> Radio(const std::string& name, int64_t family = 0) {
        auto button = LoggingStateButton::Make(mLog, name);
        button->setupRadioButton(name);
        button->family = family;
        return button;
    }
    std::shared_ptr<LoggingStateButton> Checkbox(const std::string& name, int64_t family = 0) {
        auto button = LoggingStateButton::Make(mLog, name);
        button->setupCheckbox(name);
        button->family = family;
        return button;
    }
    // A press and a release on the spot's centre, or on the points given.
    static void Click(const std::shared_ptr<LoggingStateButton>& button, const char* spot) {
        // Integer halves: a 13-high spot with top 0 is clicked at 6.
        const auto rect = button->FindHotSpotWithTag(spot);
        const int64_t x = rect->left + rect->width / 2;
        const int64_t y = rect->top + rect->height / 2;
        button->DoMouseDown(x, y);
        button->DoMouseUp(x, y);
    }
    static std::string Spots(const toolkit::PL2ButtonView& button) {
        std::string text;
        for (const auto& spot : button.HotSpot) {
            text += (text.empty() ? "" : " ") + SpotName(spot) + "@" + spot->description();
        }
        return text;
    }
    // An expired entry locks to null and so never matches.
    static bool Queued(const std::shared_ptr<PL2View>& view) {
        for (const auto& queued : PL2View::needsDisplay()) {
            if (queued.lock() == view) {
                return true;
            }
        }
        return false;
    }

    // Declared before mListener, whose initialiser uses it.
    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    // Hears every 'schg' of the group.
    std::shared_ptr<MessageTarget> mListener = std::make_shared<MessageTarget>("listener", mLog);
};

// Both spots exist before any setup, the label 4 to the right; value 0 with bounds 0 to 0 is
// already the maximum, so the drawing state is On.
TEST_F(PL2StateButtonViewTest, ANewButtonHasAPictureAndALabelSpotAndIsOffWithoutBounds) {
    const auto button = PL2View::Make<toolkit::PL2StateButtonView>();
    EXPECT_EQ(Spots(*button), "picture@0,0,0,0 label@4,0,0,0") << "arranged at once";
    EXPECT_FALSE(button->Value());
    EXPECT_EQ(button->stateStyle(), 0);
    EXPECT_EQ(button->family, 0);
    EXPECT_FALSE(button->soloStyle);
    EXPECT_FALSE(button->wrapValue);
    EXPECT_EQ(button->controlState(), State::On) << "value 0 is its maximum 0";
}

TEST_F(PL2StateButtonViewTest, TheSetUpsSizeBothSpotsAndTheButtonAndSetBoundsStyleAndGrouping) {
    struct Case {
        bool radio;
        const char* label;
        int64_t style;
        bool solo;
        bool wrap;
    };
    // The width is picture 13 plus label width plus a 4 gap, the height the larger of 13 and the
    // label line; the third case shows an empty label gets the same layout.
    for (const Case& c : {Case{false, "Bold", 0, false, true}, Case{true, "Sans", 1, true, false},
                          Case{false, "", 0, false, true}}) {
        auto host = std::make_shared<view_fakes::RecordingSurface>("host", mLog);
        const auto button = LoggingStateButton::Make(mLog, "B");
        button->attach(host, false);
        mLog->clear();
        c.radio ? button->setupRadioButton(c.label) : button->setupCheckbox(c.label);

        const Line label = Measured(c.label);
        const int64_t height = std::max<int64_t>(13, label.height);
        EXPECT_EQ(button->frame()->description(),
                  "0,0," + std::to_string(13 + label.width + 4) + "," + std::to_string(height))
            << c.label;
        EXPECT_EQ(Spots(*button),
                  "picture@0," + std::to_string(HalfDifference(height, 13)) + ",13,13 label@17," +
                      std::to_string(HalfDifference(height, label.height)) + "," +
                      std::to_string(label.width) + "," + std::to_string(label.height))
            << c.label;
        EXPECT_EQ(button->text(), c.label);
        EXPECT_EQ(button->stateStyle(), c.style);
        EXPECT_EQ(button->soloStyle, c.solo);
        EXPECT_EQ(button->wrapValue, c.wrap);
        EXPECT_FALSE(button->Value());
        // True writes the maximum, which each setup makes 1.
        button->Value(true);
        EXPECT_EQ(button->Raw(), 1) << "the maximum is 1";
        // The setup resizes without an UpdateRect on the attached surface.
        EXPECT_TRUE(mLog->empty()) << "the surface is not told";
    }
}

// Switching kinds keeps the on value; text set afterwards changes neither spots nor frame, since
// only the setups measure.
TEST_F(PL2StateButtonViewTest, ASecondSetUpKeepsTheValueAndALaterTextIsNotMeasured) {
    const auto button = Checkbox("Check");
    button->Value(true);
    button->setupRadioButton("Radio");
    EXPECT_TRUE(button->Value()) << "an on check box set up again is an on radio button";
    EXPECT_EQ(button->controlState(), State::On);

    const std::string before = Spots(*button);
    const auto frame = button->frame()->description();
    button->text("A much longer label than before");
    EXPECT_EQ(Spots(*button), before);
    EXPECT_EQ(button->frame()->description(), frame);
}

TEST_F(PL2StateButtonViewTest, ArrangingHalvesInDoubleAndTruncatesTowardZero) {
    struct Case {
        int64_t height;
        int64_t labelHeight;
        int64_t labelTop;
        int64_t pictureTop;
    };
    const auto button = LoggingStateButton::Make(mLog, "B");
    const auto picture = button->FindHotSpotWithTag("picture");
    const auto label = button->FindHotSpotWithTag("label");
    // No setup ran, so the picture gets its 13 x 13 size by hand.
    picture->width = 13;
    picture->height = 13;
    // Heights 20 and 15 give label 10 - 7.5 = 2.5 → 2 and picture 10 - 6.5 = 3.5 → 3; heights 10
    // and 17 give 5 - 8.5 = -3.5 → -3 and -1.5 → -1, truncating toward zero below 0 too.
    for (const Case& c :
         {Case{15, 16, 0, 1}, Case{20, 15, 2, 3}, Case{10, 17, -3, -1}, Case{13, 13, 0, 0}}) {
        label->height = c.labelHeight;
        button->resize(40, c.height, false);
        button->Arrange();
        EXPECT_EQ(label->top, c.labelTop) << c.height << "/" << c.labelHeight;
        EXPECT_EQ(picture->top, c.pictureTop) << c.height << "/" << c.labelHeight;
        EXPECT_EQ(label->left, 17);
        EXPECT_EQ(picture->left, 0);
    }
}

// An off radio button going on posts to its group before the target hears it; a check box without
// solo style only announces; clicking an on radio button neither changes, posts nor announces.
TEST_F(PL2StateButtonViewTest, ClicksStepTheValueAnnounceItAndPostOnlyInSoloStyle) {
    struct Case {
        const char* what;
        bool radio;
        int64_t before;
        int64_t after;
        bool posted;
        bool announced;
    };
    for (const Case& c : {Case{"check box on", false, 0, 1, false, true},
                          Case{"check box off", false, 1, 0, false, true},
                          Case{"radio button on", true, 0, 1, true, true},
                          Case{"an on radio button", true, 1, 1, false, false}}) {
        const auto button = c.radio ? Radio("R") : Checkbox("R");
        const auto target = std::make_shared<MessageTarget>("target", mLog);
        // Once bound, the announcement reaches the target with the new value as event data.
        button->addTarget(target, toolkit::PL2EventCode::Action, "value", 1, {});
        button->Raw(c.before);
        mLog->clear();
        Click(button, "picture");
        EXPECT_EQ(button->Raw(), c.after) << c.what;
        Log expected;
        if (c.posted) {
            expected.push_back("listener _pl2_statebutton from R");
        }
        if (c.announced) {
            expected.push_back("target value from R");
            EXPECT_EQ(target->Received->params->Lookup(toolkit::PL2EventDataKey::Value, {}),
                      platform::Variant(c.after))
                << c.what;
        }
        EXPECT_EQ(*mLog, expected) << c.what;
    }
}

TEST_F(PL2StateButtonViewTest, TheStepWrapsPastTheMaximumOnlyWithWrapAndBelowTheMinimumAlways) {
    struct Case {
        const char* what;
        int64_t minimum;
        int64_t maximum;
        int64_t step;
        bool wrap;
        int64_t start;
        std::vector<int64_t> values;
    };
    // From 1 with step -1: 0, then -1 is below 0 and becomes the maximum 2, then 1. kMax - 2 + 5
    // passes the integers: without wrap the value stays, with wrap it becomes the minimum 0. kMin
    // + 2 - 5 falls below them and lands on the maximum 3 even without wrap.
    for (const Case& c : {
             Case{"three states wrapping", 0, 2, 1, true, 0, {1, 2, 0, 1}},
             Case{"three states stopping", 0, 2, 1, false, 0, {1, 2, 2, 2}},
             Case{"a negative step wraps below the minimum", 0, 2, -1, false, 1, {0, 2, 1}},
             Case{"no bounds: the value stays", 0, 0, 0, false, 0, {0, 0}},
             Case{"a sum past the integers saturates and stops",
                  0,
                  kMax,
                  5,
                  false,
                  kMax - 2,
                  {kMax - 2}},
             Case{"and wraps with wrap", 0, kMax, 5, true, kMax - 2, {0}},
             Case{"a sum below the integers wraps to the maximum",
                  kMin,
                  3,
                  -5,
                  false,
                  kMin + 2,
                  {3}},
         }) {
        const auto button = LoggingStateButton::Make(mLog, "M");
        button->setupCheckbox("M");
        button->Bounds(c.minimum, c.maximum, c.step);
        button->wrapValue = c.wrap;
        button->Raw(c.start);
        std::vector<int64_t> values;
        for (size_t i = 0; i < c.values.size(); ++i) {
            // The label spot steps the value as the picture does.
            Click(button, "label");
            values.push_back(button->Raw());
        }
        EXPECT_EQ(values, c.values) << c.what;
    }
}

// Unbound, the release goes to Action with the spot's tag, the release point and the already
// stepped value 1.
TEST_F(PL2StateButtonViewTest, WithoutABindingTheClickRaisesActionWithTheSpotAndPoint) {
    const auto button = Checkbox("C");
    mLog->clear();
    const auto label = button->FindHotSpotWithTag("label");
    button->DoMouseDown(label->left + 1, label->top + 1);
    button->DoMouseUp(label->left + 2, label->top + 1);
    EXPECT_EQ(*mLog, (Log{"C Action label at " + std::to_string(label->left + 2) + "," +
                          std::to_string(label->top + 1) + " value 1"}));

    mLog->clear();
    // x 14 lies in the gap between the 13-wide picture and the label at 17, so nothing acts; a
    // press on the picture released on the label acts neither, and the value stays on from the
    // first click.
    button->DoMouseDown(14, 1);
    button->DoMouseUp(14, 1);
    const auto picture = button->FindHotSpotWithTag("picture");
    button->DoMouseDown(picture->left + 1, picture->top + 1);
    button->DoMouseUp(label->left + 1, label->top + 1);
    EXPECT_TRUE(mLog->empty()) << "the gap hits no spot; a release on the other spot acts not";
    EXPECT_TRUE(button->Value());
}

// The base announces the picture spot and the binding takes it, so no step happens and the value
// stays off.
TEST_F(PL2StateButtonViewTest, AnAnnouncingButtonWhoseSpotIsTakenByABindingKeepsItsValue) {
    const auto button = Checkbox("C");
    button->AutoAnnounce = true;
    const auto target = std::make_shared<MessageTarget>("target", mLog);
    button->addTarget(target, toolkit::PL2EventCode::Action, "spot", 1, {});
    Click(button, "picture");
    EXPECT_FALSE(button->Value());
    EXPECT_EQ(target->Received->params->Lookup(toolkit::PL2EventDataKey::Value, {}),
              platform::Variant(button->FindHotSpotWithTag("picture")));
}

// The group is found by post, not by view tree: second turns off first inside a view and third
// with no surface at all, writing 0 and queuing only buttons that changed, with no announcement
// from them; another family and a check box stay on.
TEST_F(PL2StateButtonViewTest, ARadioTurnsOffTheOnButtonsOfItsStyleAndFamilyWhereverTheyAre) {
    // Spread over a view that hosts views, a window's host and no surface at all.
    auto host = std::make_shared<view_fakes::RecordingSurface>("host", mLog);
    const auto box = view_fakes::NestingView::Make(mLog, "box", 0, 0, 100, 100);
    const auto first = Radio("first");
    const auto second = Radio("second");
    const auto third = Radio("third");
    const auto otherFamily = Radio("other", 1);
    const auto checkbox = Checkbox("check");
    box->Host(first);
    second->attach(host, false);
    for (const auto& on : {first, otherFamily, checkbox}) {
        on->Value(true);
    }
    third->Bounds(5, 9, 1);  // its minimum is not 0
    third->Raw(9);
    const auto target = std::make_shared<MessageTarget>("target", mLog);
    // Filled by second's bound handler with first's value at that moment.
    int64_t firstWhenAnnounced = -1;
    second->addTarget(
        target, [&](const auto&) { firstWhenAnnounced = first->Raw(); },
        toolkit::PL2EventCode::Action);
    PL2View::needsDisplay().clear();
    mLog->clear();

    Click(second, "picture");
    EXPECT_TRUE(second->Value());
    EXPECT_EQ(first->Raw(), 0);
    EXPECT_EQ(third->Raw(), 0) << "0 is written, not the minimum";
    EXPECT_EQ(firstWhenAnnounced, 0) << "the group is off before 'actn'";
    EXPECT_TRUE(Queued(first));
    EXPECT_TRUE(otherFamily->Value()) << "another family";
    EXPECT_TRUE(checkbox->Value()) << "another style";
    EXPECT_EQ(*mLog, (Log{"listener _pl2_statebutton from second"}))
        << "the buttons turned off announce nothing";

    PL2View::needsDisplay().clear();
    // Third going on turns second off; first is already 0, so it is not queued again.
    Click(third, "picture");
    EXPECT_EQ(second->Raw(), 0);
    EXPECT_FALSE(Queued(first)) << "a button already at 0 is not redrawn";
}

// A solo check box going on turns off only check boxes of its family, whatever their own solo
// flag; the radio button stays on.
TEST_F(PL2StateButtonViewTest, ACheckBoxInSoloStyleTurnsOffTheOtherCheckBoxesOfItsFamilyOnly) {
    const auto solo = Checkbox("solo");
    solo->soloStyle = true;
    const auto other = Checkbox("other");
    const auto radio = Radio("radio");
    other->Value(true);
    radio->Value(true);
    Click(solo, "picture");
    EXPECT_TRUE(solo->Value());
    EXPECT_FALSE(other->Value()) << "whatever its own solo style";
    EXPECT_TRUE(radio->Value());

    other->Value(true);
    Click(solo, "picture");
    EXPECT_FALSE(solo->Value());
    EXPECT_TRUE(other->Value()) << "a poster going off turns nobody off";
}

TEST_F(PL2StateButtonViewTest, OtherMessagesGoOnToHandleMessageAndTheGroupsAreMarkedHandled) {
    const auto button = Radio("R");
    button->Value(true);
    mLog->clear();
    // A 'schg' in another category is not the group's, so it goes on to HandleMessage and stays
    // NotHandled.
    auto other = toolkit::Plinth2Utilities::PL2MakeMessage("other", kStateChanged, nullptr);
    button->PL2Object_Action(nullptr, other);
    EXPECT_EQ(*mLog, (Log{"R HandleMessage other"}));
    EXPECT_EQ(other->result, toolkit::PL2MessageResult::NotHandled);

    // Any selector in the group's category is marked Handled; with no state button as sender,
    // nothing is turned off.
    for (const int64_t selector : {kStateChanged, platform::FourCharCode("xxxx")}) {
        auto group = toolkit::Plinth2Utilities::PL2MakeMessage(kGroup, selector, nullptr);
        button->PL2Object_Action(nullptr, group);
        EXPECT_EQ(group->result, toolkit::PL2MessageResult::Handled);
    }
    EXPECT_TRUE(button->Value()) << "a post from no state button turns nothing off";
    // Only the HandleMessage entry from the first message was logged.
    EXPECT_EQ(mLog->size(), 1u);
}

// After Release, first no longer hears the group's posts, so second going on leaves it on.
TEST_F(PL2StateButtonViewTest, AReleasedButtonLeavesItsGroup) {
    const auto first = Radio("first");
    const auto second = Radio("second");
    first->Value(true);
    first->Release();
    Click(second, "picture");
    EXPECT_TRUE(first->Value());
}

// Disabled gives Normal, never a disabled state; pressed gives Pressed, and the maximum gives On
// even while pressed; 7 is not the maximum 1, so Pressed again, though Value reads it as true.
TEST_F(PL2StateButtonViewTest, TheDrawingStateIsOnAtTheMaximumEvenPressedAndNeverDisabled) {
    const auto button = Checkbox("C");
    const auto picture = button->FindHotSpotWithTag("picture");
    button->Enabled = false;
    EXPECT_EQ(button->controlState(), State::Normal);
    button->Enabled = true;
    button->DoMouseDown(picture->left + 1, picture->top + 1);
    EXPECT_EQ(button->controlState(), State::Pressed);
    button->Value(true);
    EXPECT_EQ(button->controlState(), State::On);
    button->Raw(7);
    EXPECT_EQ(button->controlState(), State::Pressed) << "7 is not the maximum";
    EXPECT_TRUE(button->Value());
}

// An untagged spot placed first stays untouched and is left out of the width; erasing index 1 then
// removes the picture spot, so a resize arranges nothing.
TEST_F(PL2StateButtonViewTest, SpotsWithoutTagsAreLeftOutAndAMissingTagArrangesNothing) {
    const auto button = LoggingStateButton::Make(mLog, "B");
    button->HotSpot.insert(button->HotSpot.begin(), std::make_shared<PL2Rect>(1, 2, 30, 40));
    button->setupCheckbox("Check");
    EXPECT_EQ(button->HotSpot[0]->description(), "1,2,30,40");
    EXPECT_EQ(button->width(), 13 + Measured("Check").width + 4) << "the plain spot counts not";

    button->HotSpot.erase(button->HotSpot.begin() + 1);
    const std::string before = Spots(*button);
    button->resize(200, 50, false);
    EXPECT_EQ(Spots(*button), before) << "no picture: nothing is placed";
}

// The radio style hands 'radio_button' seven parameters: the button, the spots as a dictionary,
// the text, two numbers both 1 here, the pressed picture spot and true.
TEST_F(PL2StateButtonViewTest, ThePaintHandsTheThemeItsStyleAndWholeState) {
    const auto theme = std::make_shared<RecordingTheme>();
    toolkit::Plinth2Theme::PL2Theme_ChangeTheme(theme);
    const auto button = Radio("R");
    button->Raw(1);
    const auto picture = button->FindHotSpotWithTag("picture");
    button->DoMouseDown(picture->left + 1, picture->top + 1);
    auto context = std::make_shared<testing_support::RecordingGraphics>(80, 20);
    toolkit::PL2Graphics g(context);
    button->DoPaint(g, button->frame());
    ASSERT_EQ(theme->Requests.size(), 1u);
    const auto& request = theme->Requests[0];
    EXPECT_EQ(request.Part, "radio_button");
    EXPECT_EQ(request.State, 0);
    ASSERT_EQ(request.Params.size(), 7u);
    EXPECT_EQ(request.Params[0], platform::Variant(button));
    EXPECT_EQ(
        toolkit::Plinth2Utilities::PL2RectListFromDictionary(request.Params[1].DictionaryValue()),
        button->HotSpot);
    EXPECT_EQ(request.Params[2], platform::Variant("R"));
    EXPECT_EQ(request.Params[3], platform::Variant(1));
    EXPECT_EQ(request.Params[4], platform::Variant(1));
    EXPECT_EQ(request.Params[5], platform::Variant(picture));
    EXPECT_EQ(request.Params[6], platform::Variant(true));

    // Style 0 asks for 'checkbox', and style 2 makes no request at all.
    button->Style(0);
    button->DoPaint(g, button->frame());
    EXPECT_EQ(theme->Requests.back().Part, "checkbox");
    button->Style(2);
    button->DoPaint(g, button->frame());
    EXPECT_EQ(theme->Requests.size(), 2u) << "style 2 asks the theme for nothing";
}

TEST_F(PL2StateButtonViewTest, BoolAndIntAreItsPropertiesAndOtherTextKeysStopTheWalk) {
    const auto button = Checkbox("C");
    using platform::Variant;
    using platform::VariantArray;
    struct CheckCase {
        VariantArray keys;
        bool answer;
    };
    // bool or int, or a base key such as width, followed by a known or non-text key is accepted;
    // an unknown text key is refused.
    for (const CheckCase& c :
         {CheckCase{{"bool", "int"}, true}, CheckCase{{"bool", int64_t{5}}, true},
          CheckCase{{"bool", "title"}, false}, CheckCase{{"width", "int"}, true}}) {
        EXPECT_EQ(button->DoPropertyCheck(c.keys), c.answer);
    }

    button->Bounds(0, 9, 1);
    button->Raw(5);
    auto got = platform::Dictionary::Make();
    // Get fills keys in order and fails at the first unknown one, keeping what it had already got.
    EXPECT_TRUE(button->DoPropertyGet({"int", "bool"}, got));
    EXPECT_EQ(got->Lookup("int", {}), Variant(5));
    EXPECT_EQ(got->Lookup("bool", {}), Variant(true));
    auto partly = platform::Dictionary::Make();
    EXPECT_FALSE(button->DoPropertyGet({"int", "title", "bool"}, partly));
    EXPECT_EQ(partly->Count(), 1) << "what was got before the unknown key stays";

    PL2View::needsDisplay().clear();
    // Set walks the keys in the dictionary's order: bool writes the maximum 9, then title stops
    // the walk before int; neither write queues a redraw.
    auto set = platform::Dictionary::Make();
    set->Value("int", int64_t{7});
    EXPECT_TRUE(button->DoPropertySet(set));
    EXPECT_EQ(button->Raw(), 7);
    set = platform::Dictionary::Make();
    set->Value("bool", true);
    set->Value("title", "x");
    set->Value("int", int64_t{3});
    EXPECT_FALSE(button->DoPropertySet(set));
    EXPECT_EQ(button->Raw(), 9) << "\"bool\" came first and stays applied; \"int\" was not reached";
    EXPECT_TRUE(PL2View::needsDisplay().empty()) << "no redraw";
}

}  // namespace
