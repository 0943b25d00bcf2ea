/*
 * Tests the theme base class and the current-theme functions. It covers the control fill and text
 * colours, parameter lookup, part information that a subclass answers before the built-in values
 * and that is cached once found, and drawing handed to the subclass. It also checks that changing
 * the current theme posts a change message and, when the installed application holds themes,
 * stores the theme there. The fixture observes those messages on the default notification center,
 * and each test ends by resetting both the current theme and that center.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Application.h"
#include "platform/values/Color.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "support/InstalledApplication.h"
#include "support/RecordingGraphics.h"
#include "toolkit/drawing/PL2Control.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/PL2Theme.h"
#include "toolkit/drawing/PL2ThemeHolder.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2NotificationCenter.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace {

using platform::Color;
using platform::FourCharCode;
using platform::Variant;
using toolkit::PL2Theme;
using toolkit::Plinth2Theme;

// A theme whose subclass answers the regular font name, draws "knob", and counts both.
class CountingTheme : public PL2Theme {
public:
    int Asked = 0;
    std::vector<std::string> Drawn;

protected:
    // Counts every question; only the text part with code rgfn is answered, and all others are
    // left to the base class.
    bool ProvidePartInfo(const std::string& part, int64_t code, Variant& answer) override {
        ++Asked;
        if (part == "text" && code == FourCharCode("rgfn")) {
            answer = "Helvetica";
            return true;
        }
        return false;
    }
    // Records part, state and parameter count, as in "knob 2 2", and claims only knob as drawn.
    bool PerformDrawPart(toolkit::PL2Graphics& /*g*/, const std::string& part, int64_t state,
                         const platform::VariantArray& params) override {
        Drawn.push_back(part + " " + std::to_string(state) + " " + std::to_string(params.size()));
        return part == "knob";
    }
};

// Observes the theme changes posted on the default center.
class Observer : public platform::Object, public toolkit::PL2Object {
public:
    std::vector<std::shared_ptr<toolkit::PL2Message>> Messages;
    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& /*sender*/,
                          const std::shared_ptr<toolkit::PL2Message>& message) override {
        Messages.push_back(message);
    }
};

// An application of the desktop that keeps a theme, as the toolkit's application does.
class ThemeHoldingApplication : public platform::Application, public toolkit::PL2ThemeHolder {
public:
    std::shared_ptr<PL2Theme> theme() const override { return Theme; }
    void theme(std::shared_ptr<PL2Theme> value) override { Theme = std::move(value); }
    std::shared_ptr<PL2Theme> Theme;
};

class Plinth2ThemeTest : public ::testing::Test {
protected:
    Plinth2ThemeTest() {
        toolkit::Plinth2Engine::PL2DefaultNotificationCenter()->addObserver_Deprecated(
            mObserver, "pl2theme", FourCharCode("thcg"));
    }
    // Resetting here keeps a current theme or a registered observer from reaching the next test.
    ~Plinth2ThemeTest() override {
        Plinth2Theme::reset();
        toolkit::Plinth2Engine::resetDefaultNotificationCenter();
    }

    std::shared_ptr<Observer> mObserver = std::make_shared<Observer>();
    toolkit::PL2Graphics mG{std::make_shared<testing_support::RecordingGraphics>()};
};

