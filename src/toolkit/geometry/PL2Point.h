#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Object.h"
#include "toolkit/geometry/PL2Coding.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2Rect;

// A point in whole pixels, x to the right and y downwards. Shared by reference: offset changes
// the object every holder sees; copy and offsetCopy make new ones. Arithmetic wraps.
class PL2Point : public platform::Object, public PL2Coding {
public:
    PL2Point() = default;
    PL2Point(int64_t atX, int64_t atY) : x(atX), y(atY) {}

    static std::shared_ptr<platform::Object> createInstance();

    int64_t x = 0;
    int64_t y = 0;

    std::shared_ptr<PL2Point> copy() const;
    // "x,y", each under the pattern "#;-#;0": "12,-3", "0,0".
    std::string description() const;
    // Same coordinates; false for nil.
    bool equal(const std::shared_ptr<PL2Point>& other) const;
    // Moves by (dx, dy), then, with a limit, clamps into it with both edges inclusive: left <= x
    // <= left + width (minimum first, so a negative width puts x on the left edge).
    void offset(int64_t dx, int64_t dy, const std::shared_ptr<PL2Rect>& limit);
    // As offset(dx, dy, limit) with delta's coordinates; a nil delta raises NilObjectException.
    void offset(const std::shared_ptr<PL2Point>& delta, const std::shared_ptr<PL2Rect>& limit);
    // A new point moved by (dx, dy); this one stays.
    std::shared_ptr<PL2Point> offsetCopy(int64_t dx, int64_t dy) const;

    // Keys "x", "y", integers.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2Point"; }

private:
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2Point>& ArchiveFields();
};

}  // namespace toolkit
