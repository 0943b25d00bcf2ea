// The toolkit's everyday work measured beside Qt Widgets doing the same, headless on the offscreen
// platform with the bundled font, each side in a window of the same size:
//   Paint       a window of 1,000 push buttons and text fields in a container, grabbed to a
//               picture (QPushButton and QLineEdit in a QWidget, rendered to an image);
//   Scroll      a document of 10,000 labels scrolled down by one page and the view painted again
//               (QLabel in a QScrollArea);
//   HitTest     the view under a point among 10,000 (QWidget::childAt among 10,000 children);
//   Coalesce    1,000 redraw requests, one from each of 1,000 push buttons, drawn by the one
//               paint they are gathered into (update() of 1,000 QPushButtons, then the events).
// Run from the release build: build/release/bench/toolkit/toolkit_benchmark, which measures each
// pair in turns and ends with their ratios (ToolkitBenchmarkMain).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ToolkitBenchmarkMain.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/Window.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/text/PL2StaticTextView.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2RootWindow.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewManager.h"

namespace {

using toolkit::PL2View;

// 1,000 controls in 25 columns and 40 rows of 80 x 24 cells.
constexpr int kControls = 1'000;
constexpr int kControlColumns = 25;
constexpr int kCellWidth = 80;
constexpr int kCellHeight = 24;
// The grid is 25 × 80 = 2,000 pixels wide and 1,000 / 25 = 40 rows × 24 = 960 pixels high; the
// division is whole, so kControls must stay a multiple of kControlColumns or the last, partial row
// falls below kControlsHeight.
constexpr int kControlsWidth = kControlColumns * kCellWidth;
constexpr int kControlsHeight = kControls / kControlColumns * kCellHeight;

// 10,000 labels of 20 pixels, one under the other, behind a view of 400 x 600.
constexpr int kLines = 10'000;
// The document behind the view is 10,000 × 20 = 200,000 pixels high, which ToolkitScroll uses as
// its end.
constexpr int kLineHeight = 20;
constexpr int kViewWidth = 400;
constexpr int kViewHeight = 600;

// 10,000 views of 10 x 6 in 100 columns.
constexpr int kTargets = 10'000;
// 100 rows of 100 targets cover an area of 100 × 10 = 1,000 by 100 × 6 = 600 pixels with no gap,
// so every point inside it lies on a target.
constexpr int kTargetColumns = 100;
constexpr int kTargetWidth = 10;
constexpr int kTargetHeight = 6;

// A window whose whole content is one root surface, of a given size, with the views attach
// places on it.
class BenchWindow : public toolkit::PL2RootWindow {
public:
    using Attach = std::function<void(const std::shared_ptr<toolkit::PL2Surface>&)>;

