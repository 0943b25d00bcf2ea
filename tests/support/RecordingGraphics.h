#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/Graphics.h"

namespace testing_support {

// A Graphics that draws nothing: it records every drawing call with the state it was made in,
// and measures text with metrics the test chooses. Clips share the record and the metrics.
class RecordingGraphics final : public platform::Graphics {
public:
    struct Call {
        std::string Name;  // "FillRect", "DrawString", "Clip", ...
        // The numeric arguments as given; an arc shape as x, y, width, height, start angle, arc
        // angle, fill opacity, fill colour, border opacity, border colour (colours packed).
        std::vector<double> Numbers;
        std::string Text;    // DrawString's and DrawLayout's text; "w x h" of a picture
        double OriginX = 0;  // the context's origin in the outermost context
        double OriginY = 0;
        platform::Color ForeColor;
        std::string TextFont;
        double TextSize = 0;
        bool Bold = false;
        bool Italic = false;
        bool Underline = false;
        double PenWidth = 1;
        double PenHeight = 1;
        double Transparency = 100;
    };

    struct Metrics {
        // StringWidth is this per code point unless Width is set.
        double CharacterWidth = 7;
        std::function<double(const std::string& text, const platform::Graphics& g)> Width;
        double Ascent = 10.8;
        double LineHeight = 15;
    };

    RecordingGraphics(double width = 100, double height = 100);

    Metrics& Measures() { return mShared->Measures; }
    const std::vector<Call>& Calls() const { return mShared->Calls; }
    std::vector<Call> CallsNamed(const std::string& name) const;
    std::vector<std::string> Names() const;
    void Forget() { mShared->Calls.clear(); }

    double Width() const override { return mWidth; }
    double Height() const override { return mHeight; }
    std::shared_ptr<platform::Graphics> Clip(double x, double y, double w, double h) override;
    void ClearRect(double x, double y, double w, double h) override;
    void FillRect(double x, double y, double w, double h) override;
    void DrawRect(double x, double y, double w, double h) override;
    void FillRoundRect(double x, double y, double w, double h, double arcWidth,
                       double arcHeight) override;
    void DrawRoundRect(double x, double y, double w, double h, double arcWidth,
                       double arcHeight) override;
    void FillOval(double x, double y, double w, double h) override;
    void DrawOval(double x, double y, double w, double h) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void FillPolygon(const std::vector<double>& points) override;
    void DrawPolygon(const std::vector<double>& points) override;
    void DrawObject(const platform::ArcShape& shape, double x, double y) override;
    void DrawStopIcon(double x, double y) override;
    void DrawCautionIcon(double x, double y) override;
    void DrawNoteIcon(double x, double y) override;
    void DrawPicture(const platform::Picture& picture, double x, double y) override;
    void DrawPicture(const platform::Picture& picture, double x, double y, double w,
                     double h) override;
    void DrawPicture(const platform::Picture& picture, double x, double y, double w, double h,
                     double sourceX, double sourceY, double sourceW, double sourceH) override;
    void DrawString(const std::string& text, double x, double baseline, double wrapWidth,
                    bool condense) override;
    // Recorded as a "DrawString" that neither wraps nor condenses, with a fifth number: 1 right
    // to left, 0 left to right.
    void DrawStringInDirection(const std::string& text, double x, double baseline,
                               bool rightToLeft) override;
    // Recorded as "DrawLayout" with the layout's text, apart from the strings drawn.
    void DrawLayout(const platform::TextLayout& layout, double x, double baseline) override;
    // The colour last set at that pixel, else opaque white.
    platform::Color Pixel(double x, double y) override;
    void Pixel(double x, double y, platform::Color color) override;
    double StringWidth(const std::string& text) override;
    double StringHeight(const std::string& text, double wrapWidth) override;
    double TextAscent() override { return mShared->Measures.Ascent; }
    double TextHeight() override { return mShared->Measures.LineHeight; }

private:
    struct Shared {
        std::vector<Call> Calls;
        Metrics Measures;
        std::map<std::pair<double, double>, platform::Color> Pixels;
    };

    void Record(const std::string& name, std::vector<double> numbers, std::string text = {});

    std::shared_ptr<Shared> mShared;
    double mOriginX = 0;
    double mOriginY = 0;
    double mWidth;
    double mHeight;
};

}  // namespace testing_support
