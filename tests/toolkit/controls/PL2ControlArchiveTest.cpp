/*
 * Checks that the five control classes can be made by name through the coding factory. It also
 * checks that each control archives its base class's keys before its own, that decoding and
 * re-encoding an archive gives the same lines, and which state survives a rebuild. The fixture
 * installs the event, view, container and control classes before it builds a view class registry.
 * Its teardown drops the registry, removes any display hook and empties the shared needsDisplay
 * queue, so no test sees another test's redraws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "support/ArchiveKeys.h"
#include "support/CodingArchive.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "support/ViewClassRegistry.h"
#include "toolkit/containers/PL2ContainerClasses.h"
#include "toolkit/controls/PL2ChartBarControl.h"
#include "toolkit/controls/PL2ColorWellView.h"
#include "toolkit/controls/PL2ControlClasses.h"
#include "toolkit/controls/PL2PictureView.h"
#include "toolkit/controls/PL2PopupMenuView.h"
#include "toolkit/controls/PL2ProgressBarView.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/events/PL2DisplayHook.h"
#include "toolkit/events/PL2EventClasses.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewClasses.h"

namespace {

using platform::Color;
using testing_support::CodingArchive;
using testing_support::RecordingDecoder;
using testing_support::RecordingEncoder;
using toolkit::PL2CodingFactory;
using toolkit::PL2View;
using Keys = testing_support::ArchiveKeys::List;
using testing_support::ArchiveKeys;

// The registry filed as the application's set-up files it, as a reader of views meets it.
class PL2ControlArchiveTest : public ::testing::Test {
protected:
    PL2ControlArchiveTest() {
        toolkit::PL2EventClasses::supplyFactories();
        toolkit::PL2ViewClasses::install();
        toolkit::PL2ContainerClasses::install();
        toolkit::PL2ControlClasses::install();
        mRegistry = std::make_unique<testing_support::ViewClassRegistry>();
    }
    ~PL2ControlArchiveTest() override {
        mRegistry.reset();
        // Installing nullptr removes any display hook that a test left in place.
        toolkit::PL2DisplayHook::install(nullptr);
        PL2View::needsDisplay().clear();
    }

    std::unique_ptr<testing_support::ViewClassRegistry> mRegistry;
};

// Each name must find a factory whose object casts to PL2Coding and reports the same name back as
// its coder type name.
TEST_F(PL2ControlArchiveTest, TheRegistryMakesEachControlThroughItsTwoPhaseCreation) {
    for (const auto* name : {"PL2PictureView", "PL2PopupMenuView", "PL2ColorWellView",
                             "PL2ChartBarControl", "PL2ProgressBarView"}) {
        const auto factory = PL2CodingFactory::factoryForObjectTypeName(name);
        ASSERT_TRUE(factory) << name;
        const auto made = std::dynamic_pointer_cast<toolkit::PL2Coding>(factory());
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeNameForCoder(), name);
    }
    // A well made through the factory, not through Make, already has a 52 x 24 frame at the
    // origin. The test takes that as the sign that the creation step ran.
    const auto well = std::dynamic_pointer_cast<toolkit::PL2ColorWellView>(
        PL2CodingFactory::factoryForObjectTypeName("PL2ColorWellView")());
    EXPECT_EQ(well->frame()->description(), "0,0,52,24") << "Created ran";
}

// Each expected list is the base's keys followed by the control's own keys, which are in
// alphabetical order. The pop-up adds no keys of its own, and the colour well builds on the
// button's keys rather than the plain view's.
TEST_F(PL2ControlArchiveTest, EachControlWritesItsBasesKeysThenItsOwnInOrder) {
    const auto picture = PL2View::Make<toolkit::PL2PictureView>();
    const auto popup = PL2View::Make<toolkit::PL2PopupMenuView>();
    const auto well = PL2View::Make<toolkit::PL2ColorWellView>();
    const auto chart = PL2View::Make<toolkit::PL2ChartBarControl>();
    const auto bar = PL2View::Make<toolkit::PL2ProgressBarView>();
    struct Case {
        const toolkit::PL2Coding& control;
        Keys keys;
    };
    for (const Case& c : {
             Case{*picture, ArchiveKeys::Then(ArchiveKeys::View(), {"encodeBoolean fittosize"})},
             Case{*popup, ArchiveKeys::View()},
             Case{*well, ArchiveKeys::Then(ArchiveKeys::Button(), {"encodeColor value"})},
             Case{*chart, ArchiveKeys::Then(ArchiveKeys::View(),
                                            {"encodeInteger emptycount", "encodeColorArray mcolor",
                                             "encodeIntegerArray mcount"})},
             Case{*bar, ArchiveKeys::Then(ArchiveKeys::View(),
                                          {"encodeBoolean allowovermax", "encodeColor emptycolor",
                                           "encodeInteger maximum", "encodeColor overcolor",
                                           "encodeInteger value", "encodeColor valuecolor"})},
         }) {
        // Archive records each encode call as a key line. The round trip decodes that archive into
        // a new object and encodes it again, so equal lines mean every written value is also read
        // back.
        const auto archive = RecordingEncoder::Archive(c.control);
        EXPECT_EQ(archive->Keys(), c.keys) << c.control.typeNameForCoder();
        EXPECT_EQ(archive->TypeName, c.control.typeNameForCoder());
        EXPECT_EQ(RecordingDecoder::RoundTrip(c.control)->Lines(), archive->Lines())
            << c.control.typeNameForCoder();
    }
}

// Only FitToSize and the base view keys cross the archive. The picture comes back null, and the
// pop-up keeps its Name but loses its rows, shown text and caption.
TEST_F(PL2ControlArchiveTest, ThePictureAndTheMenusRowsAreNotArchived) {
    const auto picture = PL2View::Make<toolkit::PL2PictureView>();
    picture->Contents = platform::Picture::Make(5, 5);
    picture->FitToSize = true;
    const auto rebuiltPicture =
        RecordingDecoder::RebuildAs<toolkit::PL2PictureView>(*RecordingEncoder::Archive(*picture));
    ASSERT_TRUE(rebuiltPicture);
    EXPECT_TRUE(rebuiltPicture->FitToSize);
    EXPECT_EQ(rebuiltPicture->Contents, nullptr);

    const auto popup = PL2View::Make<toolkit::PL2PopupMenuView>();
    popup->AddRow("A", 1);
    popup->text("A");
    popup->Caption = "Font";
    popup->Name = "fonts";
    const auto rebuiltPopup =
        RecordingDecoder::RebuildAs<toolkit::PL2PopupMenuView>(*RecordingEncoder::Archive(*popup));
    ASSERT_TRUE(rebuiltPopup);
    EXPECT_EQ(rebuiltPopup->Name, "fonts");
    EXPECT_EQ(rebuiltPopup->rowCount(), 0);
    EXPECT_EQ(rebuiltPopup->text(), "");
    EXPECT_EQ(rebuiltPopup->Caption, "");
}

TEST_F(PL2ControlArchiveTest, TheValuesOfWellChartAndBarComeBack) {
    const auto well = PL2View::Make<toolkit::PL2ColorWellView>();
    well->colorValue(toolkit::PL2Color::colorWithColor(Color::FromValue(0x123456)));
    const auto rebuiltWell =
        RecordingDecoder::RebuildAs<toolkit::PL2ColorWellView>(*RecordingEncoder::Archive(*well));
    // The same colour must come out of the PL2Color held by the rebuilt well.
    EXPECT_EQ(rebuiltWell->colorValue()->colorValue(), Color::FromValue(0x123456));

    const auto chart = PL2View::Make<toolkit::PL2ChartBarControl>();
    chart->AddColor(Color::FromValue(0xFF0000), 3);
    chart->AddColor(Color::FromValue(0x00FF00), 1);
    chart->emptyCount = 4;
    // AddColor and the emptyCount write may have queued redraws; clearing here means the check
    // below sees only what the rebuild queues.
    PL2View::needsDisplay().clear();
    const auto rebuiltChart = RecordingDecoder::RebuildAs<toolkit::PL2ChartBarControl>(
        *RecordingEncoder::Archive(*chart));
    EXPECT_EQ(rebuiltChart->emptyCount, 4);
    // The 81 pixels are shared by eight counted units: three red, one green and four empty. Only
    // the four coloured units come back as cells, so index 3 is the green one.
    ASSERT_EQ(rebuiltChart->cellsForWidth(81).size(), 4u);
    EXPECT_EQ(rebuiltChart->cellsForWidth(81)[3].color, Color::FromValue(0x00FF00));
    EXPECT_TRUE(PL2View::needsDisplay().empty()) << "reading queues no redraw";

    const auto bar = PL2View::Make<toolkit::PL2ProgressBarView>();
    bar->value = 7;
    bar->maximum = 9;
    bar->allowOverMax = true;
    bar->valueColor = Color::FromValue(0x010203);
    const auto rebuiltBar =
        RecordingDecoder::RebuildAs<toolkit::PL2ProgressBarView>(*RecordingEncoder::Archive(*bar));
    EXPECT_EQ(rebuiltBar->value, 7);
    EXPECT_EQ(rebuiltBar->maximum, 9);
    EXPECT_TRUE(rebuiltBar->allowOverMax);
    EXPECT_EQ(rebuiltBar->valueColor, Color::FromValue(0x010203));
}

// The counts still place cells even when a colour is missing. With four units in 41 pixels, the
// second red cell starts at x 11 and is 10 wide, and the run without a colour yields no cell.
TEST_F(PL2ControlArchiveTest, AChartReadWithArraysOfDifferentLengthsDrawsTheRunsBothHave) {
    const auto chart = PL2View::Make<toolkit::PL2ChartBarControl>();
    chart->AddColor(Color::FromValue(0xFF0000), 2);
    chart->AddColor(Color::FromValue(0x00FF00), 2);
    // mcount is the last key written, so the entry just before it holds the colour array that is
    // replaced below.
    auto archive = RecordingEncoder::Archive(*chart);
    // Only the first colour survives: the second run has a count and no colour.
    archive->Entries[archive->Entries.size() - 2].Value = std::make_shared<platform::VariantArray>(
        platform::VariantArray{Color::FromValue(0xFF0000)});
    const auto read = PL2View::Make<toolkit::PL2ChartBarControl>();
    // Into reads the altered archive into a view that already exists, rather than making one by
    // name.
    RecordingDecoder::Into(*archive, *read);
    const auto cells = read->cellsForWidth(41);
    ASSERT_EQ(cells.size(), 2u) << "the count without a colour still takes its room";
    EXPECT_EQ(cells[1].x, 11);
    EXPECT_EQ(cells[1].width, 10);
}

}  // namespace