    // attach is kept until the base class calls AttachViews with the root surface.
    BenchWindow(int width, int height, Attach attach)
        : mWidth(width), mHeight(height), mAttach(std::move(attach)) {}

protected:
    // The window takes the size it was made with, so a picture of the same size covers it whole.
    void Layout() override { SetSize(mWidth, mHeight); }
    void AttachViews(toolkit::PL2RootSurface& root) override {
        mAttach(std::dynamic_pointer_cast<toolkit::PL2Surface>(root.shared_from_this()));
    }

private:
    int mWidth;
    int mHeight;
    Attach mAttach;
};

// The window is shown before it is returned; ToolkitScroll reads the scroller its attach function
// set right after this returns, so it needs the views attached by then.
std::shared_ptr<BenchWindow> OpenWindow(int width, int height, BenchWindow::Attach attach) {
    auto window = platform::Window::Make<BenchWindow>(width, height, std::move(attach));
    window->Show();
    return window;
}

// Paints the root's views that meet the whole window into picture.
void Grab(const BenchWindow& window, platform::Picture& picture) {
    // The rectangle given to the view manager is the whole picture, and each picture here is made
    // the size of its window, so every call paints the entire window.
    toolkit::PL2Graphics g(picture.Graphics());
    window.root()->manager()->DoPaintRect(
        g, std::make_shared<toolkit::PL2Rect>(0, 0, picture.Width(), picture.Height()));
}

// The same view is handed back, so a call can be chained into attach or initWithContentView.
std::shared_ptr<PL2View> Placed(const std::shared_ptr<PL2View>& view, int left, int top, int width,
                                int height) {
    view->move(left, top, false);
    view->resize(width, height, false);
    return view;
}

// The toolkit's control of cell i: a push button or a text field, taking turns.
std::shared_ptr<PL2View> ToolkitControl(int i) {
    // Even cells get buttons and odd cells get fields, so the 1,000 controls are 500 of each.
    if (i % 2 == 0) {
        auto button = PL2View::Make<toolkit::PL2PushButtonView>();
        button->text("Button " + std::to_string(i));
        return button;
    }
    auto field = PL2View::Make<toolkit::PL2TextField>();
    field->Text(false, "Field " + std::to_string(i));
    return field;
}

// The top-left corner of cell i of a grid.
std::pair<int, int> Cell(int i, int columns, int width, int height) {
    // For example, cell 27 of the 25-column grid of 80 × 24 cells is at x = 27 % 25 × 80 = 160, y
    // = 27 / 25 × 24 = 24.
    return {i % columns * width, i / columns * height};
}

void ToolkitPaint(benchmark::State& state) {
    const auto window = OpenWindow(
        kControlsWidth, kControlsHeight, [](const std::shared_ptr<toolkit::PL2Surface>& surface) {
            auto container = PL2View::Make<toolkit::PL2ContainerView>();
            container->resize(kControlsWidth, kControlsHeight, false);
            container->attach(surface, false);
            for (int i = 0; i < kControls; ++i) {
                const auto [x, y] = Cell(i, kControlColumns, kCellWidth, kCellHeight);
                // Each control is inset by 2 pixels on every side of its cell, 76 × 20, the same
                // geometry QtPaint gives its widgets.
                container->initWithContentView(
                    Placed(ToolkitControl(i), x + 2, y + 2, kCellWidth - 4, kCellHeight - 4));
            }
        });
    // The picture is made once, outside the loop, so only the painting is timed.
    const auto picture = platform::Picture::Make(kControlsWidth, kControlsHeight);
    for (auto _ : state) {
        Grab(*window, *picture);
    }
    window->Close();
}

void QtPaint(benchmark::State& state) {
    // The buttons and fields are children of panel and go with it when the function returns, so
    // QtPaint needs no close.
    QWidget panel;
    panel.resize(kControlsWidth, kControlsHeight);
    for (int i = 0; i < kControls; ++i) {
        const QString text = QString::number(i);
        QWidget* control = i % 2 == 0
                               ? static_cast<QWidget*>(new QPushButton("Button " + text, &panel))
                               : new QLineEdit("Field " + text, &panel);
        const auto [x, y] = Cell(i, kControlColumns, kCellWidth, kCellHeight);
        control->setGeometry(x + 2, y + 2, kCellWidth - 4, kCellHeight - 4);
    }
    panel.show();
    // One image is reused; render paints the panel and all its children into it on every
    // iteration.
    QImage image(kControlsWidth, kControlsHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        panel.render(&image);
    }
}

void ToolkitScroll(benchmark::State& state) {
    // Set inside the attach function, which runs while the window is opened.
    std::shared_ptr<toolkit::PL2ScrollingView> scroller;
    const auto window = OpenWindow(
        kViewWidth, kViewHeight, [&scroller](const std::shared_ptr<toolkit::PL2Surface>& surface) {
            scroller = PL2View::Make<toolkit::PL2ScrollingView>();
            scroller->resize(kViewWidth, kViewHeight, false);
            scroller->attach(surface, false);
            auto document = PL2View::Make<toolkit::PL2ContainerView>();
            document->resize(kViewWidth - 20, kLines * kLineHeight, false);
            for (int i = 0; i < kLines; ++i) {
                auto label = PL2View::Make<toolkit::PL2StaticTextView>();
                label->text("Line " + std::to_string(i) + " of the document");
                document->initWithContentView(
                    Placed(label, 4, i * kLineHeight, kViewWidth - 40, kLineHeight));
            }
            scroller->initWithContentView(document);
            scroller->setLineStep(kLineHeight, kLineHeight);
        });
    const auto picture = platform::Picture::Make(kViewWidth, kViewHeight);
    // The page is what the scroller actually shows, not kViewHeight, so a page step is exact
    // whatever the scroller takes for its own frame.
    const int64_t page = scroller->visibleRect()->height;
    int64_t top = 0;
    for (auto _ : state) {
        // When the next page would pass the document's end the view goes back to the top, untimed,
        // and scrolls one page from there; with a page of 600 the tops run 600, 1,200 … 199,200,
        // then 199,800 + 600 > 200,000 starts again at 600.
        top += page;
        if (top + page > kLines * kLineHeight) {
            state.PauseTiming();
            scroller->scrollToTop(false);
            top = page;
            state.ResumeTiming();
        }
        // A rectangle one page high starting at top is brought into view, which leaves the view's
        // top at top; the check after the loop depends on this.
        scroller->scrollRectToVisible(std::make_shared<toolkit::PL2Rect>(0, top, 1, page), 0,
                                      false);
        Grab(*window, *picture);
    }
    // The scroll offset is the document's shift, negative as it moves up, so after scrolling to
    // top it must be −top.
    if (-scroller->scrollOffset()->y != top) {
        state.SkipWithError("the document did not move by whole pages");
    }
    window->Close();
}

void QtScroll(benchmark::State& state) {
    QScrollArea area;
    area.resize(kViewWidth, kViewHeight);
    auto* document = new QWidget;
    document->resize(kViewWidth - 20, kLines * kLineHeight);
    for (int i = 0; i < kLines; ++i) {
        auto* label = new QLabel(QString("Line %1 of the document").arg(i), document);
        label->setGeometry(4, i * kLineHeight, kViewWidth - 40, kLineHeight);
    }
    area.setWidget(document);
    area.show();
    QScrollBar& bar = *area.verticalScrollBar();
    QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The same wrap as ToolkitScroll, decided on the scroll bar: the page that would pass its
        // maximum sends it back to 0 outside the timing.
        if (bar.value() + bar.pageStep() > bar.maximum()) {
            state.PauseTiming();
            bar.setValue(0);
            state.ResumeTiming();
        }
        bar.setValue(bar.value() + bar.pageStep());
        area.render(&image);
    }
}

