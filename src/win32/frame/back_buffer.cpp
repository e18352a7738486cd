// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/frame/back_buffer.h"

namespace win32 {

BackBuffer::~BackBuffer() {
    // Runs before the members are destroyed, so dc_ is still there to let go of the bitmap.
    release();
}

void BackBuffer::release() {
    // GDI does not delete a bitmap while it is selected in a DC, so the old one goes back first.
    // The DC itself is kept for the next resize.
    if (dc_ && old_) {
        SelectObject(dc_.get(), old_);
    }
    if (bitmap_) {
        DeleteObject(bitmap_);
    }
    bitmap_ = nullptr;
    old_ = nullptr;
    bits_ = nullptr;
    size_ = {0, 0};
}

bool BackBuffer::resize(SIZE size) {
    // The same size keeps the buffer and its pixels.
    if (ready() && size.cx == size_.cx && size.cy == size_.cy) {
        return true;
    }
    release();
    if (size.cx <= 0 || size.cy <= 0) {
        return false;
    }
    if (!dc_) {
        dc_.reset(CreateCompatibleDC(nullptr));
        if (!dc_) {
            return false;
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_) {
        return false;
    }
    old_ = SelectObject(dc_.get(), bitmap_);
    bits_ = static_cast<std::uint32_t*>(bits);
    size_ = size;
    return true;
}

COLORREF BackBuffer::pixel(int x, int y) const {
    if (!ready() || x < 0 || y < 0 || x >= size_.cx || y >= size_.cy) {
        return CLR_INVALID;
    }
    // GDI batches its drawing, so pending calls must reach the bitmap before its memory is read.
    GdiFlush();
    // Rows of 32-bit pixels have no padding: at width 100, pixel (5, 2) is element 205.
    const std::uint32_t rgb = bits_[static_cast<std::size_t>(y) * size_.cx + x];
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace win32
