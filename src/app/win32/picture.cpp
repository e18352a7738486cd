// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/picture.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <memory>

#include "win32/frame/back_buffer.h"

namespace app {
namespace {

// Reads a rectangle of the screen into memory, lays one such picture over another and encodes the
// result as a PNG. grab() fills a Picture with tightly packed four-byte pixels, and paste() and
// writePng() rely on that layout, so size and pixels must agree. When grab() gets no bitmap it
// returns no pixels, which writePng() turns into false. ComObject lets a unique_ptr release COM
// objects on every way out.
struct ComObject {
    void operator()(IUnknown* object) const {
        if (object) {
            object->Release();
        }
    }
};
template <typename T>
using ComPointer = std::unique_ptr<T, ComObject>;

}  // namespace

Picture grab(HWND window, RECT area) {
    Picture picture;
    picture.size = {area.right - area.left, area.bottom - area.top};
    const SIZE size = picture.size;
    win32::BackBuffer copy;
    if (!copy.resize(size)) {
        return picture;
    }
    HDC screen = GetDC(window);
    BitBlt(copy.dc(), 0, 0, size.cx, size.cy, screen, area.left, area.top, SRCCOPY);
    ReleaseDC(window, screen);
    // GDI may batch the copy; flushing makes sure the pixels have arrived before the bitmap's
    // memory is read directly.
    GdiFlush();
    const auto* bytes = reinterpret_cast<const BYTE*>(copy.bits());
    picture.pixels.assign(bytes, bytes + static_cast<std::size_t>(size.cx) * size.cy * 4);
    // The fourth byte of each pixel is alpha, which a screen copy does not set reliably, so bytes
    // 3, 7, 11 and so on are overwritten.
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) {
        picture.pixels[i] = 0xFF;  // opaque
    }
    return picture;
}

void paste(Picture& into, const Picture& part, POINT at) {
    for (LONG y = 0; y < part.size.cy; ++y) {
        const LONG row = at.y + y;
        // Rows outside the target are skipped: with at.y = -3, part rows 0 to 2 are dropped and
        // row 3 lands on row 0.
        if (row < 0 || row >= into.size.cy) {
            continue;
        }
        for (LONG x = 0; x < part.size.cx; ++x) {
            const LONG column = at.x + x;
            if (column < 0 || column >= into.size.cx) {
                continue;
            }
            const auto from = (static_cast<std::size_t>(y) * part.size.cx + x) * 4;
            // In a target 100 pixels wide, row 2 and column 5 start at byte (2 * 100 + 5) * 4 =
            // 820.
            const auto to = (static_cast<std::size_t>(row) * into.size.cx + column) * 4;
            std::copy_n(part.pixels.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        into.pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
}

bool writePng(const std::wstring& file, Picture& picture) {
    const SIZE size = picture.size;
    if (picture.pixels.empty()) {
        return false;
    }
    IWICImagingFactory* made = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&made)))) {
        return false;
    }
    ComPointer<IWICImagingFactory> factory(made);
    IWICStream* streamMade = nullptr;
    if (FAILED(factory->CreateStream(&streamMade))) {
        return false;
    }
    ComPointer<IWICStream> stream(streamMade);
    if (FAILED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE))) {
        return false;
    }
    IWICBitmapEncoder* encoderMade = nullptr;
    if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoderMade))) {
        return false;
    }
    ComPointer<IWICBitmapEncoder> encoder(encoderMade);
    if (FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache))) {
        return false;
    }
    IWICBitmapFrameEncode* frameMade = nullptr;
    if (FAILED(encoder->CreateNewFrame(&frameMade, nullptr))) {
        return false;
    }
    ComPointer<IWICBitmapFrameEncode> frame(frameMade);
    // SetPixelFormat may replace this with a format the encoder supports, hence a variable; the
    // source below still names the pixels' real format.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    if (FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(static_cast<UINT>(size.cx), static_cast<UINT>(size.cy))) ||
        FAILED(frame->SetPixelFormat(&format))) {
        return false;
    }
    // Written as it is when the encoder takes it; otherwise converted to
    // what the encoder took.
    IWICBitmap* sourceMade = nullptr;
    const UINT stride = static_cast<UINT>(size.cx) * 4;
    if (FAILED(factory->CreateBitmapFromMemory(
            static_cast<UINT>(size.cx), static_cast<UINT>(size.cy), GUID_WICPixelFormat32bppBGRA,
            stride, static_cast<UINT>(picture.pixels.size()), picture.pixels.data(),
            &sourceMade))) {
        return false;
    }
    ComPointer<IWICBitmap> source(sourceMade);
    // The frame is committed before the encoder, which finishes the file; the first failure skips
    // the rest.
    return SUCCEEDED(frame->WriteSource(source.get(), nullptr)) && SUCCEEDED(frame->Commit()) &&
           SUCCEEDED(encoder->Commit());
}

}  // namespace app
