// Typing one character at the end of a single-line field that holds 10,000 characters, with the
// redraw it causes: a toolkit text field on a root surface in a window, and beside it, as the
// anchor, the desktop's own QLineEdit of the same size doing the same. Both run headless on the
// offscreen platform with the bundled font; each key goes through the desktop's key delivery and
// each redraw renders the whole control into an image. The character is taken out again outside
// the timing, so every key meets 10,000 characters.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>
#include <string>

#include "ToolkitBenchmarkMain.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Window.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2RootWindow.h"
#include "toolkit/views/PL2Surface.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 24;
constexpr int kCharacters = 10'000;

// Words of ordinary length, so that the line measures as typed text does.
std::string LongLine() {
    std::string line;
    const std::string words[] = {"journal ", "river ", "at ", "dusk ", "walked ", "quietly "};
    for (int i = 0; line.size() < static_cast<size_t>(kCharacters); ++i) {
        line += words[i % 6];
    }
    line.resize(kCharacters);
    return line;
}

// A window whose whole content is one toolkit text field.
class FieldWindow : public toolkit::PL2RootWindow {
public:
    std::shared_ptr<toolkit::PL2TextField> Field;

protected:
    void Layout() override { SetSize(kWidth, kHeight); }
    void AttachViews(toolkit::PL2RootSurface& root) override {
        Field = toolkit::PL2View::Make<toolkit::PL2TextField>();
        Field->Text(false, LongLine());
        Field->resize(kWidth, kHeight, false);
        Field->attach(std::dynamic_pointer_cast<toolkit::PL2Surface>(root.shared_from_this()),
                      false);
    }
};

void ToolkitTextField(benchmark::State& state) {
    const auto window = platform::Window::Make<FieldWindow>();
    window->Show();
    platform::Canvas& canvas = *window->root()->canvas();
    window->Field->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    platform::EventSimulator::Key(canvas, platform::EventSimulator::SpecialKey::Down);
    for (auto _ : state) {
        platform::EventSimulator::Key(canvas, "x");
        platform::EventSimulator::Paint(canvas);
        state.PauseTiming();
        platform::EventSimulator::Key(canvas, platform::EventSimulator::SpecialKey::Backspace);
        state.ResumeTiming();
    }
    if (window->Field->Text().size() != static_cast<size_t>(kCharacters)) {
        state.SkipWithError("the field does not hold its 10,000 characters");
    }
    window->Close();
}

void SendKey(QWidget& widget, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
}

void QtLineEdit(benchmark::State& state) {
    QLineEdit edit;
    edit.resize(kWidth, kHeight);
    edit.setText(QString::fromStdString(LongLine()));
    edit.show();
    edit.setFocus();
    edit.end(false);
    for (auto _ : state) {
        SendKey(edit, Qt::Key_X, "x");
        QImage image(edit.size(), QImage::Format_ARGB32_Premultiplied);
        edit.render(&image);
        state.PauseTiming();
        SendKey(edit, Qt::Key_Backspace, "");
        state.ResumeTiming();
    }
    if (edit.text().size() != kCharacters) {
        state.SkipWithError("the line edit does not hold its 10,000 characters");
    }
}

}  // namespace

BENCHMARK(ToolkitTextField)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtLineEdit)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return ToolkitBenchmarkMain::Run(argc, argv, {{"ToolkitTextField", "QtLineEdit"}});
}
