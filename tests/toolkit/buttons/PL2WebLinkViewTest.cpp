/*
 * Exercises PL2WebLinkView: where its underlined text is drawn, which region (HotSpot) takes
 * clicks, how a press and release on the text hands the address to a fake URL opener or beeps
 * through a scripted presenter, which address schemes may open, its text and url properties,
 * measurement caching and auto-sizing. The fixture builds opened links of a given size and text
 * and captures the single DrawString of a paint on a recording context with fixed metrics.
 * ArchiveReading installs the classes a decoder needs for one archive round trip. Redraw requests
 * collect in PL2View::needsDisplay, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ButtonFakes.h"
#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "support/FakeUrlOpener.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "support/RecordingGraphics.h"
#include "support/ScriptedPresenter.h"
#include "support/ViewClassRegistry.h"
#include "toolkit/buttons/PL2ButtonClasses.h"
#include "toolkit/buttons/PL2PictureButtonView.h"
#include "toolkit/buttons/PL2StateButtonView.h"
#include "toolkit/buttons/PL2WebLinkView.h"
#include "toolkit/containers/PL2ContainerClasses.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/events/PL2DisplayHook.h"
#include "toolkit/events/PL2EventClasses.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2ButtonKeyHook.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewClasses.h"

namespace {

using testing_support::RecordingGraphics;
using toolkit::PL2View;
using toolkit::PL2WebLinkView;

// Colours are compared by raw value: blue while idle, magenta while the text is pressed.
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kMagenta = 0xDE00DE;

class PL2WebLinkViewTest : public ::testing::Test {
protected:
    // needsDisplay is shared across views and tests, so it is emptied here to keep one test's
    // redraw requests out of the next test's counts.
    ~PL2WebLinkViewTest() override { PL2View::needsDisplay().clear(); }

    // A link of that size and text, opened.
    static std::shared_ptr<PL2WebLinkView> Link(int64_t width, int64_t height,
                                                const std::string& text) {
        auto link = PL2View::Make<PL2WebLinkView>();
        link->resize(width, height, false);
        link->text(text);
        // Opening places the HotSpot, and the click tests rely on it being there before any paint.
        link->DoOpen();
        return link;
    }
    // The one DrawString of a paint on a recording context whose text is textWidth wide and
    // whose line is 15 high with an ascent of 12.
    static RecordingGraphics::Call Painted(PL2WebLinkView& link, double textWidth) {
        // A fresh 200 by 40 context for each paint, so the recorded calls belong to this paint
        // alone.
        auto context = std::make_shared<RecordingGraphics>(200, 40);
        context->Measures().Width = [=](const std::string&, const platform::Graphics&) {
            return textWidth;
        };
        context->Measures().Ascent = 12;
        context->Measures().LineHeight = 15;
        toolkit::PL2Graphics g(context);
        // Checking inside the helper reports a failed paint or a wrong number of strings, while
        // at() still stops the test if nothing was drawn.
        EXPECT_TRUE(link.DoPaint(g, link.frame()));
        const auto strings = context->CallsNamed("DrawString");
        EXPECT_EQ(strings.size(), 1u);
        return strings.at(0);
    }
    // The width of text in the System font at size 0, measured with a default context rather than
    // a recording one, so hot-spot expectations follow the real metrics.
    static int64_t Measured(const std::string& text) {
        toolkit::PL2Graphics measure;
        measure.TextFont("System");
        measure.TextSize(0);
        return measure.StringWidth(text);
    }

    // These live for each test, and the click tests read the beeps and opened addresses they
    // record.
    testing_support::ScriptedPresenter mPresenter;
    testing_support::FakeUrlOpener mOpener;
};

// The class registry as a reader of archived views meets it, while this lives.
class ArchiveReading {
public:
    // The registry is created only after the event, view, container and button classes are
    // installed.
    ArchiveReading() {
        toolkit::PL2EventClasses::supplyFactories();
        toolkit::PL2ViewClasses::install();
        toolkit::PL2ContainerClasses::install();
        toolkit::PL2ButtonClasses::install();
        mRegistry = std::make_unique<testing_support::ViewClassRegistry>();
    }
    // The registry goes first, then both hooks are uninstalled with null so later tests start
    // without them.
    ~ArchiveReading() {
        mRegistry.reset();
        toolkit::PL2ButtonKeyHook::install(nullptr, nullptr);
        toolkit::PL2DisplayHook::install(nullptr);
    }
    ArchiveReading(const ArchiveReading&) = delete;
    ArchiveReading& operator=(const ArchiveReading&) = delete;

private:
    std::unique_ptr<testing_support::ViewClassRegistry> mRegistry;
};

TEST_F(PL2WebLinkViewTest, TheTextIsPlacedByAlignmentAndCentredVertically) {
    struct Case {
        int64_t viewWidth;
        double textWidth;
        int64_t alignment;
        double x;
    };
    // With a 100-wide view and 40-wide text, alignment 0 gives x 0, 1 gives 100 - 40 = 60, 2 gives
    // 30, and an unknown 7 falls back to 0; a view 101 wide centres at 30.5, truncated to 30; text
    // 150 wide, wider than the view, starts at 0 for every alignment.
    for (const Case& c :
         {Case{100, 40, 0, 0}, Case{100, 40, 1, 60}, Case{100, 40, 2, 30}, Case{100, 40, 7, 0},
          Case{101, 40, 2, 30}, Case{100, 150, 0, 0}, Case{100, 150, 1, 0}, Case{100, 150, 2, 0}}) {
        const auto link = Link(c.viewWidth, 20, "link");
        link->alignment(c.alignment);
        const auto call = Painted(*link, c.textWidth);
        // The baseline is ascent 12 plus half the view height 10 minus half the line height 7.5,
        // which is 14.5, truncated to 14.
        EXPECT_EQ(call.Numbers, (std::vector<double>{c.x, 14, double(c.viewWidth), 1}))
            << c.viewWidth << " " << c.textWidth << " " << c.alignment
            << ": at x, baseline 12 + 10 - 7.5 truncated, condensed to the view";
        EXPECT_TRUE(call.Underline);
        EXPECT_EQ(call.TextFont, "System");
        EXPECT_EQ(call.TextSize, 0);
        EXPECT_EQ(call.ForeColor.Value(), kBlue);
    }
}

TEST_F(PL2WebLinkViewTest, OnlyTheTextTakesAClickFromTheOpeningOn) {
    const int64_t textWidth = Measured("Quillory");
    struct Case {
        int64_t viewWidth;
        int64_t alignment;
        int64_t left;
    };
    // Left follows the same alignment rule as drawing, the width is the text clipped to the view,
    // and the height is the view's 20; a view 5 narrower than the text gives left 0.
    for (const Case& c : {Case{textWidth + 60, 0, 0}, Case{textWidth + 60, 1, 60},
                          Case{textWidth + 61, 2, 30}, Case{textWidth - 5, 2, 0}}) {
        const auto link = Link(c.viewWidth, 20, "Quillory");
        link->alignment(c.alignment);
        ASSERT_EQ(link->HotSpot.size(), 1u);
        EXPECT_EQ(link->HotSpot[0]->description(),
                  std::to_string(c.left) + ",0," +
                      std::to_string(std::min(textWidth, c.viewWidth)) + ",20")
            << c.viewWidth << " " << c.alignment;
    }

    const auto link = Link(200, 20, "Quillory");
    link->resize(300, 30, false);
    link->alignment(1);
    // Right alignment in the 300-wide view puts the hot spot at 300 - textWidth, while its height
    // keeps the 20 it had before the 30-high resize.
    EXPECT_EQ(link->HotSpot[0]->left, 300 - textWidth) << "a resize places it anew";
    EXPECT_EQ(link->HotSpot[0]->height, 20) << "its height stays as it was made";
    link->text("");
    EXPECT_EQ(link->HotSpot[0]->width, 0);
    // With a zero-width hot spot no point is inside the text.
    EXPECT_FALSE(link->DoMouseDown(150, 10)) << "an empty text takes no press";
}

TEST_F(PL2WebLinkViewTest, AClickOnTheTextOpensTheAddressOrBeepsWithoutOne) {
    const auto link = Link(200, 20, "Quillory");
    link->url = "https://example.org/quillory";
    EXPECT_TRUE(link->DoMouseDown(2, 10));
    // The release at x 3 is still on the text, so the stored address is opened once.
    link->DoMouseUp(3, 10);
    EXPECT_EQ(mOpener.Opened(), std::vector<std::string>{"https://example.org/quillory"});

    EXPECT_TRUE(link->DoMouseDown(2, 10));
    // x 199 lies past the end of the text in the 200-wide view.
    link->DoMouseUp(199, 10);
    EXPECT_EQ(mOpener.Opened().size(), 1u) << "a release outside the text opens nothing";

    // With an empty address the same click beeps once and opens nothing.
    link->url.clear();
    link->DoMouseDown(2, 10);
    link->DoMouseUp(2, 10);
    EXPECT_EQ(mPresenter.Beeps(), 1);
    EXPECT_EQ(mOpener.Opened().size(), 1u);
}

// Every road by which an address reaches a link: set by code, sent in a 'setp' message, read
// from an archive.
TEST_F(PL2WebLinkViewTest, OnlyWebAndMailAddressesOpenWhateverRoadTheyCameBy) {
    // Only the http, https and mailto schemes open, matched without regard to case; a leading
    // space, a missing scheme or a bare scheme name all beep instead.
    const std::vector<std::pair<std::string, bool>> addresses = {
        {"https://example.org/quillory", true},
        {"http://example.org", true},
        {"mailto:someone@example.org", true},
        {"HTTPS://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"ftp://example.org", false},
        {"smb://server/share", false},
        {" https://example.org", false},
        {"example.org", false},
        {"https", false},
    };
    // Each road stores the address by a different path: directly, through a 'setp' property
    // message built by PL2MakeMessage, or by archiving a second link and decoding it into this
    // one.
    const std::vector<std::pair<std::string, std::function<void(PL2WebLinkView&, std::string)>>>
        roads = {
            {"code", [](PL2WebLinkView& link, std::string url) { link.url = std::move(url); }},
            {"'setp'",
             [](PL2WebLinkView& link, std::string url) {
                 auto params = platform::Dictionary::Make();
                 params->Value("url", url);
                 link.PL2Object_Action(
                     nullptr, toolkit::Plinth2Utilities::PL2MakeMessage(
                                  "pl2o_property", platform::FourCharCode("setp"), params));
             }},
            {"archive",
             [](PL2WebLinkView& link, std::string url) {
                 // The registry lives only for this decode and is torn down when the lambda
                 // returns.
                 const ArchiveReading reading;
                 const auto written = Link(200, 20, "Quillory");
                 written->url = std::move(url);
                 testing_support::RecordingDecoder::Into(
                     *testing_support::RecordingEncoder::Archive(*written), link);
             }},
        };
    for (const auto& [road, give] : roads) {
        for (const auto& [address, opens] : addresses) {
            SCOPED_TRACE(road + ": " + address);
            const auto link = Link(200, 20, "Quillory");
            give(*link, address);
            // The address is stored unchanged even when it will not open, so refusal shows only at
            // click time.
            ASSERT_EQ(link->url, address) << "kept as given";
            // Opener and presenter counts build up over all iterations, so each case compares
            // against a snapshot taken just before its click.
            const size_t opened = mOpener.Opened().size();
            const int beeps = mPresenter.Beeps();
            link->DoMouseDown(2, 10);
            link->DoMouseUp(2, 10);
            EXPECT_EQ(mOpener.Opened().size(), opened + (opens ? 1 : 0));
            EXPECT_EQ(mPresenter.Beeps(), beeps + (opens ? 0 : 1));
        }
    }
}

TEST_F(PL2WebLinkViewTest, TheTextIsMagentaOnlyWhileTheMousePressesItFromWithin) {
    const auto link = Link(200, 20, "Quillory");
    link->DoMouseDown(2, 10);
    // Pressed text draws magenta; dragging to x 190, beyond the text, turns it blue, and dragging
    // back in makes it magenta again with the underline kept.
    EXPECT_EQ(Painted(*link, 40).ForeColor.Value(), kMagenta);
    bool cancel = false;
    link->DoMouseDrag(190, 10, cancel);
    EXPECT_EQ(Painted(*link, 40).ForeColor.Value(), kBlue) << "dragged out";
    link->DoMouseDrag(3, 10, cancel);
    const auto pressed = Painted(*link, 40);
    EXPECT_EQ(pressed.ForeColor.Value(), kMagenta) << "back in";
    EXPECT_TRUE(pressed.Underline);
    link->DoMouseUp(3, 10);
    EXPECT_EQ(Painted(*link, 40).ForeColor.Value(), kBlue);
}

TEST_F(PL2WebLinkViewTest, TextAndUrlAreItsPropertiesAndOnlyTheTextRedraws) {
    const auto link = Link(200, 20, "Quillory");
    using platform::Variant;
    // The check is true only when every key is a property of the link: alignment is not one, and
    // an integer key fails too.
    EXPECT_TRUE(link->DoPropertyCheck({"text", "url"}));
    EXPECT_FALSE(link->DoPropertyCheck({"text", "alignment"}));
    EXPECT_FALSE(link->DoPropertyCheck({"text", int64_t{3}}));

    link->url = "u";
    auto got = platform::Dictionary::Make();
    // The unknown key makes the read fail, yet the url already written into got is left in place.
    EXPECT_FALSE(link->DoPropertyGet({"url", "other"}, got));
    EXPECT_EQ(got->Lookup("url", {}), Variant("u")) << "what was got before stays";

    PL2View::needsDisplay().clear();
    auto values = platform::Dictionary::Make();
    values->Value("url", "https://example.org");
    EXPECT_TRUE(link->DoPropertySet(values));
    EXPECT_EQ(link->url, "https://example.org");
    // A new url changes nothing drawn, so no redraw is requested.
    EXPECT_TRUE(PL2View::needsDisplay().empty());

    values = platform::Dictionary::Make();
    values->Value("other", 1);
    values->Value(int64_t{9}, 1);
    values->Value("text", int64_t{42});
    // The unknown string key and the integer key are skipped without failing the set; the integer
    // text value becomes "42", requests one redraw and resizes the hot spot to the new text's
    // width.
    EXPECT_TRUE(link->DoPropertySet(values)) << "other keys are passed over";
    EXPECT_EQ(link->text(), "42") << "stored as its text form";
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u);
    EXPECT_EQ(link->HotSpot[0]->width, Measured("42"));
}

// A link measures its text when it is first painted and again only once the text changed,
// whichever road changed it; the new measurement then places it.
TEST_F(PL2WebLinkViewTest, TheTextIsMeasuredOnceUntilItChanges) {
    int measured = 0;
    const auto context = std::make_shared<RecordingGraphics>(400, 20);
    // Each measurement is counted and is 7 per character, so "longer link", 11 characters,
    // measures 77.
    context->Measures().Width = [&measured](const std::string& text, const platform::Graphics&) {
        ++measured;
        return 7.0 * static_cast<double>(text.size());
    };
    struct Road {
        const char* what;
        std::function<void(PL2WebLinkView&)> change;
    };
    const Road roads[] = {
        {"the text setter", [](PL2WebLinkView& link) { link.text("longer link"); }},
        {"the text property",
         [](PL2WebLinkView& link) {
             auto values = platform::Dictionary::Make();
             values->Value("text", "longer link");
             link.DoPropertySet(values);
         }},
    };
    for (const Road& road : roads) {
        const auto link = Link(400, 20, "link");
        link->alignment(1);
        const auto paint = [&] {
            // Forget clears earlier recorded calls so each paint returns only its own DrawString;
            // the measurement count is kept apart from the recording.
            context->Forget();
            toolkit::PL2Graphics g(context);
            link->DoPaint(g, link->frame());
            return context->CallsNamed("DrawString");
        };
        measured = 0;
        paint();
        paint();
        EXPECT_EQ(measured, 1) << road.what << ": painted twice, measured once";
        road.change(*link);
        const auto drawn = paint();
        EXPECT_EQ(measured, 2) << road.what << ": measured again";
        ASSERT_EQ(drawn.size(), 1u) << road.what;
        // Right alignment in the 400-wide view with the new 77-wide text gives x 400 - 77 = 323.
        EXPECT_EQ(drawn[0].Numbers[0], 400 - 7 * 11) << road.what;
    }
}

TEST_F(PL2WebLinkViewTest, AutoSizeMakesTheViewAsWideAsItsTextAndOneLineHigh) {
    auto log = std::make_shared<view_fakes::Log>();
    auto host = std::make_shared<view_fakes::RecordingSurface>("host", log);
    // The link starts at 5 by 5 and is attached to a recording surface whose log is cleared after
    // attaching.
    const auto link = Link(5, 5, "Quillory");
    link->attach(host, false);
    log->clear();
    // Centring is set to show it does not move the origin: the frame ends at 0,0, as wide as the
    // text and one System line high.
    link->alignment(2);
    link->AutoSizeForText();
    toolkit::PL2Graphics measure;
    measure.TextFont("System");
    measure.TextSize(0);
    EXPECT_EQ(link->frame()->description(), "0,0," + std::to_string(Measured("Quillory")) + "," +
                                                std::to_string(measure.TextHeight()));
    EXPECT_TRUE(log->empty()) << "the surface is not told";
}

// A read with no dictionary to store into is refused as the view's own keys are, never written
// through.
TEST(ButtonPropertiesWithoutADictionary, RaiseTheNilObjectException) {
    // One property key for each view type: url for the web link, pict for the picture button, bool
    // for the state button.
    const struct {
        const char* Key;
        std::shared_ptr<PL2View> View;
    } cases[] = {
        {"url", PL2View::Make<PL2WebLinkView>()},
        {"pict", PL2View::Make<toolkit::PL2PictureButtonView>()},
        {"bool", PL2View::Make<toolkit::PL2StateButtonView>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        // Each key is a property of its view, so the throw comes from the null dictionary and not
        // from an unknown key.
        EXPECT_THROW(c.View->DoPropertyGet({c.Key}, nullptr), platform::NilObjectException);
    }
}

}  // namespace