// Points spread over the area, the same for both sides.
std::vector<std::pair<int, int>> HitPoints() {
    // A fixed seed gives the same 1,024 points on every run and to both sides, each within the
    // target area of 1,000 × 600.
    std::mt19937 random(24);
    std::uniform_int_distribution<int> x(0, kTargetColumns * kTargetWidth - 1);
    std::uniform_int_distribution<int> y(0, kTargets / kTargetColumns * kTargetHeight - 1);
    std::vector<std::pair<int, int>> points(1024);
    for (auto& point : points) {
        point = {x(random), y(random)};
    }
    return points;
}

void ToolkitHitTest(benchmark::State& state) {
    const int width = kTargetColumns * kTargetWidth;
    const int height = kTargets / kTargetColumns * kTargetHeight;
    const auto window =
        OpenWindow(width, height, [](const std::shared_ptr<toolkit::PL2Surface>& surface) {
            for (int i = 0; i < kTargets; ++i) {
                const auto [x, y] = Cell(i, kTargetColumns, kTargetWidth, kTargetHeight);
                Placed(PL2View::Make<PL2View>(), x, y, kTargetWidth, kTargetHeight)
                    ->attach(surface, false);
            }
        });
    const auto points = HitPoints();
    const toolkit::PL2RootSurface& root = *window->root();
    size_t next = 0;
    int64_t found = 0;
    for (auto _ : state) {
        // The points are cycled, so iteration 1,024 starts again at the first.
        const auto& [x, y] = points[next++ % points.size()];
        const auto hit = root.PL2Surface_FindViewAtPoint(std::make_shared<toolkit::PL2Point>(x, y),
                                                         true, true, 0);
        found += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    // Since the targets cover the area without gaps, each iteration must have found one view; any
    // shortfall means the hit test missed.
    if (found != static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("a point fell on no view");
    }
    window->Close();
}

void QtHitTest(benchmark::State& state) {
    QWidget area;
    area.resize(kTargetColumns * kTargetWidth, kTargets / kTargetColumns * kTargetHeight);
    for (int i = 0; i < kTargets; ++i) {
        auto* target = new QWidget(&area);
        const auto [x, y] = Cell(i, kTargetColumns, kTargetWidth, kTargetHeight);
        target->setGeometry(x, y, kTargetWidth, kTargetHeight);
    }
    area.show();
    const auto points = HitPoints();
    size_t next = 0;
    int64_t found = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[next++ % points.size()];
        // childAt gives the topmost child under the point, or null when none is there.
        QWidget* hit = area.childAt(x, y);
        found += hit != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    if (found != static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("a point fell on no widget");
    }
}

// Counts the paints a widget is asked for.
class UpdateRequests : public QObject {
public:
    // UpdateRequest is the event Qt sends a top-level widget to repaint it, one for all the
    // update() calls gathered before it is handled, so this counts the paints.
    int64_t Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        Count += event->type() == QEvent::UpdateRequest ? 1 : 0;
        // The base filter returns false, so every event still reaches the panel; the filter only
        // counts.
        return QObject::eventFilter(watched, event);
    }
};

