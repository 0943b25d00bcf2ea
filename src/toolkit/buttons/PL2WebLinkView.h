#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/containers/PL2ButtonView.h"
#include "toolkit/drawing/PL2TextMeasurement.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;
template <typename Owner>
class PL2PropertyFields;

class PL2Graphics;

// A link: one line of text in "System", always underlined, blue, and magenta while the mouse
// holds it pressed. A click on the text opens url through the desktop's browser, or beeps when
// there is no url or it is no web or mail address. Only the text takes a click: the first hot spot
// is narrowed to where the text is drawn whenever that changes (at opening, on a resize, a new text
// or alignment).
class PL2WebLinkView : public PL2ButtonView {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // The colours of the text at rest and while pressed.
    static constexpr uint32_t kLinkColor = 0x0000FF;
    static constexpr uint32_t kPressedColor = 0xDE00DE;

    // PL2Alignment: 0 left, 1 right, 2 centred; any other value places the text as 0 does.
    int64_t alignment() const { return mAlignment; }
    void alignment(int64_t value);
    const std::string& text() const { return mText; }
    void text(const std::string& value);
    // Opened unchanged when it is an http, https or mailto address; a click on any other beeps.
    std::string url;

    // Sizes the view to its text in "System" at the default size, one line high, no margin; the
    // corner stays and the surface is not told.
    virtual void AutoSizeForText();

    // The button's keys, then "alignment", "text", "url".
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2WebLinkView"; }

protected:
    // The base's spot, narrowed to the text.
    void Event_Open() override;
    void Event_Resized(const std::shared_ptr<PL2Rect>& oldFrame) override;
    // Opens url, or beeps when it is empty or no http, https or mailto address.
    void Event_Action(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y) override;
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // "text" and "url"; any other key, and a key that is no text, answers false (the entries
    // got before it stay) and is passed over by a set. Setting "text" redraws.
    bool Event_PropertyCheck(const platform::VariantArray& keys) override;
    bool Event_PropertyGet(const platform::VariantArray& keys,
                           const platform::DictionaryRef& result) override;
    bool Event_PropertySet(const platform::DictionaryRef& values) override;

private:
    // Where text of that width starts, and how wide it is.
    struct Placement {
        int64_t Left;
        int64_t Width;
    };
    Placement TextPlacement(int64_t textWidth) const;
    // The first hot spot spans the text drawn: from its start, as wide as the text or the view.
    void NarrowSpot();

    int64_t mAlignment = 0;
    std::string mText;
    // The text as painted, measured again only once it changed.
    PL2TextMeasurement mMeasurement;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2WebLinkView>& ArchiveFields();
    // The keys of its property messages, beyond the view's own: what Event_PropertyCheck,
    // Event_PropertyGet and Event_PropertySet walk.
    static const PL2PropertyFields<PL2WebLinkView>& PropertyFields();
};

}  // namespace toolkit
