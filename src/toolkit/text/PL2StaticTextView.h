#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Color.h"
#include "toolkit/drawing/PL2TextMeasurement.h"
#include "toolkit/views/PL2View.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;
template <typename Owner>
class PL2PropertyFields;

class PL2Color;
class PL2Point;

// The toolkit's label: one string drawn inside the frame in a font, size and style of its own,
// in its text colour (or, while highlighted, its highlighted colour), placed left, right or
// centred (PL2Alignment; any other value as left) and never starting left of the frame. On one
// line it is shortened to the frame's width; multiline wraps it at that width from one line
// height below the top. A shadow colour with an offset draws the text once more beneath it,
// displaced. It takes no input of its own.
//
// Assigning a field changes nothing else: whoever assigns calls setNeedsDisplay. The text
// setter and the properties "text" and "color" queue the redraw themselves. The text is measured
// when it is first painted and again only once its text, font, size or styles, however they were
// set, or the theme changed.
class PL2StaticTextView : public PL2View {
public:
    static std::shared_ptr<platform::Object> createInstance();

    int64_t alignment = 0;
    bool bold = false;
    platform::Color highlightedTextColor = platform::Color::FromValue(0xFFFFFF);
    bool italic = false;
    bool multiline = false;
    // Shared, not copied: a change to the colour or the point shows at the next paint. No
    // shadow while either is nil or the colour is wholly transparent.
    std::shared_ptr<PL2Color> shadowColor;
    std::shared_ptr<PL2Point> shadowOffset;
    platform::Color textColor = platform::Color::FromValue(0x000000);
    // "" draws in "System".
    std::string textFont;
    int64_t textSize = 0;
    bool underline = false;

    const std::string& text() const { return mText; }
    // Stores the text and queues a redraw, also for the same text; the frame keeps its size.
    void text(const std::string& value);

    // The frame's width and height become the text's width on one line and one line's height;
    // its corner stays, and the surface is not told.
    void AutoSizeForText();

    // The view's keys, then "alignment", "bold", "italic", "multiline", "text", "textcolor",
    // "textfont", "textsize", "underline". The highlighted colour and the shadow are not kept.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2StaticTextView"; }

protected:
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // "text" (the text) and "color" (textColor); any other key is not the label's.
    bool Event_PropertyCheck(const platform::VariantArray& keys) override;
    bool Event_PropertyGet(const platform::VariantArray& keys,
                           const platform::DictionaryRef& result) override;
    // Applies "text" and "color", each with a redraw, and passes over every other key.
    bool Event_PropertySet(const platform::DictionaryRef& values) override;

    // The colour (highlighted or not), font, size and styles on g.
    void setupForSize(PL2Graphics& g) const;

private:
    // The font, size and styles, "System" for no font.
    PL2TextMeasurement::Font font() const;

    std::string mText;
    PL2TextMeasurement mMeasurement;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2StaticTextView>& ArchiveFields();
    // The keys of its property messages, beyond the view's own: what Event_PropertyCheck,
    // Event_PropertyGet and Event_PropertySet walk.
    static const PL2PropertyFields<PL2StaticTextView>& PropertyFields();
};

}  // namespace toolkit
