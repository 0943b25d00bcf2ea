#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/containers/PL2ButtonView.h"

namespace platform {
class Picture;
}

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;
template <typename Owner>
class PL2PropertyFields;

class PL2Graphics;

// A button that is a picture: image stretched over the whole view, drawn with its red, green and
// blue halved while the mouse holds a spot pressed and is within it. A click triggers 'actn'
// without data; there is no Action of its own, so owners bind 'actn'. No frame, title or disabled
// look.
class PL2PictureButtonView : public PL2ButtonView {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // Setting it redraws and resizes nothing; the property "pict" redraws. Not archived.
    std::shared_ptr<platform::Picture> image;
    // Stored and archived; nothing depends on it.
    int64_t clickMode = 0;

    // The picture's size, the corner kept and the surface not told. NilObjectException without a
    // picture.
    void AutoSize() override;
    // The upper half of p becomes the picture, then AutoSize. NilObjectException for a nil p.
    virtual void initWithPictureAndMask_Deprecated2015(const std::shared_ptr<platform::Picture>& p);

    // The button's keys, then "clickmode".
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2PictureButtonView"; }

protected:
    void Event_Action(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y) override;
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // "pict": the picture or nil. Keys that are no text are passed over; any other text key
    // answers false to a check and is ignored by a get or set. A set redraws.
    bool Event_PropertyCheck(const platform::VariantArray& keys) override;
    bool Event_PropertyGet(const platform::VariantArray& keys,
                           const platform::DictionaryRef& result) override;
    bool Event_PropertySet(const platform::DictionaryRef& values) override;

private:
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2PictureButtonView>& ArchiveFields();
    // The keys of its property messages, beyond the view's own: what Event_PropertyCheck,
    // Event_PropertyGet and Event_PropertySet walk.
    static const PL2PropertyFields<PL2PictureButtonView>& PropertyFields();
};

}  // namespace toolkit