void ToolkitCoalesce(benchmark::State& state) {
    std::vector<std::shared_ptr<PL2View>> buttons;
    const auto window =
        OpenWindow(kControlsWidth, kControlsHeight,
                   [&buttons](const std::shared_ptr<toolkit::PL2Surface>& surface) {
                       for (int i = 0; i < kControls; ++i) {
                           auto button = PL2View::Make<toolkit::PL2PushButtonView>();
                           button->text("Button " + std::to_string(i));
                           const auto [x, y] = Cell(i, kControlColumns, kCellWidth, kCellHeight);
                           Placed(button, x + 2, y + 2, kCellWidth - 4, kCellHeight - 4)
                               ->attach(surface, false);
                           buttons.push_back(button);
                       }
                   });
    platform::Canvas& canvas = *window->root()->canvas();
    int64_t paints = 0;
    // The init-capture copies the previous handler before the assignment, so the new one counts
    // and then paints as before without calling itself.
    canvas.Paint = [paint = canvas.Paint, &paints](platform::Graphics& g) {
        ++paints;
        paint(g);
    };
    // Paints from showing the window are handled and then forgotten, so the counter holds only the
    // paints the loop causes.
    QApplication::processEvents();
    paints = 0;
    for (auto _ : state) {
        for (const auto& button : buttons) {
            button->setNeedsDisplay();
        }
        // All 1,000 buttons are marked first and drawn afterwards; the counter shows how many
        // paints that took per round, 1 when they are all gathered into one.
        PL2View::displayAllIfNeeded();
        QApplication::processEvents();
    }
    state.counters["paints per round"] =
        static_cast<double>(paints) / static_cast<double>(state.iterations());
    window->Close();
}

void QtCoalesce(benchmark::State& state) {
    QWidget panel;
    panel.resize(kControlsWidth, kControlsHeight);
    std::vector<QPushButton*> buttons;
    for (int i = 0; i < kControls; ++i) {
        auto* button = new QPushButton(QString("Button %1").arg(i), &panel);
        const auto [x, y] = Cell(i, kControlColumns, kCellWidth, kCellHeight);
        button->setGeometry(x + 2, y + 2, kCellWidth - 4, kCellHeight - 4);
        buttons.push_back(button);
    }
    panel.show();
    UpdateRequests requests;
    panel.installEventFilter(&requests);
    // As in ToolkitCoalesce, the requests from showing the panel are handled and left out of the
    // count.
    QApplication::processEvents();
    requests.Count = 0;
    for (auto _ : state) {
        for (QPushButton* button : buttons) {
            button->update();
        }
        QApplication::processEvents();
    }
    // Paints per round are the update requests per iteration, comparable with the toolkit's
    // counter.
    state.counters["paints per round"] =
        static_cast<double>(requests.Count) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(ToolkitPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(QtPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(ToolkitScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(ToolkitHitTest)->Unit(benchmark::kNanosecond);
BENCHMARK(QtHitTest)->Unit(benchmark::kNanosecond);
BENCHMARK(ToolkitCoalesce)->Unit(benchmark::kMillisecond);
BENCHMARK(QtCoalesce)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Each pair names a toolkit benchmark and its Qt anchor exactly as registered above; Run
    // measures the two in turns and reports their ratio.
    return ToolkitBenchmarkMain::Run(argc, argv,
                                     {{"ToolkitPaint", "QtPaint"},
                                      {"ToolkitScroll", "QtScroll"},
                                      {"ToolkitHitTest", "QtHitTest"},
                                      {"ToolkitCoalesce", "QtCoalesce"}});
}
