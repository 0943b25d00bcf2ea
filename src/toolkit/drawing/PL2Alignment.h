#pragma once

#include <cstdint>

namespace toolkit {

// Where the aligned PL2Graphics::DrawString places a string in its rectangle. Any value other
// than Right and Center places it at the left edge.
namespace PL2Alignment {
inline constexpr int64_t Left = 0;
inline constexpr int64_t Right = 1;
inline constexpr int64_t Center = 2;
}  // namespace PL2Alignment

}  // namespace toolkit
