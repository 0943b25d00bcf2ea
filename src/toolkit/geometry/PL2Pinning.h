#pragma once

#include <memory>
#include <string>

#include "platform/values/Object.h"
#include "toolkit/geometry/PL2Coding.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

// How a view follows its host's resize: which edges keep their distance to the host's, whether
// the width or height changes with the host's, and whether the view stays centred. All clear in
// a new pinning. Shared by reference: the presets change the object every holder sees.
class PL2Pinning : public platform::Object, public PL2Coding {
public:
    static std::shared_ptr<platform::Object> createInstance();
    // A new pinning with both centring flags set, at every read.
    static std::shared_ptr<PL2Pinning> centered();

    bool Bottom = false;
    bool Center_Horizontal = false;
    bool Center_Vertical = false;
    bool Height = false;
    bool Left = false;
    bool Right = false;
    bool Top = false;
    bool Width = false;

    std::shared_ptr<PL2Pinning> copy() const;
    // At least one flag set.
    bool isLocked() const;
    // Sets the four edge locks and leaves the other four as they are.
    void lockAllSides();
    // The other presets write all eight flags.
    void lockBottomLeft();
    void lockBottomRight();
    void lockBottomWidth();
    void lockLeftHeight();
    void lockRightHeight();
    void lockTopLeft();
    void lockTopRight();
    void lockTopWidth();
    // Takes other's eight flags; a nil other raises NilObjectException.
    void setPinningWithPinning(const std::shared_ptr<PL2Pinning>& other);

    // Keys "bottom", "center_horizontal", "center_vertical", "height", "left", "right", "top",
    // "width", Booleans.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2Pinning"; }

private:
    void lock(bool bottom, bool height, bool left, bool right, bool top, bool width);
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2Pinning>& ArchiveFields();
};

}  // namespace toolkit
