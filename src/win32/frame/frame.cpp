// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/frame/frame.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "board/layout.h"
#include "scene/changed_areas.h"
#include "scene/window_fit.h"
#include "win32/frame/dpi.h"
#include "win32/frame/pixels.h"
#include "win32/resource_ids.h"
#include "win32/wake_timer.h"
#include "win32/wide.h"

namespace win32 {
namespace {

constexpr wchar_t kClassName[] = L"KelvoraBoard";
// A fixed frame: a title bar with the system menu and minimising, no
// resizing and no maximising, since the board does not follow a size.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;

SIZE sizeOf(const RECT& rect) {
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Where a window of `size` goes when Windows suggested `suggested` for it at
// a new scale but the sizes differ (a system that did not ask for ours, or a
// fit that came out otherwise on the new monitor): centred on the suggestion
// and moved into the work area of the suggestion's monitor where it fits
// there, so that it lies on that monitor and no other scale change follows.
POINT placedNear(const RECT& suggested, SIZE size) {
    POINT at{suggested.left + (suggested.right - suggested.left - size.cx) / 2,
             suggested.top + (suggested.bottom - suggested.top - size.cy) / 2};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST), &info)) {
        const RECT& work = info.rcWork;
        if (size.cx <= work.right - work.left) {
            at.x = std::clamp(at.x, work.left, work.right - size.cx);
        }
        if (size.cy <= work.bottom - work.top) {
            at.y = std::clamp(at.y, work.top, work.bottom - size.cy);
        }
    }
    return at;
}

ATOM registerClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    // No background brush: the back buffer covers every pixel.
    return RegisterClassExW(&windowClass);
}

HICON loadIcon(HINSTANCE instance, int metric) {
    const int size = GetSystemMetrics(metric);
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(KELVORA_ICON), IMAGE_ICON, size, size, 0));
}

}  // namespace

Timing Timing::real() {
    return {
        performanceCounterNanoseconds,
        [](HWND window, UINT message) {
            return std::unique_ptr<frontend::Alarm>(std::make_unique<WakeTimer>(window, message));
        },
        kMaxLeadNs};
}

Frame::Frame(HINSTANCE instance, board::FormHost& host, const Fonts& fonts,
             const board::TextMetrics& metrics, Timing timing)
    : instance_(instance),
      host_(host),
      fonts_(fonts),
      timing_(std::move(timing)),
      painter_(fonts_, metrics) {
    registerClass(instance_, procedure);
    const std::wstring caption =
        wide(host_.form() ? host_.form()->caption() : board::layout::caption());
    window_ = CreateWindowExW(kExStyle, kClassName, caption.c_str(), kStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, 100, 100, nullptr, nullptr, instance_, this);
    if (!window_) {
        return;
    }
    bigIcon_ = loadIcon(instance_, SM_CXICON);
    smallIcon_ = loadIcon(instance_, SM_CXSMICON);
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    // The focus mark shows from the start, not only once a key was pressed.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);

    controls_ = std::make_unique<BoardControls>(window_, instance_, host_, fonts_,
                                                [this](const auto& event) { input(event); });
    alarm_ = timing_.makeAlarm(window_, kWakeMessage);
    driver_.emplace(
        host_.clock(), [this](board::Clock::Ms ms) { host_.advanceTo(ms); }, *alarm_,
        timing_.source, kRunEarlyNs, timing_.maxLeadNs);

    host_.onClosedForGood = [this] { end(); };
    applyDpi(dpiOfWindow(window_), monitor());
    binding_.emplace(host_,
                     frontend::FormHooks{[this](const board::RectF& twips) { repaintTwips(twips); },
                                         [this] { controls_->sync(); },
                                         [this](board::Form& form) {
                                             SetWindowTextW(window_, wide(form.caption()).c_str());
                                             controls_->bind(form);
                                             InvalidateRect(window_, nullptr, FALSE);
                                         },
                                         [this](board::Form&) { centre(); }});
}

