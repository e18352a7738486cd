// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_bridge.h"

#include "board/services.h"
#include "frontend/hosted_controls.h"
#include "web/page_events.h"

namespace web {
namespace {

// Gives the page the constants it shares with the module, each under a name, and brings text and
// bytes back from it. The constructor sends every value and then signals that all have been given.
// The two copying functions are the second half of an exchange: an earlier bridge call returns a
// length, and they make a buffer of that size for the page to fill.
void number(std::u16string_view name, double value) {
    kelvora_page_number(pageText(name), value);
}

template <typename Enum>
void kind(std::u16string_view name, Enum value) {
    // Sends the enumerator's underlying number, so RankingLoadStatus::Refused arrives as 2.
    number(name, static_cast<int>(value));
}

}  // namespace

std::u16string textFromPage(int length) {
    // A negative length counts as 0; converted directly to size_t it would become a huge size. The
    // copy call takes no length, so this one must be what the page returned for the text it is
    // holding.
    std::u16string text(static_cast<std::size_t>(length > 0 ? length : 0), u'\0');
    if (!text.empty()) {
        kelvora_page_copy_text(text.data());
    }
    return text;
}

std::string bytesFromPage(int length) {
    // The same guard matters here for kelvora_storage_read, whose -1 for nothing stored becomes an
    // empty string.
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (!bytes.empty()) {
        kelvora_page_copy_bytes(bytes.data());
    }
    return bytes;
}

PageBridge::PageBridge(std::string_view rankingFileName, std::size_t maxRankingFileBytes) {
    using K = PageEventKind;
    // The numbers follow the enums by themselves, but a new enumerator reaches the page only once
    // it has a line of its own here.
    kind(u"Kind.Pointer", K::Pointer);
    kind(u"Kind.Button", K::Button);
    kind(u"Kind.TimeEdited", K::TimeEdited);
    kind(u"Kind.Resized", K::Resized);
    kind(u"Kind.Hidden", K::Hidden);
    kind(u"Kind.Shown", K::Shown);
    kind(u"Kind.DialogAnswer", K::DialogAnswer);
    kind(u"Kind.RankingFile", K::RankingFile);
    kind(u"Kind.SaveRanking", K::SaveRanking);
    kind(u"Kind.Tool", K::Tool);
    kind(u"Kind.FocusStep", K::FocusStep);
    kind(u"Kind.StoredElsewhere", K::StoredElsewhere);
    kind(u"Kind.RankingLocked", K::RankingLocked);

    kind(u"Dialog.Message", PageDialogKind::Message);
    kind(u"Dialog.Question", PageDialogKind::Question);
    kind(u"Dialog.NamePrompt", PageDialogKind::NamePrompt);
    number(u"Answer.Ok", board::AnswerOk);
    number(u"Answer.Yes", board::AnswerYes);
    number(u"Answer.No", board::AnswerNo);
    number(u"Answer.None", kNoAnswer);

    kind(u"Canvas.Board", PageCanvas::Board);
    kind(u"Canvas.Ahead", PageCanvas::Ahead);

    kind(u"Load.Loaded", RankingLoadStatus::Loaded);
    kind(u"Load.NotARankingFile", RankingLoadStatus::NotARankingFile);
    kind(u"Load.Refused", RankingLoadStatus::Refused);

    // Each char becomes one UTF-16 unit with no decoding, which holds only for ASCII names.
    const std::u16string key(rankingFileName.begin(), rankingFileName.end());  // ASCII
    kelvora_page_text(pageText(u"Storage.key"), pageText(key));
    // The joined string is a temporary that lives until the end of this statement, long enough for
    // the page to read it through the pointer.
    kelvora_page_text(pageText(u"Storage.unreadableKey"),
                      pageText(key + std::u16string(kUnreadableSuffix)));
    number(u"Storage.maxBytes", static_cast<double>(maxRankingFileBytes));

    // The style sheet's custom properties: colours as CSS colours, the rest
    // as plain numbers.
    number(u"Colour.button-caption", frontend::kButtonCaption);
    number(u"Colour.disabled-caption", frontend::kDisabledButtonCaption);
    number(u"Colour.focus-mark", frontend::kButtonCaption);
    number(u"Length.focus-mark-inset", frontend::kFocusMarkInset);
    kelvora_page_given();
}

}  // namespace web
