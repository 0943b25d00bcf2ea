/*
 * Implements the picture button. Its size follows its image, its paint stretches the image or a
 * pressed variant of it over the whole view, and a click triggers the action handler without data.
 * Archiving and property messages each go through one static field table, so encode and decode
 * walk the same list, as do check, get and set. The archive adds clickMode after the base button's
 * fields, while the property table offers only the image.
 */
#include "toolkit/buttons/PL2PictureButtonView.h"

#include "platform/desktop/Picture.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/PL2PictureExtras.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/views/PL2PropertyFields.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2PictureButtonView::createInstance() {
    return Make<PL2PictureButtonView>();
}

void PL2PictureButtonView::AutoSize() {
    // Checked before the image is asked for its width and height.
    if (!image) {
        throw platform::NilObjectException("A picture button without a picture has no size.");
    }
    resize(image->Width(), image->Height(), false);
}

void PL2PictureButtonView::initWithPictureAndMask_Deprecated2015(
    const std::shared_ptr<platform::Picture>& p) {
    image = PL2PictureExtras::PictureAndMask_Deprecated2015(p);
    AutoSize();
}

const PL2ArchiveFields<PL2PictureButtonView>& PL2PictureButtonView::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2PictureButtonView>;
    // A function-local static: the table is built on first use and shared by every instance.
    static const Fields fields{
        Fields::BaseFields<PL2ButtonView>(),
        Fields::Integer("clickmode", &PL2PictureButtonView::clickMode),
    };
    return fields;
}

void PL2PictureButtonView::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2PictureButtonView::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

void PL2PictureButtonView::Event_Action(const std::shared_ptr<PL2Rect>& /*spot*/, int64_t /*x*/,
                                        int64_t /*y*/) {
    // The handler's result is not used, so no Action fallback runs when no binding takes the
    // event.
    EventHandlerTable->triggerEventHandler(PL2EventCode::Action, Self(), nullptr);
}

bool PL2PictureButtonView::Event_PaintRect(PL2Graphics& g,
                                           const std::shared_ptr<PL2Rect>& /*area*/) {
    if (!image) {
        // Nothing is drawn, yet the paint still counts as handled.
        return true;
    }
    // Pressed only while a press is under way and the mouse is still inside, so dragging out shows
    // the normal image again.
    const bool pressed = DownFrame() && MouseWithin();
    g.DrawPicture(pressed ? PL2PictureExtras::Pressed(image) : image, 0, 0, width(), height());
    return true;
}

const PL2PropertyFields<PL2PictureButtonView>& PL2PictureButtonView::PropertyFields() {
    using Fields = PL2PropertyFields<PL2PictureButtonView>;
    static const Fields fields{
        Fields::Redrawn(Fields::Object("pict", &PL2PictureButtonView::image)),
    };
    return fields;
}

bool PL2PictureButtonView::Event_PropertyCheck(const platform::VariantArray& keys) {
    // The check answers false for unknown text names, while the get and set below pass them over.
    return PropertyFields().Check(keys, PL2OtherKeys::RefuseNames);
}

bool PL2PictureButtonView::Event_PropertyGet(const platform::VariantArray& keys,
                                             const platform::DictionaryRef& result) {
    return PropertyFields().Get(*this, keys, result, PL2OtherKeys::PassOver);
}

bool PL2PictureButtonView::Event_PropertySet(const platform::DictionaryRef& values) {
    return PropertyFields().Set(*this, values, PL2OtherKeys::PassOver);
}

}  // namespace toolkit
