#pragma once

#include <cstdint>

namespace toolkit {

// The coordinate space in which a view's rectangle or a surface's origin is asked for
// (PL2View::bounds, PL2Surface::PL2Surface_Bounds). 1 means nothing: a view answers nil.
namespace PL2CoordinateKind {
// A view's frame in its surface's coordinates; a surface's content origin and visible size.
inline constexpr int64_t Frame = 0;
// In the coordinates of the root surface at the top of the chain.
inline constexpr int64_t Root = 2;
// In the coordinates of the window (or other desktop host) that holds the root.
inline constexpr int64_t Host = 3;
// A view's own space: 0, 0, width, height. Surfaces do not take it.
inline constexpr int64_t Local = 4;
}  // namespace PL2CoordinateKind

}  // namespace toolkit