TEST(PL2Theme, TheControlFillAndTheTextColourOnIt) {
    const PL2Theme theme;
    struct Fill {
        int64_t state;
        uint32_t rgb;
    };
    // Pressed and On get their own greys; Normal, Disabled and the unknown states 7 and -1 all
    // share the normal fill.
    for (const Fill& f :
         {Fill{toolkit::PL2Control::Normal, 0xFAFAFA}, Fill{toolkit::PL2Control::Pressed, 0xCCCCCC},
          Fill{toolkit::PL2Control::Disabled, 0xFAFAFA}, Fill{toolkit::PL2Control::On, 0xB3B3B3},
          Fill{7, 0xFAFAFA}, Fill{-1, 0xFAFAFA}}) {
        EXPECT_EQ(theme.controlBackgroundColor(f.state), Color::FromValue(f.rgb)) << f.state;
    }
    struct Text {
        uint32_t background;
        uint32_t text;
    };
    // B3B3B3 gets the dark text but B2B2B2 the light one, so the switch lies between these two
    // greys; pure blue also gets the dark text, and black the light.
    for (const Text& t :
         {Text{0xB3B3B3, 0x191919}, Text{0xB2B2B2, 0xFFFEFE}, Text{0x0000FF, 0x191919},
          Text{0xFAFAFA, 0x191919}, Text{0xCCCCCC, 0x191919}, Text{0x000000, 0xFFFEFE}}) {
        EXPECT_EQ(theme.standardTextColor(Color::FromValue(t.background)), Color::FromValue(t.text))
            << std::hex << t.background;
    }
    EXPECT_EQ(PL2Theme::contentAreaBackgroundColor(), Color::FromValue(0xF8F8F8));
    EXPECT_EQ(PL2Theme::panelSeparatorColor(), Color::FromValue(0x7F7F7F));
    EXPECT_EQ(PL2Theme::primaryBarColor(), PL2Theme::primaryPanelColor());
    EXPECT_EQ(PL2Theme::secondaryBarColor(), Color::RGB(235, 235, 240));
    EXPECT_EQ(PL2Theme::lightTextColor(), Color::RGB(255, 254, 254));
}

TEST(PL2Theme, GetParamAnswersNilPastTheList) {
    const PL2Theme theme;
    const platform::VariantArray params{int64_t{1}, "two", true};
    // The index is zero-based, so 1 is the second element, while 3, one past the end, and -1 both
    // give nil.
    EXPECT_EQ(theme.getParam(params, 1), Variant("two"));
    EXPECT_TRUE(theme.getParam(params, 3).IsNil());
    EXPECT_TRUE(theme.getParam(params, -1).IsNil());
}

TEST(PL2Theme, PartInformationComesFromTheSubclassThenTheBuiltInsAndIsKept) {
    CountingTheme theme;
    struct Case {
        std::string part;
        int64_t code;
        bool found;
        Variant value;
    };
    // Each case is asked twice. rgfn comes from the subclass; rgfz, smfn and smfz come from the
    // built-ins once the subclass declines. The two unknown pairs find nothing and leave the value
    // as it was.
    for (const Case& c : {Case{"text", FourCharCode("rgfn"), true, "Helvetica"},
                          Case{"text", FourCharCode("rgfz"), true, 0},
                          Case{"text", FourCharCode("smfn"), true, "SmallSystem"},
                          Case{"text", FourCharCode("smfz"), true, 0},
                          Case{"text", FourCharCode("bold"), false, "unchanged"},
                          Case{"button", FourCharCode("rgfn"), false, "unchanged"}}) {
        for (int round = 0; round < 2; ++round) {
            Variant value = "unchanged";
            EXPECT_EQ(theme.getPartInfo(c.part, c.code, value), c.found) << c.part << " " << c.code;
            EXPECT_EQ(value, c.value) << c.part << " " << c.code;
        }
    }
    // Found answers are cached, so the four found cases ask the subclass once each while the two
    // misses ask on both rounds: 4 + 2 * 2 = 8.
    EXPECT_EQ(theme.Asked, 4 + 2 * 2) << "asked once for what it found, each time for the rest";

    // Flushing empties that cache, so the next rgfn question reaches the subclass again.
    theme.flushCache();
    Variant value;
    EXPECT_TRUE(theme.getPartInfo("text", FourCharCode("rgfn"), value));
    EXPECT_EQ(theme.Asked, 9) << "asked again after the flush";

    // With no subclass answer, the built-in value for the same question is System.
    PL2Theme plain;
    EXPECT_TRUE(plain.getPartInfo("text", FourCharCode("rgfn"), value));
    EXPECT_EQ(value, Variant("System"));
}

