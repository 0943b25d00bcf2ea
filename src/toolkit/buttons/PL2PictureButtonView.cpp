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

namespace toolkit {

namespace {

bool IsPict(const platform::Variant& key) {
    return key.Holds<std::string>() && key.StringValue() == "pict";
}

}  // namespace

std::shared_ptr<platform::Object> PL2PictureButtonView::createInstance() {
    return Make<PL2PictureButtonView>();
}

void PL2PictureButtonView::AutoSize() {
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
    EventHandlerTable->triggerEventHandler(PL2EventCode::Action, Self(), nullptr);
}

bool PL2PictureButtonView::Event_PaintRect(PL2Graphics& g,
                                           const std::shared_ptr<PL2Rect>& /*area*/) {
    if (!image) {
        return true;
    }
    const bool pressed = DownFrame() && MouseWithin();
    g.DrawPicture(pressed ? PL2PictureExtras::Pressed(image) : image, 0, 0, width(), height());
    return true;
}

bool PL2PictureButtonView::Event_PropertyCheck(const platform::VariantArray& keys) {
    for (const platform::Variant& key : keys) {
        if (key.Holds<std::string>() && !IsPict(key)) {
            return false;
        }
    }
    return true;
}

bool PL2PictureButtonView::Event_PropertyGet(const platform::VariantArray& keys,
                                             const platform::DictionaryRef& result) {
    for (const platform::Variant& key : keys) {
        if (IsPict(key)) {
            result->Value("pict", image);
        }
    }
    return true;
}

bool PL2PictureButtonView::Event_PropertySet(const platform::DictionaryRef& values) {
    for (const auto& [key, value] : *values) {
        if (IsPict(key)) {
            image = value.ObjectAs<platform::Picture>();
            setNeedsDisplay();
        }
    }
    return true;
}

}  // namespace toolkit
