// SPDX-License-Identifier: GPL-3.0-or-later
#include "thread_timeline.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "win32/wake_timer.h"

namespace bench {
namespace {

// Records a thread's activity as time-stamped spans and later answers questions about them. The
// message loop, the subclassed child controls, the wrapped alarm and the tick calls all go through
// one open/close pair, which appends to a shared span list and keeps a stack of the indices still
// open. Spans are appended as they start, so the list stays ordered by start time, and the queries
// at the end rely on that for their binary searches. Nothing is locked, so recording and querying
// belong on one thread.
std::int64_t now() {
    return win32::performanceCounterNanoseconds();
}

// Each code unit from 0x80 up becomes one '?', so the result has as many characters as the input
// has units.
std::string narrow(const std::wstring& text) {
    std::string out;
    for (const wchar_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

// Messages that share a label are added together in during(), which sums by name. A null result
// makes nameOf() fall back to the hexadecimal id.
const char* messageName(UINT message) {
    switch (message) {
        case WM_PAINT:
            return "painting (WM_PAINT)";
        case WM_NCPAINT:
            return "painting the frame (WM_NCPAINT)";
        case WM_ERASEBKGND:
            return "erasing (WM_ERASEBKGND)";
        case WM_DRAWITEM:
            return "drawing a control (WM_DRAWITEM)";
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            return "a control's colours (WM_CTLCOLOR*)";
        case WM_TIMER:
            return "a Windows timer (WM_TIMER)";
        case WM_LBUTTONDOWN:
            return "a click (WM_LBUTTONDOWN)";
        case WM_LBUTTONUP:
            return "a click's release (WM_LBUTTONUP)";
        case WM_MOUSEMOVE:
            return "the mouse (WM_MOUSEMOVE)";
        case WM_SETCURSOR:
            return "the cursor (WM_SETCURSOR)";
        case WM_NCHITTEST:
            return "a hit test (WM_NCHITTEST)";
        case WM_COMMAND:
            return "a command (WM_COMMAND)";
        case WM_SETTEXT:
            return "a text set (WM_SETTEXT)";
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return "a text read (WM_GETTEXT*)";
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED:
        case WM_MOVE:
        case WM_SIZE:
            return "a move or size (WM_WINDOWPOS*, WM_MOVE, WM_SIZE)";
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCACTIVATE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return "activation or focus";
        case WM_ENABLE:
        case WM_SHOWWINDOW:
            return "enabling or showing";
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            return "a key";
        default:
            return nullptr;
    }
}

}  // namespace

ThreadTimeline::ThreadTimeline(std::size_t expectedSpans) {
    // Reserving up front keeps reallocation, and the copying it brings, out of the measured time
    // until the expected count is passed. It is no limit: the vector still grows beyond it.
    spans_.reserve(expectedSpans);
    openSpans_.reserve(64);
}

ThreadTimeline::~ThreadTimeline() {
    for (const auto& [window, procedure] : original_) {
        // A control may have been destroyed before the timeline. For those that remain, the old
        // procedure goes back before the user data is cleared, because procedure() needs that
        // pointer for as long as it is installed.
        if (IsWindow(window)) {
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        }
    }
}

// Returns an index, not a pointer or reference, because spans opened later may reallocate the
// vector. The depth is the number of spans already open, so an outermost span has depth 0.
std::size_t ThreadTimeline::open(Kind kind) {
    Span span;
    span.startNs = now();
    span.kind = kind;
    span.depth = static_cast<int>(openSpans_.size());
    spans_.push_back(span);
    openSpans_.push_back(spans_.size() - 1);
    return spans_.size() - 1;
}

void ThreadTimeline::close(std::size_t span) {
    // A span that is no longer open is ignored. Without this test the loop below would find no
    // match and close every open span.
    if (std::find(openSpans_.begin(), openSpans_.end(), span) == openSpans_.end()) {
        return;
    }
    // One reading serves all the spans closed here, so a nested span ends exactly when its parent
    // does and no sliver of time falls between them.
    const std::int64_t at = now();
    // A tick's handler opened inside this span ends with it.
    while (!openSpans_.empty()) {
        const std::size_t last = openSpans_.back();
        openSpans_.pop_back();
        spans_[last].endNs = at;
        if (last == span) {
            break;
        }
    }
}

// Returns an index into classes_, adding the name if it is new. Windows of the same class share an
// index, and the map saves the system call and the search on later messages.
int ThreadTimeline::classOf(HWND window) {
    if (const auto known = classOfWindow_.find(window); known != classOfWindow_.end()) {
        return known->second;
    }
    // The zeroed buffer leaves an empty name for a null window, as with messages posted to the
    // thread itself; nameOf() turns that into "the thread".
    wchar_t name[64] = {};
    if (window) {
        GetClassNameW(window, name, 64);
    }
    auto at = std::find(classes_.begin(), classes_.end(), name);
    if (at == classes_.end()) {
        at = classes_.emplace(classes_.end(), name);
    }
    const int index = static_cast<int>(at - classes_.begin());
    classOfWindow_[window] = index;
    return index;
}

int ThreadTimeline::runMessageLoop(UINT wakeMessage) {
    wakeMessage_ = wakeMessage;
    MSG message;
    for (;;) {
        const std::size_t waiting = open(Kind::Waiting);
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        close(waiting);
        // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
        if (got <= 0) {
            break;
        }
        const std::size_t handling = open(Kind::Message);
        // The span is reached by index before dispatching, since handlers run by DispatchMessageW
        // can open further spans and move the vector's storage.
        spans_[handling].message = message.message;
        spans_[handling].windowClass = classOf(message.hwnd);
        TranslateMessage(&message);
        DispatchMessageW(&message);
        close(handling);
    }
    // Closing the outermost span also closes everything nested in it, so nothing stays open once
    // the loop has ended.
    while (!openSpans_.empty()) {
        close(openSpans_.front());
    }
    return static_cast<int>(message.wParam);
}

// Can be called again after more controls are created: those already in original_ are skipped.
// EnumChildWindows also reaches the children of children.
void ThreadTimeline::watch(HWND window) {
    // The window's child controls, subclassed, the timeline in their user
    // data (which neither the game nor the controls use): a window property
    // would be a round trip through Wine's server at every message. The
    // window itself keeps its own user data; its messages are seen in the
    // loop, and those it is sent from its controls within theirs.
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (const HWND child : children) {
        // A control with user data of its own is left alone, since procedure() would take that
        // value for a timeline pointer.
        if (original_.count(child) != 0 || GetWindowLongPtrW(child, GWLP_USERDATA) != 0) {
            continue;
        }
        classOf(child);
        // The pointer is stored before the procedure is swapped, so procedure() finds it from its
        // first message on.
        SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        original_[child] = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ThreadTimeline::procedure)));
    }
}

