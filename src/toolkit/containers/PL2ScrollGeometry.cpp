/*
 * Computes scrolling layout from the view size, the document rectangle and the room the shown bars
 * take, all fixed at construction. Each query returns a new PL2Rect, Bar or distance and changes
 * nothing. visibleRect and documentVisibleRect describe what is in view, and resized and fitted
 * give document rectangles for the caller to apply. distanceToShow gives a vertical scroll amount.
 * The bar queries decide whether each bar is needed, each consulting the other axis, and compute
 * their ranges with saturating arithmetic.
 */
#include "toolkit/containers/PL2ScrollGeometry.h"

#include <algorithm>

#include "toolkit/geometry/PL2Arithmetic.h"

namespace toolkit {

namespace {

using Arithmetic = PL2Arithmetic;

// The range of one axis's bar: the document's overhang, paged by the view; with the other bar
// showing too, the view is a bar shorter on this axis.
PL2ScrollGeometry::Bar BarFor(int64_t view, int64_t document, bool needed, bool otherNeeded) {
    // When no bar is needed, a Bar with shows false and zero maximum and pageStep is returned.
    PL2ScrollGeometry::Bar bar;
    bar.shows = needed;
    if (!needed) {
        return bar;
    }
    // For example, view 100 and document 250 give maximum 150 and pageStep 100; with the other bar
    // shown, pageStep 84 and maximum 166.
    bar.maximum = Arithmetic::SaturatedSubtract(document, view);
    bar.pageStep = view;
    if (otherNeeded) {
        bar.pageStep =
            Arithmetic::SaturatedSubtract(bar.pageStep, PL2ScrollGeometry::kBarThickness);
        bar.maximum = Arithmetic::SaturatedAdd(bar.maximum, PL2ScrollGeometry::kBarThickness);
    }
    return bar;
}

}  // namespace

PL2ScrollGeometry::PL2ScrollGeometry(int64_t width, int64_t height, const PL2Rect& document,
                                     int64_t acrossRoom, int64_t downRoom)
    : mWidth(width),
      mHeight(height),
      mDocument(document),
      mAcrossRoom(acrossRoom),
      mDownRoom(downRoom) {}

PL2Rect PL2ScrollGeometry::visibleRect() const {
    // The down bar's room comes off the width and the across bar's off the height; 200 × 100 with
    // down room 16 gives (0, 0, 184, 100).
    return PL2Rect(0, 0, Arithmetic::Subtract(mWidth, mDownRoom),
                   Arithmetic::Subtract(mHeight, mAcrossRoom));
}

PL2Rect PL2ScrollGeometry::documentVisibleRect() const {
    return toDocument(visibleRect());
}

PL2Rect PL2ScrollGeometry::toDocument(const PL2Rect& viewRect) const {
    PL2Rect moved = viewRect;
    // Offset by minus the document origin; with document left -30, view x 0 becomes document x 30.
    moved.offset(Arithmetic::Subtract(0, mDocument.left), Arithmetic::Subtract(0, mDocument.top));
    return moved;
}

PL2Rect PL2ScrollGeometry::resized(int64_t width, int64_t height) const {
    PL2Rect document(mDocument.left, mDocument.top, width, height);
    // For example, view height 100, new height 150 and top -80 give a bottom at 70, above 100, so
    // top becomes -50.
    if (mHeight >= document.height || document.top > 0) {
        document.top = 0;
    } else if (Arithmetic::Add(document.top, document.height) < mHeight) {
        document.top = Arithmetic::Subtract(mHeight, document.height);
    }
    return document;
}

PL2Rect PL2ScrollGeometry::fitted() const {
    PL2Rect document = mDocument;
    const int64_t availableHeight = Arithmetic::Subtract(mHeight, mAcrossRoom);
    // For example, height 100 with across room 16 leaves 84; top -100 and height 150 end at 50, so
    // top becomes 84 - 150 = -66.
    if (document.bottom() < availableHeight && document.top < 0) {
        document.top = Arithmetic::Subtract(availableHeight, document.height);
    }
    const int64_t availableWidth = Arithmetic::Subtract(mWidth, mDownRoom);
    if (document.right() < availableWidth && document.left < 0) {
        document.left = Arithmetic::Subtract(availableWidth, document.width);
    }
    // The origin is clamped so it is never positive, which would push the document past the view's
    // corner.
    document.left = std::min<int64_t>(document.left, 0);
    document.top = std::min<int64_t>(document.top, 0);
    return document;
}

int64_t PL2ScrollGeometry::distanceToShow(const std::shared_ptr<PL2Rect>& rect) const {
    const PL2Rect visible = documentVisibleRect();
    if (visible.containsRect(rect)) {
        return 0;
    }
    if (rect->top < visible.top) {
        // Negative means the document moves down; for example, rect top 10 against visible top 40
        // gives -30.
        return Arithmetic::Subtract(rect->top, visible.top);
    }
    if (rect->bottom() > visible.bottom()) {
        return Arithmetic::Subtract(rect->bottom(), visible.bottom());
    }
    return 0;
}

bool PL2ScrollGeometry::needsAcross() const {
    // For example, width 100 against a document width of 90 that is also too tall needs the bar,
    // since 100 - 16 = 84 < 90.
    return mWidth < mDocument.width ||
           (mHeight < mDocument.height &&
            Arithmetic::Subtract(mWidth, kBarThickness) < mDocument.width);
}

bool PL2ScrollGeometry::needsDown() const {
    return mHeight < mDocument.height ||
           (mWidth < mDocument.width &&
            Arithmetic::Subtract(mHeight, kBarThickness) < mDocument.height);
}

PL2ScrollGeometry::Bar PL2ScrollGeometry::acrossBar() const {
    return BarFor(mWidth, mDocument.width, needsAcross(), needsDown());
}

PL2ScrollGeometry::Bar PL2ScrollGeometry::downBar() const {
    return BarFor(mHeight, mDocument.height, needsDown(), needsAcross());
}

}  // namespace toolkit
