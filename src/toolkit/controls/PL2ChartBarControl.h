#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Color.h"
#include "toolkit/views/PL2View.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;
template <typename Owner>
class PL2PropertyFields;

// One horizontal bar of equal cells: runs of coloured cells, drawn left to right in the order
// added, then emptyCount empty cells that show the background. Filled by AddColor and Reset, by
// the messages 'adcl' {"color", "count"} and 'rset' of category "pl2chartbarcontrol", and through
// the property key "emptyCount". The pixels that do not divide evenly go one each to the first
// cells of the bar. It announces nothing.
class PL2ChartBarControl : public PL2View {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // Empty cells after the runs; not checked.
    int64_t emptyCount = 0;

    // Appends a run of count cells of colour c (none drawn for a count of 0 or less, but the
    // count enters the total) and queues a redraw.
    void AddColor(platform::Color c, int64_t count);
    // No runs and no empty cells; queues a redraw.
    void Reset();

    // The view's keys, then "emptycount", "mcolor" and "mcount". Reading takes the arrays as they
    // come, even of different lengths, and queues no redraw.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2ChartBarControl"; }

    // Where a cell lies, in the view's own coordinates.
    struct Cell {
        int64_t x;
        int64_t width;
        platform::Color color;
    };
    // The cells that a paint draws for a view width: none when the total of cells is 0 or less;
    // runs go as far as both arrays reach; the cells stop once they have filled the width, or
    // reached shownWidth, the columns that the paint can show.
    std::vector<Cell> cellsForWidth(int64_t viewWidth,
                                    int64_t shownWidth = std::numeric_limits<int64_t>::max()) const;

protected:
    // 'adcl' with both parameters adds a run (result 1), without one of them adds nothing (3);
    // 'rset' resets (1). Anything else is left as it came, to go on to the surface.
    void Event_HandleMessage(const std::shared_ptr<PL2Object>& sender,
                             const std::shared_ptr<PL2Message>& message) override;
    // The background gradient, the black frame, then the cells with their separators. True.
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // False at the first text key other than "emptyCount"; keys that are not text pass.
    bool Event_PropertyCheck(const platform::VariantArray& keys) override;
    // Stores emptyCount under each "emptyCount"; false at the first other key, text or not.
    bool Event_PropertyGet(const platform::VariantArray& keys,
                           const platform::DictionaryRef& result) override;
    // Applies every "emptyCount", then queues a redraw; false when some other key came.
    bool Event_PropertySet(const platform::DictionaryRef& values) override;

private:
    // emptyCount and every count, as the layout divides by them.
    int64_t Total() const;

    std::vector<platform::Color> mColor;
    std::vector<int64_t> mCount;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2ChartBarControl>& ArchiveFields();
    // The keys of its property messages, beyond the view's own: what Event_PropertyCheck,
    // Event_PropertyGet and Event_PropertySet walk.
    static const PL2PropertyFields<PL2ChartBarControl>& PropertyFields();
};

}  // namespace toolkit