Frame::~Frame() {
    host_.onClosedForGood = nullptr;
    binding_.reset();
    if (window_) {
        // From here on the window's messages no longer reach this object.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    }
    driver_.reset();
    alarm_.reset();  // its thread posts no more
    controls_.reset();
    if (window_) {
        DestroyWindow(window_);
    }
    for (HICON icon : {bigIcon_, smallIcon_}) {
        if (icon) {
            DestroyIcon(icon);
        }
    }
}

void Frame::open() {
    centre();  // before it shows, so it never shows elsewhere first
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    UpdateWindow(window_);
    controls_->restoreFocus();
    driver_->start();
}

void Frame::drawAheadOfTime(const std::vector<board::LaterCaption>& later) {
    const board::Form* form = host_.form();
    if (!form) {
        return;
    }
    const bool asked = !ahead_.empty();  // a turn is already asked for
    ahead_.add(*form, later);
    if (!asked) {
        PostMessageW(window_, kDrawAheadMessage, 0, 0);
    }
}

void Frame::drawNextAhead() {
    if (const std::optional<frontend::TextAhead> next = ahead_.next(host_.metrics())) {
        painter_.drawAhead(next->text, next->style.font, scale());
    }
    if (!ahead_.empty()) {
        PostMessageW(window_, kDrawAheadMessage, 0, 0);
    }
}

int Frame::run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void Frame::input(const std::function<void()>& event) {
    driver_->input(event);
}

// How small the board must be shown for the window, frame included, to fit
// the monitor's area for windows: 1 where it fits at its own size.
double Frame::fitOn(HMONITOR monitor, UINT dpi) const {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info)) {
        return 1.0;
    }
    const SIZE frame = frameSizeFor({0, 0}, kStyle, kExStyle, dpi);
    const scene::WindowRoom room{{static_cast<int>(info.rcWork.right - info.rcWork.left),
                                  static_cast<int>(info.rcWork.bottom - info.rcWork.top)},
                                 {static_cast<int>(frame.cx), static_cast<int>(frame.cy)}};
    return scene::windowFit(room, static_cast<double>(dpi) / kDefaultDpi);
}

scene::DeviceGeometry Frame::geometryFor(UINT dpi, HMONITOR monitor) const {
    return scene::DeviceGeometry(static_cast<double>(dpi) / kDefaultDpi, fitOn(monitor, dpi));
}

SIZE Frame::outerSizeAt(UINT dpi, HMONITOR monitor) const {
    const UINT known = dpi > 0 ? dpi : kDefaultDpi;
    return win32::frameSizeFor(clientPixels(geometryFor(known, monitor).scale()), kStyle, kExStyle,
                               known);
}

void Frame::applyDpi(UINT dpi, HMONITOR monitor) {
    dpi_ = dpi > 0 ? dpi : kDefaultDpi;
    const scene::DeviceGeometry geometry = geometryFor(dpi_, monitor);
    if (geometry.scale() == geometry_.scale() && buffer_.ready()) {
        return;
    }
    geometry_ = geometry;
    buffer_.resize(clientPixels(scale()));
    controls_->place(scale());
    InvalidateRect(window_, nullptr, FALSE);
}

HMONITOR Frame::monitor() const {
    return MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST);
}

SIZE Frame::frameSize() const {
    return frameSizeFor(clientPixels(scale()), kStyle, kExStyle, dpi_);
}

