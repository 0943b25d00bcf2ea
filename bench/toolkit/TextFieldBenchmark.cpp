// Typing one character into a single-line field, with the redraw it causes: a toolkit text field on
// a root surface in a window, and beside it, as the anchor, the desktop's own QLineEdit of the
// same size doing the same. Both run headless on the offscreen platform with the bundled font;
// each key goes through the desktop's key delivery and each redraw renders the whole control into
// an image. Lines of five kinds (Latin; words of Latin, Arabic, Hebrew and accented letters mixed;
// all Arabic; all Hebrew; Latin after one Arabic word) at 200, 1,000 and 10,000 characters, with
// the caret at the end or in the middle; the key typed is a letter of the line's own script. The
// character is taken out again outside the timing, so every key meets the same line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "ToolkitBenchmarkMain.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Window.h"
#include "platform/values/Text.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2RootWindow.h"
#include "toolkit/views/PL2Surface.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 24;

// Words of ordinary length in one kind of line, so that the line measures as typed text does.
struct Kind {
    const char* Name;
    // Written once at the start of the line.
    std::string First;
    std::vector<std::string> Words;
    // The key typed: a letter of the line's script.
    std::string Typed;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"latin", "", {"journal ", "river ", "at ", "dusk ", "walked ", "quietly "}, "x"},
        {"mixed",
         "",
         {"journal ", "\u0645\u0631\u062D\u0628\u0627 ", "\u05E9\u05DC\u05D5\u05DD ", "cafe\u0301 ",
          "river ", "\u0628\u0643\u0645 ", "\u05E2\u05D5\u05DC\u05DD ", "na\u00EFve "},
         "x"},
        {"arabic",
         "",
         {"\u0645\u0631\u062D\u0628\u0627 ", "\u0628\u0643\u0645 ", "\u0641\u064A ",
          "\u0627\u0644\u0645\u0633\u0627\u0621 ", "\u0643\u062A\u0628\u062A ",
          "\u0627\u0644\u064A\u0648\u0645 "},
         "\u0628"},
        {"hebrew",
         "",
         {"\u05E9\u05DC\u05D5\u05DD ", "\u05E2\u05D5\u05DC\u05DD ", "\u05E2\u05E8\u05D1 ",
          "\u05E0\u05D4\u05E8 ", "\u05DB\u05EA\u05D1\u05EA\u05D9 ", "\u05D4\u05D9\u05D5\u05DD "},
         "\u05E9"},
        {"arabic-first",
         "\u0645\u0631\u062D\u0628\u0627 ",
         {"journal ", "river ", "at ", "dusk ", "walked ", "quietly "},
         "x"},
    };
    return kinds;
}

constexpr int kLengths[] = {200, 1'000, 10'000};

// A line of a kind, characters long, and the position of a word's start near its middle.
struct Line {
    std::string Text;
    int64_t Middle = 0;
};

Line LineOf(const Kind& kind, int64_t characters) {
    Line line{kind.First, 0};
    for (size_t i = 0; platform::Text::CharacterCount(line.Text) < characters; ++i) {
        if (line.Middle == 0 && platform::Text::CharacterCount(line.Text) >= characters / 2) {
            line.Middle = platform::Text::CharacterCount(line.Text);
        }
        line.Text += kind.Words[i % kind.Words.size()];
    }
    line.Text.resize(platform::Text::ByteOffsetOfCharacter(line.Text, characters));
    return line;
}

// A window whose whole content is one toolkit text field.
class FieldWindow : public toolkit::PL2RootWindow {
public:
    explicit FieldWindow(std::string text) : mText(std::move(text)) {}

    std::shared_ptr<toolkit::PL2TextField> Field;

protected:
    void Layout() override { SetSize(kWidth, kHeight); }
    void AttachViews(toolkit::PL2RootSurface& root) override {
        Field = toolkit::PL2View::Make<toolkit::PL2TextField>();
        Field->Text(false, mText);
        Field->resize(kWidth, kHeight, false);
        Field->attach(std::dynamic_pointer_cast<toolkit::PL2Surface>(root.shared_from_this()),
                      false);
    }

private:
    std::string mText;
};

void ToolkitTextField(benchmark::State& state, const Kind& kind, int64_t characters, bool middle) {
    const Line line = LineOf(kind, characters);
    const auto window = platform::Window::Make<FieldWindow>(line.Text);
    window->Show();
    platform::Canvas& canvas = *window->root()->canvas();
    window->Field->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    platform::EventSimulator::Key(canvas, platform::EventSimulator::SpecialKey::Down);
    if (middle) {
        window->Field->selStart(line.Middle);
    }
    platform::EventSimulator::Key(canvas, kind.Typed);
    if (window->Field->Text().size() != line.Text.size() + kind.Typed.size()) {
        state.SkipWithError("the field does not take the key");
    }
    platform::EventSimulator::Key(canvas, platform::EventSimulator::SpecialKey::Backspace);
    for (auto _ : state) {
        platform::EventSimulator::Key(canvas, kind.Typed);
        platform::EventSimulator::Paint(canvas);
        state.PauseTiming();
        platform::EventSimulator::Key(canvas, platform::EventSimulator::SpecialKey::Backspace);
        state.ResumeTiming();
    }
    if (window->Field->Text() != line.Text) {
        state.SkipWithError("the field does not hold its line");
    }
    window->Close();
}

void SendKey(QWidget& widget, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
}

void QtLineEdit(benchmark::State& state, const Kind& kind, int64_t characters, bool middle) {
    const Line line = LineOf(kind, characters);
    const QString typed = QString::fromStdString(kind.Typed);
    QLineEdit edit;
    edit.resize(kWidth, kHeight);
    edit.setText(QString::fromStdString(line.Text));
    edit.show();
    edit.setFocus();
    edit.end(false);
    if (middle) {
        // The lines hold no character beyond the first plane: a code point is one UTF-16 unit.
        edit.setCursorPosition(static_cast<int>(line.Middle));
    }
    SendKey(edit, Qt::Key_unknown, typed);
    if (edit.text().size() != QString::fromStdString(line.Text).size() + typed.size()) {
        state.SkipWithError("the line edit does not take the key");
    }
    SendKey(edit, Qt::Key_Backspace, "");
    for (auto _ : state) {
        SendKey(edit, Qt::Key_unknown, typed);
        QImage image(edit.size(), QImage::Format_ARGB32_Premultiplied);
        edit.render(&image);
        state.PauseTiming();
        SendKey(edit, Qt::Key_Backspace, "");
        state.ResumeTiming();
    }
    if (edit.text().toStdString() != line.Text) {
        state.SkipWithError("the line edit does not hold its line");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<ToolkitBenchmarkMain::Pair> pairs;
    for (const Kind& kind : Kinds()) {
        for (const int characters : kLengths) {
            for (const bool middle : {false, true}) {
                const std::string name = std::string("/") + kind.Name + "/" +
                                         std::to_string(characters) + (middle ? "/middle" : "/end");
                pairs.push_back({"ToolkitTextField" + name, "QtLineEdit" + name});
                benchmark::RegisterBenchmark(pairs.back().Toolkit.c_str(), ToolkitTextField, kind,
                                             characters, middle)
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark(pairs.back().Qt.c_str(), QtLineEdit, kind, characters,
                                             middle)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    return ToolkitBenchmarkMain::Run(argc, argv, pairs);
}
