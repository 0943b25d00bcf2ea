#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/geometry/PL2Rect.h"

namespace toolkit {

// The arithmetic of a scrolling view: a view of width × height showing a document rectangle
// whose origin (left, top) lies at the view's (0, 0) when unscrolled and is 0 or negative once
// scrolled, so that a document point (dx, dy) lies at (dx + left, dy + top) of the view. The
// bars' room is what a shown bar takes from the view: the horizontal bar's height, the vertical
// bar's width, 0 for a hidden bar. Sums and differences wrap where the view's always have, and
// saturate where the bars' ranges are concerned.
class PL2ScrollGeometry {
public:
    static constexpr int64_t kBarThickness = 16;

    // What one bar shows: its Maximum (its Minimum is 0) and PageStep, kept only while it shows.
    struct Bar {
        bool shows = false;
        int64_t maximum = 0;
        int64_t pageStep = 0;
    };

    PL2ScrollGeometry(int64_t width, int64_t height, const PL2Rect& document,
                      int64_t acrossRoom = 0, int64_t downRoom = 0);

    // The view less the shown bars, in its own coordinates: (0, 0, w, h).
    PL2Rect visibleRect() const;
    // The part of the document in view, in document coordinates.
    PL2Rect documentVisibleRect() const;
    // A rectangle of the view in document coordinates.
    PL2Rect toDocument(const PL2Rect& viewRect) const;

    // The document resized to width × height; its top held in range against the view's full
    // height (a horizontal bar does not count): 0 when the document fits or lay below the view's
    // top, else no higher than needed for its end to meet the view's bottom.
    PL2Rect resized(int64_t width, int64_t height) const;
    // The document pulled back so that its end is not before the visible part's end where it was
    // scrolled, and its origin is not past 0.
    PL2Rect fitted() const;
    // How far the document must move up (negative: down) for rect, in document coordinates, to
    // show: 0 when it shows already or only lies beside the visible columns. A nil rect raises
    // NilObjectException.
    int64_t distanceToShow(const std::shared_ptr<PL2Rect>& rect) const;

    // The bars the document needs, each also when the other one's room makes it necessary. With
    // both showing, each pages 16 less and reaches 16 further.
    Bar acrossBar() const;
    Bar downBar() const;

private:
    bool needsAcross() const;
    bool needsDown() const;

    int64_t mWidth;
    int64_t mHeight;
    PL2Rect mDocument;
    int64_t mAcrossRoom;
    int64_t mDownRoom;
};

}  // namespace toolkit