// Each show decides the board's fit anew, then places the window, frame
// included, in the middle of its monitor's area for windows.
void Frame::centre() {
    applyDpi(dpi_, monitor());
    const SIZE frame = frameSize();
    const POINT at = centredOn(window_, frame);
    SetWindowPos(window_, nullptr, at.x, at.y, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (fitClient()) {
        const RECT outer = windowRect();
        const POINT again =
            centredOn(window_, {outer.right - outer.left, outer.bottom - outer.top});
        SetWindowPos(window_, nullptr, again.x, again.y, 0, 0,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    }
}

RECT Frame::windowRect() const {
    RECT outer{};
    GetWindowRect(window_, &outer);
    return outer;
}

// Where the frame the system draws differs from the one computed for the
// scale (a frame of another scale, a window manager's own), the window is
// resized until its client area has the board's size. True when it was.
bool Frame::fitClient() {
    const SIZE wanted = clientPixels(scale());
    RECT client{};
    GetClientRect(window_, &client);
    const LONG dx = wanted.cx - client.right;
    const LONG dy = wanted.cy - client.bottom;
    if (dx == 0 && dy == 0) {
        return false;
    }
    const RECT outer = windowRect();
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + dx,
                 outer.bottom - outer.top + dy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    return true;
}

void Frame::repaintTwips(const board::RectF& twips) {
    if (const auto area = scene::changedPixels(twips, geometry_)) {
        const RECT dirty{area->left, area->top, area->right(), area->bottom()};
        InvalidateRect(window_, &dirty, FALSE);  // Windows gathers these into one paint
    }
}

// The changed areas are painted into the back buffer, clipped to them, and
// only they are copied to the screen.
void Frame::paint() {
    HRGN changed = CreateRectRgn(0, 0, 0, 0);
    const bool whole = GetUpdateRgn(window_, changed, FALSE) == ERROR;
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(window_, &ps);
    if (buffer_.ready()) {
        SelectClipRgn(buffer_.dc(), whole ? nullptr : changed);
        painter_.paint(buffer_.dc(), host_.form(), ps.rcPaint, geometry_);
        SelectClipRgn(buffer_.dc(), nullptr);
        BitBlt(screen, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, buffer_.dc(), ps.rcPaint.left, ps.rcPaint.top,
               SRCCOPY);
    }
    EndPaint(window_, &ps);
    DeleteObject(changed);
}

void Frame::end() {
    if (ended_) {
        return;
    }
    ended_ = true;
    ShowWindow(window_, SW_HIDE);
    if (onEnded) {
        onEnded();
    }
}

LRESULT CALLBACK Frame::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Frame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->controls_) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT Frame::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kWakeMessage:
            driver_->wake();
            return 0;
        case kDrawAheadMessage:
            drawNextAhead();
            return 0;
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the back buffer covers every pixel
        case WM_LBUTTONDOWN: {
            const board::PointF twips =
                geometry_.toTwips(board::PointF{static_cast<double>(GET_X_LPARAM(lParam)),
                                                static_cast<double>(GET_Y_LPARAM(lParam))});
            input([&] { host_.clickAt(twips); });
            return 0;
        }
        case WM_COMMAND:
            if (controls_->command(wParam, lParam)) {
                return 0;
            }
            break;
        case WM_DRAWITEM:
            if (controls_->drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) {
                return TRUE;
            }
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) == controls_->time()) {
                return reinterpret_cast<LRESULT>(
                    controls_->colourTime(reinterpret_cast<HDC>(wParam)));
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                controls_->restoreFocus();
                return 0;
            }
            break;
        case WM_SETFOCUS:
            controls_->restoreFocus();
            return 0;
        case WM_GETDPISCALEDSIZE:
            // Before a move to a monitor of another scale (the one the window
            // now lies on mostly): the window's own size there, so that the
            // place Windows then suggests is for that size.
            *reinterpret_cast<SIZE*>(lParam) = outerSizeAt(static_cast<UINT>(wParam), monitor());
            return TRUE;
        case WM_DPICHANGED: {
            // Where Windows suggests, at the size the new scale and the new
            // monitor's room give: the suggestion itself when it has that
            // size, as it has once Windows asked for ours.
            const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
            applyDpi(HIWORD(wParam), MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST));
            const SIZE frame = frameSize();
            const SIZE offered = sizeOf(suggested);
            const POINT at = frame.cx == offered.cx && frame.cy == offered.cy
                                 ? POINT{suggested.left, suggested.top}
                                 : placedNear(suggested, frame);
            SetWindowPos(window_, nullptr, at.x, at.y, frame.cx, frame.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            fitClient();
            return 0;
        }
        case WM_DISPLAYCHANGE:
        case WM_SETTINGCHANGE:
            // A new screen size or a task bar moved: the fit is decided again.
            if (message == WM_DISPLAYCHANGE || wParam == SPI_SETWORKAREA) {
                const double before = scale();
                applyDpi(dpi_, monitor());
                if (scale() != before) {
                    const SIZE frame = frameSize();
                    SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy,
                                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
                    fitClient();
                }
            }
            break;
        case WM_CLOSE:
            // Not handled by the game: the window closes and, not being shown
            // again, the program ends.
            host_.close();
            end();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace win32
