/*
 * Stands in for a drawing surface in tests: each drawing call is appended, with a snapshot of the
 * current pen, font and colour state, to a log that a context shares with every clip made from it.
 * Clips accumulate an origin so that entries and pixels can be placed in the outermost context's
 * coordinates. Text is measured from the shared Metrics, either by the test's own Width function
 * or by counting code points, and StringHeight wraps words greedily against those widths.
 */
#include "support/RecordingGraphics.h"

#include <sstream>

#include "platform/desktop/Picture.h"

namespace testing_support {

namespace {

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "aé" is three bytes but
// two code points.
size_t CodePoints(const std::string& text) {
    size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// The text recorded for a picture: its width, then its height, joined by " x ".
std::string SizeOf(const platform::Picture& picture) {
    return std::to_string(picture.Width()) + " x " + std::to_string(picture.Height());
}

}  // namespace

// Each context made here gets its own log, metrics and pixels; only Clip passes them on.
RecordingGraphics::RecordingGraphics(double width, double height)
    : mShared(std::make_shared<Shared>()), mWidth(width), mHeight(height) {}

// Copies the matching calls in the order they were made.
std::vector<RecordingGraphics::Call> RecordingGraphics::CallsNamed(const std::string& name) const {
    std::vector<Call> named;
    for (const Call& call : mShared->Calls) {
        if (call.Name == name) {
            named.push_back(call);
        }
    }
    return named;
}

std::vector<std::string> RecordingGraphics::Names() const {
    std::vector<std::string> names;
    for (const Call& call : mShared->Calls) {
        names.push_back(call.Name);
    }
    return names;
}

// The state is read at the moment of the call, so changing the font or colour afterwards leaves
// earlier entries as they were.
void RecordingGraphics::Record(const std::string& name, std::vector<double> numbers,
                               std::string text) {
    mShared->Calls.push_back(Call{name, std::move(numbers), std::move(text), mOriginX, mOriginY,
                                  ForeColor(), TextFont(), TextSize(), Bold(), Italic(),
                                  Underline(), PenWidth(), PenHeight(), Transparency()});
}

// The clip itself is logged on this context. The base assignment copies the drawing state into the
// clip, and sharing mShared makes the clip's calls land in the same log. Origins add up: a clip at
// 10, 5 inside a clip at 20, 20 has origin 30, 25. The clip only takes w and h as its size and
// does not limit what is drawn.
std::shared_ptr<platform::Graphics> RecordingGraphics::Clip(double x, double y, double w,
                                                            double h) {
    Record("Clip", {x, y, w, h});
    auto clipped = std::make_shared<RecordingGraphics>(w, h);
    clipped->Graphics::operator=(*this);
    clipped->mShared = mShared;
    clipped->mOriginX = mOriginX + x;
    clipped->mOriginY = mOriginY + y;
    return clipped;
}

void RecordingGraphics::ClearRect(double x, double y, double w, double h) {
    Record("ClearRect", {x, y, w, h});
}

void RecordingGraphics::FillRect(double x, double y, double w, double h) {
    Record("FillRect", {x, y, w, h});
}

void RecordingGraphics::DrawRect(double x, double y, double w, double h) {
    Record("DrawRect", {x, y, w, h});
}

void RecordingGraphics::FillRoundRect(double x, double y, double w, double h, double arcWidth,
                                      double arcHeight) {
    Record("FillRoundRect", {x, y, w, h, arcWidth, arcHeight});
}

void RecordingGraphics::DrawRoundRect(double x, double y, double w, double h, double arcWidth,
                                      double arcHeight) {
    Record("DrawRoundRect", {x, y, w, h, arcWidth, arcHeight});
}

void RecordingGraphics::FillOval(double x, double y, double w, double h) {
    Record("FillOval", {x, y, w, h});
}

void RecordingGraphics::DrawOval(double x, double y, double w, double h) {
    Record("DrawOval", {x, y, w, h});
}

void RecordingGraphics::DrawLine(double x1, double y1, double x2, double y2) {
    Record("DrawLine", {x1, y1, x2, y2});
}

void RecordingGraphics::FillPolygon(const std::vector<double>& points) {
    Record("FillPolygon", points);
}

void RecordingGraphics::DrawPolygon(const std::vector<double>& points) {
    Record("DrawPolygon", points);
}

void RecordingGraphics::DrawObject(const platform::ArcShape& shape, double x, double y) {
    // Colours are stored as their packed Value, converted to double.
    Record("DrawObject", {x, y, shape.Width, shape.Height, shape.StartAngle, shape.ArcAngle,
                          shape.FillOpacity, static_cast<double>(shape.FillColor.Value()),
                          shape.BorderOpacity, static_cast<double>(shape.BorderColor.Value())});
}

void RecordingGraphics::DrawStopIcon(double x, double y) {
    Record("DrawStopIcon", {x, y});
}

void RecordingGraphics::DrawCautionIcon(double x, double y) {
    Record("DrawCautionIcon", {x, y});
}

void RecordingGraphics::DrawNoteIcon(double x, double y) {
    Record("DrawNoteIcon", {x, y});
}

void RecordingGraphics::DrawPicture(const platform::Picture& picture, double x, double y) {
    Record("DrawPicture", {x, y}, SizeOf(picture));
}

void RecordingGraphics::DrawPicture(const platform::Picture& picture, double x, double y, double w,
                                    double h) {
    Record("DrawPicture", {x, y, w, h}, SizeOf(picture));
}

void RecordingGraphics::DrawPicture(const platform::Picture& picture, double x, double y, double w,
                                    double h, double sourceX, double sourceY, double sourceW,
                                    double sourceH) {
    Record("DrawPicture", {x, y, w, h, sourceX, sourceY, sourceW, sourceH}, SizeOf(picture));
}

void RecordingGraphics::DrawString(const std::string& text, double x, double baseline,
                                   double wrapWidth, bool condense) {
    // condense is stored as 1 or 0.
    Record("DrawString", {x, baseline, wrapWidth, condense ? 1.0 : 0.0}, text);
}

void RecordingGraphics::DrawStringInDirection(const std::string& text, double x, double baseline,
                                              bool rightToLeft) {
    // The zeros fill the wrap width and condense positions, so the direction flag is always the
    // fifth number and the first four line up with DrawString's.
    Record("DrawString", {x, baseline, 0, 0, rightToLeft ? 1.0 : 0.0}, text);
}

void RecordingGraphics::DrawLayout(const platform::TextLayout& layout, double x, double baseline) {
    Record("DrawLayout", {x, baseline}, layout.Text());
}

platform::Color RecordingGraphics::Pixel(double x, double y) {
    // Pixels are keyed by absolute position, so a pixel set through a clip can be read from the
    // parent at the offset position. Keys must match exactly as doubles.
    const auto found = mShared->Pixels.find({mOriginX + x, mOriginY + y});
    return found != mShared->Pixels.end() ? found->second : platform::Color::RGB(255, 255, 255);
}

void RecordingGraphics::Pixel(double x, double y, platform::Color color) {
    Record("Pixel", {x, y, static_cast<double>(color.Value())});
    mShared->Pixels[{mOriginX + x, mOriginY + y}] = color;
}

// The Width function receives this context, so it can base its answer on the current font state.
// Without it, "abc" at the default 7 per code point measures 21.
double RecordingGraphics::StringWidth(const std::string& text) {
    const Metrics& metrics = mShared->Measures;
    if (metrics.Width) {
        return metrics.Width(text, *this);
    }
    return static_cast<double>(CodePoints(text)) * metrics.CharacterWidth;
}

// Splits the text into paragraphs at each newline. With no positive wrapWidth, each paragraph
// counts as one line. Example at the default metrics: "aa bb cc" with wrapWidth 40 fits "aa bb"
// (35), then "aa bb cc" (56) overflows, so that is 2 lines, giving 30.
double RecordingGraphics::StringHeight(const std::string& text, double wrapWidth) {
    // Greedy word wrap with the chosen widths, one line per line break at least.
    size_t lines = 0;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        ++lines;
        if (wrapWidth <= 0) {
            continue;
        }
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            std::string longer = line;
            longer.append(line.empty() ? "" : " ").append(word);
            // The first word of a line is always kept, even when it alone is wider than wrapWidth,
            // so a long word never adds a line by itself.
            if (!line.empty() && StringWidth(longer) > wrapWidth) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
        }
    }
    // Empty text yields no paragraphs, and the max still counts it as one line.
    return static_cast<double>(std::max<size_t>(lines, 1)) * mShared->Measures.LineHeight;
}

}  // namespace testing_support
