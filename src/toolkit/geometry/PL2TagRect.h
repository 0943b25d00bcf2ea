#pragma once

#include <memory>
#include <string>

#include "platform/values/Variant.h"
#include "toolkit/geometry/PL2Rect.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

// A rectangle that carries a tag, as a rule a short text naming what it stands for (a button's
// hot spots: "track", "thumb", "picture"). The geometry's operations ignore the tag, and those
// that make rectangles make plain ones.
class PL2TagRect : public PL2Rect {
public:
    using PL2Rect::PL2Rect;

    // Not filed by the registry's default list.
    static std::shared_ptr<platform::Object> createInstance();

    platform::Variant tag;

    // The rectangle's keys, then "tag" as an object owned by the rectangle.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2TagRect"; }

private:
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2TagRect>& ArchiveFields();
};

}  // namespace toolkit
