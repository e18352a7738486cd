// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The module's calls into the page: one JavaScript library linked into the
// module (page_bridge.js, beside page/), each function forwarding to the
// page's `Kelvora` object of page/page.js. The page never calls into the
// module; what it has to say comes back as events (page_events.h).
//
// Every number and name both sides use is the module's, handed to the page
// once at the start (PageBridge), so that the page holds none of its own.
namespace web {

// Text handed to the page: its UTF-16 code units. Passed by value, it
// reaches the page as the address of a copy, which the bridge's one decoder
// reads.
struct PageText {
    const char16_t* data;
    std::int32_t length;
};

inline PageText pageText(std::u16string_view text) {
    return {text.data(), static_cast<std::int32_t>(text.size())};
}

// The text, or the bytes, the page's last call that gave one back left for
// the module: `length` code units, or bytes, as that call returned.
std::u16string textFromPage(int length);
std::string bytesFromPage(int length);

// The two canvases every drawing call names.
enum class PageCanvas : int {
    Board = 0,  // the board, as shown
    Ahead = 1,  // one never shown, where captions are drawn ahead of time
};

// The game's dialogs as the page shows them.
enum class PageDialogKind : int {
    Message = 0,     // a message with OK
    Question = 1,    // the Yes/No question
    NamePrompt = 2,  // the name prompt with OK and Cancel
};

// The answer the page gives for a dialog closed with Cancel or Escape
// (OK, Yes and No are board::DialogAnswer's).
inline constexpr int kNoAnswer = 0;

// What became of a ranking file the player chose to load.
enum class RankingLoadStatus : int {
    Loaded = 0,
    NotARankingFile = 1,
    Refused = 2,  // the browser refused to store it
};

// Added to the ranking's key (its file's name) for the key a stored value
// the page cannot read whole is kept under before a save replaces it.
inline constexpr std::u16string_view kUnreadableSuffix = u" (unreadable)";

// Hands the page every number and name it shares with the module: the event
// kinds, the dialogs' kinds and answers, the canvases, the load statuses,
// the ranking's storage (its key, the ranking file's name, and the most of
// a file the game reads), and the focus mark's and the captions' look as
// the style sheet's custom properties. Made first, before the game starts.
class PageBridge {
  public:
    PageBridge(std::string_view rankingFileName, std::size_t maxRankingFileBytes);
};

}  // namespace web

// The page's side, in page_bridge.js. Lengths and places are ints, colours
// 0xBBGGRR, positions and sizes CSS or device pixels as each caller says.
extern "C" {

// The bridge itself.
void kelvora_page_number(web::PageText name, double value);
void kelvora_page_text(web::PageText name, web::PageText value);
void kelvora_page_given();
void kelvora_page_copy_text(char16_t* to);
void kelvora_page_copy_bytes(char* to);

// Events and time (page_events.cpp). take_event fills x, y, value and the
// lengths of the event's text and bytes, and returns its kind, or 0 when
// none is queued; wait returns once an event is queued or, with a deadline
// (performance.now() milliseconds, -1 for none), once that time has come.
int kelvora_page_take_event(double* numbers);
double kelvora_page_now();
void kelvora_page_wait(double deadlineMs);

// The board's box (board_page.cpp): the room it may take, in CSS pixels,
// and the device pixel ratio, into out[0..2]; its canvas's size.
void kelvora_board_room(double* out, int fullWidth, int fullHeight);
void kelvora_board_size(int width, int height, double cssWidth, double cssHeight);
void kelvora_board_painted();

// Drawing (canvas_painter.cpp).
void kelvora_canvas_set_sky(const std::uint32_t* pixels, int width, int height);
void kelvora_canvas_begin_area(double left, double top, double width, double height, double skyLeft,
                               double skyTop, double skyWidth, double skyHeight, int background);
void kelvora_canvas_begin_item(int canvas, double x, double y, double left, double top,
                               double width, double height, int clip);
void kelvora_canvas_end(int canvas);
void kelvora_canvas_fill_rect(int canvas, double x, double y, double w, double h, int colour);
void kelvora_canvas_frame_rect(int canvas, double x, double y, double w, double h, int colour,
                               double pen);
void kelvora_canvas_ellipse(int canvas, double x, double y, double w, double h, int fill,
                            int penColour, double pen);
void kelvora_canvas_segment(int canvas, double x1, double y1, double x2, double y2, int colour,
                            double width);
void kelvora_canvas_text(int canvas, web::PageText text, web::PageText font, double x, double y,
                         int colour, double bold);

// Text measurement (canvas_text_metrics.cpp): one line's advance, ascent
// and descent into out[0..2]; where each of its length + 1 positions lies.
void kelvora_measure(web::PageText text, web::PageText font, double* out);
void kelvora_advances(web::PageText text, web::PageText font, double* out);

// The hosted controls (page_controls.cpp): place 0 the time box, place k
// the button kHostedButtons[k - 1].
void kelvora_controls_style(int place, double left, double top, double width, double height,
                            web::PageText caption, web::PageText font, double bold, int back);
void kelvora_controls_button_state(int place, int enabled);
void kelvora_controls_time_state(web::PageText text, int foreColour, int visible);
void kelvora_controls_focus_time();
void kelvora_controls_focus(int place);

// The dialogs (page_dialogs.cpp).
void kelvora_dialog_open(int serial, int kind, web::PageText title, web::PageText text,
                         int maxName);
void kelvora_dialog_close(int serial);

// The ranking's storage (browser_storage.cpp): read leaves the stored bytes
// for bytesFromPage and returns their length, or -1 when there are none (or
// storage is refused); write returns 1 once stored; lock returns the
// request's number, whose grant the page posts as an event, or 0 when the
// browser has no locks; unlock lets go of it or gives up the request.
int kelvora_storage_read();
int kelvora_storage_write(const char* bytes, int length);
int kelvora_storage_lock();
void kelvora_storage_unlock(int request);

// The ranking beside the board (app/web/ranking_shelf.cpp).
void kelvora_ranking_row(int place, web::PageText rank, web::PageText score, web::PageText name);
void kelvora_ranking_loaded(int status);
void kelvora_ranking_download(const char* bytes, int length);

// The page's shell (page_shell.cpp, app/web/web_game.cpp): resolve leaves
// the address for textFromPage and returns its length.
void kelvora_open_tab(web::PageText address);
int kelvora_resolve(web::PageText relative);
void kelvora_page_ended();

// Code page 932 from the browser's decoder (browser_code_page.cpp), into a
// table of kDecoderTableSize units.
void kelvora_fill_from_decoder(char16_t* table);
}
