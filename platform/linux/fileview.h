#pragma once

#include <cstddef>
#include <cstdint>

// Shows a file's bytes in memory through a view, a read-only shared mapping
// of a window of the file, in place of reading them: nothing is copied. One
// window at a time: a new one takes the old one's place, so a view holds at
// most kViewSize bytes, whatever the file's size.
//
// A file cut short under a view raises SIGBUS where its bytes were. The view's
// guard puts zeros in their place, so that whatever reads them goes on, and
// notes the fault, which the file then reports.

constexpr std::size_t kViewSize = std::size_t{512} << 10;

// Reserves the memory of one file's views and guards it: returns the guard,
// or -1 where no view can be made (the file is then read).
int ReserveView();

// Shows `length` (at most kViewSize) bytes of the file open as `fd` from
// `offset`, a multiple of the page size, with every page read in that can
// be. (The system reads ahead of a view's pages as it does of reads.) Returns
// where they stand, or null where the file can't be mapped: read it instead,
// and release the view. A page that could not be read in (the file cut short,
// a read that failed) faults when touched: see ViewFaulted.
const unsigned char* ShowInView(int guard, int fd, std::uint64_t offset, std::size_t length);

// Whether the view met a fault since it was reserved.
bool ViewFaulted(int guard);

void ReleaseView(int guard);

// The system's page size: views start at its multiples.
std::size_t PageSize();
