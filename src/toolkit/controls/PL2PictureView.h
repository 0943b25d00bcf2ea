#pragma once

#include <memory>
#include <string>

#include "toolkit/views/PL2View.h"

namespace platform {
class Picture;
}

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;
template <typename Owner>
class PL2PropertyFields;

// A view that shows one picture from its top-left corner. Without FitToSize the picture keeps its
// own size, and each paint draws only the part of it under the update area; with FitToSize it is
// scaled in proportion to fit the view and centred in it. The view takes no input of its own and
// raises no event of its own. Its one property key is "pict", the picture.
class PL2PictureView : public PL2View {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // The picture shown, or nil. Assigning it requests no redraw; "pict" through 'setp' does.
    std::shared_ptr<platform::Picture> Contents;
    bool FitToSize = false;

    // Sizes the frame to the picture, keeping its corner; nothing without a picture. The surface
    // is not told and nothing is redrawn.
    void AutoSize() override;

    // The view's keys, then "fittosize". The picture is not archived.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2PictureView"; }

protected:
    // Draws the picture, or nothing, and answers true.
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // True only when every key is "pict".
    bool Event_PropertyCheck(const platform::VariantArray& keys) override;
    // Stores Contents under each "pict" key; false at the first other key, what came before
    // staying in result.
    bool Event_PropertyGet(const platform::VariantArray& keys,
                           const platform::DictionaryRef& result) override;
    // "pict" replaces Contents and queues a redraw; a value that is neither nil nor a picture
    // raises the cast error of its kind, Contents kept. Other keys are passed over. Always true.
    bool Event_PropertySet(const platform::DictionaryRef& values) override;

private:
    // The picture scaled in proportion to the largest size that fits the view, centred.
    void DrawFitted(PL2Graphics& g) const;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2PictureView>& ArchiveFields();
    // The keys of its property messages, beyond the view's own: what Event_PropertyCheck,
    // Event_PropertyGet and Event_PropertySet walk.
    static const PL2PropertyFields<PL2PictureView>& PropertyFields();
};

}  // namespace toolkit
