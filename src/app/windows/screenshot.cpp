// SPDX-License-Identifier: GPL-3.0-or-later
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/windows/win32_game.h"

// A picture of the real game window for the README: the game composed as
// kelvora.exe composes it, shown and painted, then its client area, the
// buttons and the time box included, read back from the screen and written
// as a PNG file through the Windows Imaging Component.
//   kelvora_screenshot.exe <picture.png>
namespace {

// Composes the game, opens its window and lets it paint for about half a second, then copies the
// client area into a plain pixel buffer and encodes that buffer as a PNG. The buffer and its size
// pass from the grabbing step to the writing step; an empty buffer means there is nothing to
// write. COM is started before the game is made and ended after the game and the encoder's objects
// are gone. The exit code is 0 only when the picture was written.
struct ComObject {
    void operator()(IUnknown* object) const {
        if (object) {
            object->Release();
        }
    }
};
// Takes over the reference a creating call hands out, so an early return releases what was made so
// far, the last made first.
template <typename T>
using ComPointer = std::unique_ptr<T, ComObject>;

// The client area's pixels as the screen shows them, rows top first, BGRA.
std::vector<BYTE> grab(HWND window, SIZE& size) {
    RECT client;
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    size = {client.right, client.bottom};
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    // A negative height asks for a top-down bitmap, so the first bytes are the top left pixel; a
    // positive one would give the bottom row first.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<BYTE> pixels;
    if (bitmap) {
        const HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
        // GDI may batch drawing calls, so the copy is flushed before the bits are read directly.
        GdiFlush();
        const auto* bytes = static_cast<const BYTE*>(bits);
        // Copied out because the bits go away with the bitmap. Four-byte pixels need no row
        // padding: 640 by 480 gives 1,228,800 bytes.
        pixels.assign(bytes, bytes + static_cast<std::size_t>(size.cx) * size.cy * 4);
        // The fourth byte of a pixel is its alpha, which the BGRA format given to the encoder
        // would read as transparent at 0.
        for (std::size_t i = 3; i < pixels.size(); i += 4) {
            pixels[i] = 0xFF;  // opaque
        }
        // The bitmap has to be out of the device context before it can be deleted.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

bool writePng(const std::wstring& file, std::vector<BYTE>& pixels, SIZE size) {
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
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    if (FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(static_cast<UINT>(size.cx), static_cast<UINT>(size.cy))) ||
        FAILED(frame->SetPixelFormat(&format))) {
        return false;
    }
    // Written as it is when the encoder takes it; otherwise converted to
    // what the encoder took.
    ComPointer<IWICBitmap> source;
    IWICBitmap* sourceMade = nullptr;
    const UINT stride = static_cast<UINT>(size.cx) * 4;
    if (FAILED(factory->CreateBitmapFromMemory(
            static_cast<UINT>(size.cx), static_cast<UINT>(size.cy), GUID_WICPixelFormat32bppBGRA,
            stride, static_cast<UINT>(pixels.size()), pixels.data(), &sourceMade))) {
        return false;
    }
    source.reset(sourceMade);
    // The frame is committed before the encoder that holds it, and the first failure skips the
    // steps after it.
    if (FAILED(frame->WriteSource(source.get(), nullptr)) || FAILED(frame->Commit()) ||
        FAILED(encoder->Commit())) {
        return false;
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: kelvora_screenshot <picture.png>\n", stderr);
        return 2;
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int result = 1;
    {
        // This inner scope destroys the game before COM is ended below.
        app::Win32Game game(instance);
        win32::BoardWindow& board = game.board();
        if (board.handle()) {
            board.open();
            // Let everything that the showing queued be handled, the
            // controls' own painting included.
            MSG message;
            // PeekMessageW returns at once on an empty queue, so each round ends; 20 rounds of 25
            // ms give late messages about 500 ms to arrive.
            for (int round = 0; round < 20; ++round) {
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                }
                RedrawWindow(board.handle(), nullptr, nullptr,
                             RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                Sleep(25);
            }
            SIZE size{};
            std::vector<BYTE> pixels = grab(board.handle(), size);
            if (!pixels.empty() && writePng(argv[1], pixels, size)) {
                result = 0;
            } else {
                std::fputs("kelvora_screenshot: the picture could not be written\n", stderr);
            }
        }
        game.window().close();
    }
    CoUninitialize();
    return result;
}