LRESULT CALLBACK ThreadTimeline::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<ThreadTimeline*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // With no timeline the iterator is a mere placeholder; the test of self below short-circuits
    // before it is compared.
    const auto original = self ? self->original_.find(window) : decltype(self->original_.end()){};
    if (!self || original == self->original_.end()) {
        return DefWindowProcW(window, message, w, l);
    }
    const WNDPROC procedure = original->second;
    // A message sent while another is being handled opens a span one level deeper, so its time is
    // told apart from that of the message around it.
    const std::size_t handling = self->open(Kind::Message);
    self->spans_[handling].message = message;
    self->spans_[handling].windowClass = self->classOf(window);
    const LRESULT result = CallWindowProcW(procedure, window, message, w, l);
    self->close(handling);
    return result;
}

namespace {

// Forwards to the alarm it owns and times only wakeIn and cancel; waiting and woken pass straight
// through unrecorded. The two callbacks give it access to the timeline's private open and close.
class WatchedAlarm : public frontend::Alarm {
  public:
    using Opener = std::function<std::size_t(int detail, std::int64_t aheadNs)>;
    using Closer = std::function<void(std::size_t)>;
    WatchedAlarm(std::unique_ptr<frontend::Alarm> alarm, Opener open, Closer close)
        : alarm_(std::move(alarm)), open_(std::move(open)), close_(std::move(close)) {}
    void wakeIn(std::int64_t aheadNs) override {
        const std::size_t span = open_(1, aheadNs);
        alarm_->wakeIn(aheadNs);
        close_(span);
    }
    void cancel() override {
        const std::size_t span = open_(0, 0);
        alarm_->cancel();
        close_(span);
    }
    bool waiting() const override { return alarm_->waiting(); }
    void woken() override { alarm_->woken(); }

  private:
    std::unique_ptr<frontend::Alarm> alarm_;
    Opener open_;
    Closer close_;
};

}  // namespace

std::unique_ptr<frontend::Alarm> ThreadTimeline::watchAlarm(
    std::unique_ptr<frontend::Alarm> alarm) {
    // The callbacks capture this, so the timeline must outlive the returned alarm.
    return std::make_unique<WatchedAlarm>(
        std::move(alarm),
        [this](int detail, std::int64_t aheadNs) {
            const std::size_t span = open(Kind::Alarm);
            spans_[span].detail = detail;
            spans_[span].aheadNs = aheadNs;
            return span;
        },
        [this](std::size_t span) { close(span); });
}

void ThreadTimeline::tick(int place) {
    // The previous tick of the same wake-up has ended.
    if (!openSpans_.empty() && spans_[openSpans_.back()].kind == Kind::Tick) {
        close(openSpans_.back());
    }
    const std::size_t span = open(Kind::Tick);
    spans_[span].detail = place;
}

