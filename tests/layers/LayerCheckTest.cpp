/*
 * Runs LayerCheck over a small in-memory program that keeps every rule, then breaks it in one way
 * per case and looks for the expected line among the faults reported. Program keeps the link graph
 * as text lines and the source files as parsed includes. Link and Include edit them in place, and
 * Faults builds a fresh LayerList, LinkGraph and LayerCheck on each call. The last two tests check
 * LayerList's folder lookups and LinkGraph's closure and cycle search on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "LayerCheck.h"
#include "LayerList.h"
#include "LinkGraph.h"

namespace {

using layer_check::LayerCheck;
using layer_check::LayerList;
using layer_check::LinkGraph;

// This gives platform/values layer 0, platform/desktop 1, model 2, toolkit/views 3, views and
// windows both 4, and app 5. The comment line, the empty line and the without-desktop line take no
// layer number.
const char* const kLayers =
    "# lowest first\n"
    "platform/values\n"
    "platform/desktop\n"
    "model\n"
    "\n"
    "toolkit/views\n"
    "views windows\n"
    "app\n"
    "without-desktop: platform/values model\n";

// A small program whose layers hold: each case below breaks them in one way.
struct Program {
    // Each line holds a name, kind, folder and links, separated by tabs, as LinkGraph reads them;
    // the options line has an empty folder and no links. The bench target links Qt6::Widgets, yet
    // the sound program must show no fault, because bench/ is passed over.
    std::vector<std::string> Graph = {
        "quillory_options\tINTERFACE_LIBRARY\t\t",
        "quillory_platform_values\tSTATIC_LIBRARY\tsrc/platform/values\tquillory_options Qt6::Core",
        "quillory_platform_desktop\tSTATIC_LIBRARY\tsrc/platform/desktop\tquillory_platform_values "
        "Qt6::Widgets ICU::uc",
        "quillory_model\tSTATIC_LIBRARY\tsrc/model\tquillory_platform_values",
        "quillory_views\tSTATIC_LIBRARY\tsrc/views\tquillory_model quillory_platform_desktop",
        "quillory_windows\tSTATIC_LIBRARY\tsrc/windows\tquillory_views",
        "quillory_app\tSTATIC_LIBRARY\tsrc/app\tquillory_windows",
        "quillory\tEXECUTABLE\tsrc/app\tquillory_app",
        "quillory_test_main\tSTATIC_LIBRARY\ttests/support\tquillory_platform_desktop",
        "views_test\tEXECUTABLE\ttests/views\tquillory_views quillory_test_main",
        "desktop_test\tEXECUTABLE\ttests/platform\tquillory_platform_desktop quillory_test_main",
        "qt_baseline\tEXECUTABLE\tbench/model\tquillory_model Qt6::Widgets",
    };
    // Besides the bench file, only the two platform folders include Qt or ICU headers. tests/e2e
    // lies beside every listed folder and tests no layer, so its include of app must pass. The
    // "Local.h" include names no listed folder.
    std::vector<LayerCheck::SourceFile> Files = {
        {"src/platform/values/Text.cpp", {"\"platform/values/Text.h\"", "<QString>"}},
        {"src/platform/desktop/Window.cpp",
         {"<QWidget>", "<unicode/ubidi.h>", "\"platform/values/Text.h\""}},
        {"src/model/Book.cpp", {"\"model/Book.h\"", "\"platform/values/Text.h\"", "<vector>"}},
        {"src/views/View.cpp", {"\"model/Book.h\"", "\"platform/desktop/Window.h\""}},
        {"src/windows/Window.cpp", {"\"views/View.h\"", "\"model/Book.h\"", "\"Local.h\""}},
        {"src/app/App.cpp", {"\"windows/Window.h\"", "\"platform/values/Text.h\""}},
        {"tests/views/ViewTest.cpp", {"\"views/View.h\"", "\"support/Fake.h\"", "<gtest/gtest.h>"}},
        {"tests/platform/WindowTest.cpp", {"\"platform/desktop/Window.h\""}},
        {"tests/e2e/Dump.cpp", {"\"app/App.h\""}},
        {"fuzz/model/BookFuzzer.cpp", {"\"model/Book.h\""}},
        {"bench/model/Baseline.cpp", {"<QString>", "\"model/Book.h\""}},
    };

    // Matching the name together with its tab keeps Link("quillory", ...) off quillory_app and
    // every other target whose name begins with it. A name found in no line changes nothing, and
    // the case that uses it then finds no expected fault.
    void Link(const std::string& target, const std::string& link) {
        for (std::string& line : Graph) {
            if (line.rfind(target + "\t", 0) == 0) {
                line += " " + link;
            }
        }
    }
    // This adds the include only to files of exactly that path; a path not in Files adds nothing.
    void Include(const std::string& path, const std::string& include) {
        for (LayerCheck::SourceFile& file : Files) {
            if (file.Path == path) {
                file.Includes.push_back(include);
            }
        }
    }
    // Built again on every call, so each edit to Graph or Files counts. LayerCheck keeps
    // references to layers and links, and both stay alive until Faults returns.
    std::vector<std::string> Faults() const {
        std::string graph;
        for (const std::string& line : Graph) {
            graph += line + "\n";
        }
        const LayerList layers(kLayers);
        const LinkGraph links(graph);
        return LayerCheck(layers, links).Faults(Files);
    }
};

TEST(LayerCheck, ASoundProgramHasNoFaultAndItsBenchmarksMayMeasureQt) {
    // This expects an empty list, so any fault at all fails, not only a missing one.
    EXPECT_EQ(Program().Faults(), std::vector<std::string>{});
}

TEST(LayerCheck, FindsEachWayALayerBreaks) {
    struct Case {
        const char* Name;
        std::function<void(Program&)> Break;
        const char* Fault;
    };
    // In the cycle case views and windows share layer 4, so no upward link is seen. Cycles walks
    // targets in graph order, reaches views first, moves on to windows, and finds views still on
    // its path: views -> windows -> views. In the case of tests/platform, that folder is not
    // listed itself but holds platform/values (0) and platform/desktop (1). It therefore tests
    // layer 1, and model at 2 lies above it.
    const std::vector<Case> cases = {
        {"an include from a layer above",
         [](Program& p) { p.Include("src/model/Book.cpp", "\"views/View.h\""); },
         "src/model/Book.cpp includes \"views/View.h\", from views, a layer above model"},
        {"an include of a library that is not linked",
         [](Program& p) { p.Include("src/views/View.cpp", "\"windows/Window.h\""); },
         "src/views/View.cpp includes \"windows/Window.h\" but the library of views does not "
         "link quillory_windows"},
        {"a link to a layer above",
         [](Program& p) { p.Link("quillory_platform_values", "quillory_app"); },
         "quillory_platform_values links quillory_app, a layer above platform/values"},
        {"a link cycle within one layer",
         [](Program& p) { p.Link("quillory_views", "quillory_windows"); },
         "a link cycle: quillory_views -> quillory_windows -> quillory_views"},
        {"a library without the desktop that links it",
         [](Program& p) { p.Link("quillory_model", "quillory_platform_desktop"); },
         "quillory_model reaches the desktop: it links quillory_platform_desktop"},
        {"a library without the desktop that reaches Qt's GUI",
         [](Program& p) { p.Link("quillory_platform_values", "Qt6::Gui"); },
         "quillory_platform_values reaches the desktop: it links Qt6::Gui"},
        {"a Qt header outside the platform",
         [](Program& p) { p.Include("src/model/Book.cpp", "<QString>"); },
         "src/model/Book.cpp includes the Qt header <QString> outside src/platform/"},
        {"a Qt header in a test",
         [](Program& p) { p.Include("tests/views/ViewTest.cpp", "<QApplication>"); },
         "tests/views/ViewTest.cpp includes the Qt header <QApplication> outside src/platform/"},
        {"a Qt header in a fuzzer",
         [](Program& p) { p.Include("fuzz/model/BookFuzzer.cpp", "<QCoreApplication>"); },
         "fuzz/model/BookFuzzer.cpp includes the Qt header <QCoreApplication> outside "
         "src/platform/"},
        {"a test that links Qt itself", [](Program& p) { p.Link("views_test", "Qt6::Widgets"); },
         "views_test links Qt6::Widgets itself, around the platform"},
        {"an ICU header outside the platform",
         [](Program& p) { p.Include("src/views/View.cpp", "<unicode/ubidi.h>"); },
         "src/views/View.cpp includes the ICU header <unicode/ubidi.h> outside src/platform/"},
        {"an ICU header in a test",
         [](Program& p) { p.Include("tests/views/ViewTest.cpp", "\"unicode/uchar.h\""); },
         "tests/views/ViewTest.cpp includes the ICU header \"unicode/uchar.h\" outside "
         "src/platform/"},
        {"a library above the platform that links ICU itself",
         [](Program& p) { p.Link("quillory_views", "ICU::uc"); },
         "quillory_views links ICU::uc itself, around the platform"},
        {"a test that links ICU's file itself",
         [](Program& p) { p.Link("views_test", "/usr/lib/x86_64-linux-gnu/libicuuc.so"); },
         "views_test links /usr/lib/x86_64-linux-gnu/libicuuc.so itself, around the platform"},
        {"a test that includes from above the layer it tests",
         [](Program& p) { p.Include("tests/views/ViewTest.cpp", "\"app/App.h\""); },
         "tests/views/ViewTest.cpp includes \"app/App.h\", from app, a layer above the one it "
         "tests"},
        {"a test that links above the layer it tests",
         [](Program& p) { p.Link("views_test", "quillory_app"); },
         "views_test links quillory_app, a layer above the one it tests"},
        {"a test of a folder of rooms that reaches above all of them",
         [](Program& p) { p.Include("tests/platform/WindowTest.cpp", "\"model/Book.h\""); },
         "tests/platform/WindowTest.cpp includes \"model/Book.h\", from model, a layer above the "
         "one it tests"},
        {"a folder that builds a library but is in no layer",
         [](Program& p) { p.Graph.push_back("quillory_extra\tSTATIC_LIBRARY\tsrc/extra\t"); },
         "src/extra builds quillory_extra but is in no layer of src/layers.txt"},
    };
    // Each case gets a fresh Program, so no break carries over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Program program;
        c.Break(program);
        const std::vector<std::string> faults = program.Faults();
        // Only membership is checked: other fault lines may come with the expected one, and all of
        // them are printed when it is missing.
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.Fault), faults.end())
            << ::testing::PrintToString(faults);
    }
}

TEST(LayerList, PlacesPathsInTheLongestListedFolderAndTestsInTheFolderTheyTest) {
    const LayerList layers(kLayers);
    EXPECT_EQ(layers.FolderOf("platform/desktop/Window.h"), "platform/desktop");
    EXPECT_EQ(layers.FolderOf("toolkit/views/PL2View.h"), "toolkit/views");
    // views/ matches only when a '/' follows the name, so viewsx/ is not inside it.
    EXPECT_EQ(layers.FolderOf("viewsx/View.h"), "") << "a folder's name is not a prefix of a word";
    EXPECT_EQ(layers.FolderOf("support/Fake.h"), "");
    EXPECT_EQ(layers.LayerOf("model"), 2);
    EXPECT_EQ(layers.LayerOf("views"), layers.LayerOf("windows"));
    // toolkit/buttons is not a listed folder, even though toolkit/views is.
    EXPECT_EQ(layers.LayerOf("toolkit/buttons"), LayerList::kNone);
    EXPECT_EQ(layers.TestedLayerOf("views/ViewTest.cpp"), layers.LayerOf("views"));
    // platform is not listed but holds platform/values (0) and platform/desktop (1), so the higher
    // one, 1, is the layer tested.
    EXPECT_EQ(layers.TestedLayerOf("platform/WindowTest.cpp"), layers.LayerOf("platform/desktop"));
    // toolkit/gallery lies in no listed folder, so the highest folder nested below toolkit,
    // toolkit/views, sets the layer.
    EXPECT_EQ(layers.TestedLayerOf("toolkit/gallery/Gallery.cpp"), layers.LayerOf("toolkit/views"));
    // No listed folder lies below e2e, so it tests no layer.
    EXPECT_EQ(layers.TestedLayerOf("e2e/Dump.cpp"), LayerList::kNone);
    EXPECT_TRUE(layers.WithoutDesktop("model"));
    EXPECT_FALSE(layers.WithoutDesktop("views"));
}

TEST(LinkGraph, FollowsLinksThroughTheirLibrariesAndNamesEachCycleOnce) {
    // The last line has no tab, so it lacks a kind and a folder and is dropped, which leaves four
    // targets.
    const LinkGraph graph(
        "a\tSTATIC_LIBRARY\tsrc/a\tb Qt6::Core\n"
        "b\tSTATIC_LIBRARY\tsrc/b\tc\n"
        "c\tSTATIC_LIBRARY\tsrc/c\ta\n"
        "d\tEXECUTABLE\tsrc/a\ta\n"
        "a line without its fields\n");
    EXPECT_EQ(graph.Targets().size(), 4u);
    // d itself is not in its closure. Qt6::Core is recorded but, being no target, is not followed.
    // c's link back to a, already reached, ends the walk.
    EXPECT_EQ(graph.Closure("d"), (std::set<std::string>{"a", "b", "c", "Qt6::Core"}));
    // d, an executable, is also in src/a; only the static library is returned.
    EXPECT_EQ(graph.LibraryIn("src/a"), "a");
    EXPECT_EQ(graph.LibraryIn("src/z"), "");
    // The one cycle is reported once, beginning at a, the first target in file order.
    EXPECT_EQ(graph.Cycles(), (std::vector<std::vector<std::string>>{{"a", "b", "c", "a"}}));
}

}  // namespace
