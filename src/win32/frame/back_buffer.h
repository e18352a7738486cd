// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cstdint>

#include "win32/handles.h"

namespace win32 {

// A picture off screen: a 32-bit top-down DIB section with a memory DC to
// draw into it. The board paints into one the size of its client area first
// and then copies it to the screen, so nothing flickers; a text drawn ahead
// and a copy of the screen are made in one too.
class BackBuffer {
  public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // A fresh buffer of that size (its content undefined); false when it
    // could not be made.
    bool resize(SIZE size);

    HDC dc() const { return dc_.get(); }
    SIZE size() const { return size_; }
    bool ready() const { return bits_ != nullptr; }

    // One pixel as 0x00BBGGRR, or CLR_INVALID outside the buffer.
    COLORREF pixel(int x, int y) const;
    // The rows top first, each `size().cx` pixels of 0x00RRGGBB.
    const std::uint32_t* bits() const { return bits_; }
    std::uint32_t* pixels() { return bits_; }

  private:
    void release();

    UniqueDc dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    SIZE size_{0, 0};
};

}  // namespace win32