// The text doubles as the key under which during() adds up time, so spans with equal names merge
// into one entry.
std::string ThreadTimeline::nameOf(const Span& span) const {
    char text[160];
    switch (span.kind) {
        case Kind::Waiting:
            return "waiting in the message loop";
        case Kind::Tick:
            std::snprintf(text, sizeof text, "timer %d's handler", span.detail);
            return text;
        case Kind::Alarm:
            return span.detail ? "setting the alarm (SetWaitableTimer)"
                               : "cancelling the alarm (CancelWaitableTimer)";
        case Kind::Message:
            break;
    }
    std::string name;
    // The wake-up id and the one after it are known only at run time, so they are tested before
    // the fixed table. An id found in neither is printed in hexadecimal: 1025 gives "message
    // 0x0401".
    if (span.message == wakeMessage_) {
        name = "the wake-up message (the driver, outside the ticks)";
    } else if (span.message == wakeMessage_ + 1) {
        name = "drawing a text ahead of time";
    } else if (const char* known = messageName(span.message)) {
        name = known;
    } else {
        std::snprintf(text, sizeof text, "message 0x%04X", span.message);
        name = text;
    }
    const std::string window = span.windowClass < static_cast<int>(classes_.size())
                                   ? narrow(classes_[span.windowClass])
                                   : "";
    // Messages to this class carry no suffix; others name their receiver, as in "painting
    // (WM_PAINT) to Edit".
    if (window != "KelvoraBoard") {
        name += " to " + (window.empty() ? std::string("the thread") : window);
    }
    return name;
}

// Cuts the interval at every span boundary inside it and credits each piece to the deepest span
// covering it. For 0 to 100 with a message from 10 to 60 and a tick in it from 20 to 50, the tick
// gets 30, the message 20 and "outside the message loop" 50. The times add up to the interval's
// length.
std::vector<std::pair<std::string, std::int64_t>> ThreadTimeline::during(std::int64_t fromNs,
                                                                         std::int64_t toNs) const {
    // The spans that overlap the interval: those started before its end,
    // back to the first top-level one that ended before its start (every
    // span before that one ended before it).
    const auto end =
        std::lower_bound(spans_.begin(), spans_.end(), toNs,
                         [](const Span& s, std::int64_t ns) { return s.startNs < ns; });
    std::vector<const Span*> overlapping;
    for (auto at = end; at != spans_.begin();) {
        --at;
        if (at->endNs >= 0 && at->endNs <= fromNs) {
            if (at->depth == 0) {
                break;
            }
            // A nested span that ended early says nothing about its parent, which may still reach
            // into the interval, so the walk goes on.
            continue;
        }
        overlapping.push_back(&*at);
    }
    std::vector<std::int64_t> cuts{fromNs, toNs};
    for (const Span* s : overlapping) {
        for (const std::int64_t at : {s->startNs, s->endNs}) {
            // Boundaries outside the interval add no cut, and neither does the -1 of a span still
            // open.
            if (at > fromNs && at < toNs) {
                cuts.push_back(at);
            }
        }
    }
    std::sort(cuts.begin(), cuts.end());
    std::map<std::string, std::int64_t> taken;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const std::int64_t a = cuts[i];
        const std::int64_t b = cuts[i + 1];
        // Boundaries that coincide, such as a parent and child closed together, leave empty
        // pieces.
        if (b <= a) {
            continue;
        }
        const Span* deepest = nullptr;
        for (const Span* s : overlapping) {
            // No boundary lies within a piece, so a span covers it wholly or not at all. A
            // negative end counts as still running.
            if (s->startNs <= a && (s->endNs < 0 || s->endNs >= b) &&
                (!deepest || s->depth > deepest->depth)) {
                deepest = s;
            }
        }
        taken[deepest ? nameOf(*deepest) : std::string("outside the message loop")] += b - a;
    }
    std::vector<std::pair<std::string, std::int64_t>> result(taken.begin(), taken.end());
    // Spans with equal times come in no particular order.
    std::sort(result.begin(), result.end(),
              [](const auto& x, const auto& y) { return x.second > y.second; });
    return result;
}

std::int64_t ThreadTimeline::alarmDueBefore(std::int64_t ns) const {
    const auto end =
        std::lower_bound(spans_.begin(), spans_.end(), ns,
                         [](const Span& s, std::int64_t at) { return s.startNs < at; });
    for (auto at = end; at != spans_.begin();) {
        --at;
        // Cancellations are passed over and do not void an earlier setting: an alarm set at 1000
        // for 500 ahead and cancelled at 1200 still gives 1500 when asked about 2000.
        if (at->kind == Kind::Alarm && at->detail == 1 && at->aheadNs > 0) {
            return at->startNs + at->aheadNs;
        }
    }
    return -1;
}

std::int64_t ThreadTimeline::wakeUpFrom(std::int64_t ns) const {
    // The search starts at the first span that began at or after ns, so a wake-up already being
    // handled at that moment is not counted.
    for (auto at = std::lower_bound(spans_.begin(), spans_.end(), ns,
                                    [](const Span&s, std::int64_t t) { return s.startNs < t; });
         at != spans_.end(); ++at) {
        if (at->kind == Kind::Message && at->message == wakeMessage_) {
            return at->startNs;
        }
    }
    return -1;
}

}  // namespace bench
