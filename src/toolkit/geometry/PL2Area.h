#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Object.h"
#include "toolkit/geometry/PL2Coding.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

// A size in whole pixels. equal compares the shape, Operator_Compare the surface (width x
// height, wrapping), so 2 x 3 and 3 x 2 are not equal but compare as 0.
class PL2Area : public platform::Object, public PL2Coding {
public:
    PL2Area() = default;
    PL2Area(int64_t width, int64_t height) : mHeight(height), mWidth(width) {}

    static std::shared_ptr<platform::Object> createInstance();

    int64_t width() const { return mWidth; }
    void width(int64_t width) { mWidth = width; }
    int64_t height() const { return mHeight; }
    void height(int64_t height) { mHeight = height; }

    std::shared_ptr<PL2Area> copy() const;
    // "width,height", each under the pattern "#" (a zero side shows no digit).
    std::string description() const;
    // True unless both sides are above 0.
    bool empty() const;
    // Same width and height; false for nil.
    bool equal(const std::shared_ptr<PL2Area>& other) const;
    // -1, 0 or 1 by surface; -1 against nil.
    int64_t Operator_Compare(const std::shared_ptr<PL2Area>& other) const;

    // Keys "height", "width", integers.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2Area"; }

private:
    int64_t mHeight = 0;
    int64_t mWidth = 0;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2Area>& ArchiveFields();
};

}  // namespace toolkit