TEST(PL2Theme, DrawingIsTheSubclassesAndTheBaseDrawsNothing) {
    toolkit::PL2Graphics g(std::make_shared<testing_support::RecordingGraphics>());
    PL2Theme plain;
    EXPECT_FALSE(plain.drawPart(g, "push_button", 0, {}));
    CountingTheme theme;
    EXPECT_TRUE(theme.drawPart(g, "knob", 2, {int64_t{1}, int64_t{2}}));
    // The subclass is asked even for a part it cannot draw, and its false comes back unchanged.
    EXPECT_FALSE(theme.drawPart(g, "dial", 0, {}));
    EXPECT_EQ(theme.Drawn, (std::vector<std::string>{"knob 2 2", "dial 0 0"}));
}

TEST_F(Plinth2ThemeTest, WithoutACurrentThemeNothingIsDrawnOrAnswered) {
    EXPECT_EQ(Plinth2Theme::currentTheme(), nullptr);
    // With no current theme, both entry points throw instead of answering nil.
    EXPECT_THROW(Plinth2Theme::PL2Theme_DrawPart(mG, "knob", 0, {}), platform::NilObjectException);
    EXPECT_THROW(Plinth2Theme::PL2Theme_GetPartInfo("text", FourCharCode("rgfn")),
                 platform::NilObjectException);
}

TEST_F(Plinth2ThemeTest, TheCurrentThemeDrawsAndAnswers) {
    const auto theme = std::make_shared<CountingTheme>();
    Plinth2Theme::PL2Theme_ChangeTheme(theme);
    EXPECT_TRUE(Plinth2Theme::PL2Theme_DrawPart(mG, "knob", 0, {int64_t{5}}));
    EXPECT_EQ(theme->Drawn, (std::vector<std::string>{"knob 0 1"}));
    EXPECT_EQ(Plinth2Theme::PL2Theme_GetPartInfo("text", FourCharCode("rgfn")),
              Variant("Helvetica"));
    // A question the current theme cannot answer comes back as nil rather than throwing.
    EXPECT_TRUE(Plinth2Theme::PL2Theme_GetPartInfo("button", FourCharCode("rgfn")).IsNil());
}

TEST_F(Plinth2ThemeTest, EveryChangePostsAndSetsTheApplicationsThemeWhenThereIsOne) {
    const auto first = std::make_shared<PL2Theme>();
    Plinth2Theme::PL2Theme_ChangeTheme(first);
    EXPECT_EQ(Plinth2Theme::currentTheme(), first) << "no application: its step is skipped";
    ASSERT_EQ(mObserver->Messages.size(), 1u) << "and the change is announced";
    EXPECT_EQ(mObserver->Messages[0]->params->Count(), 0);

    {
        // A plain application cannot hold a theme, so the change is only posted.
        const testing_support::InstalledApplication<platform::Application> other;
        Plinth2Theme::PL2Theme_ChangeTheme(first);
        EXPECT_EQ(mObserver->Messages.size(), 2u) << "an application that holds no theme";
    }
    const testing_support::InstalledApplication<ThemeHoldingApplication> application;
    const auto second = std::make_shared<PL2Theme>();
    Plinth2Theme::PL2Theme_ChangeTheme(second);
    EXPECT_EQ(application->Theme, second);
    // Changing to the theme already current still posts, making the fourth message.
    Plinth2Theme::PL2Theme_ChangeTheme(second);
    EXPECT_EQ(mObserver->Messages.size(), 4u) << "also for the theme that is current";
    EXPECT_EQ(mObserver->Messages[3]->category, "pl2theme");
    EXPECT_EQ(mObserver->Messages[3]->selector, FourCharCode("thcg"));
}

}  // namespace
