#pragma once

#include <cstddef>

// Makes every allocation larger than `size` throw std::bad_alloc, in a test
// binary that links failingnew.cpp; kNoAllocationLimit disarms it.
inline constexpr std::size_t kNoAllocationLimit = static_cast<std::size_t>(-1);
void FailAllocationsOver(std::size_t size);
