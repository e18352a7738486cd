#pragma once

#include <QSizeF>
#include <QString>
#include <cstdint>

#include "board/font.h"

// The services a window is handed: modal dialogs, the random source, the
// desktop shell and text measurement. The Qt front end supplies the real ones;
// tests supply fakes.
namespace board {

// Answers of a message dialog, as the game compares them.
enum DialogAnswer : int { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

enum class MessageButtons { Ok, YesNo };

// Modal dialogs. Each call blocks until the dialog is closed; timers keep
// running meanwhile (the real one runs a nested event loop, a fake may advance
// the virtual clock), so any handler may run inside these calls.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A message with OK alone (answers AnswerOk) or Yes and No, no icon.
    virtual int message(const QString& text, MessageButtons buttons, const QString& title) = 0;
    // A single-line text prompt; OK gives the typed text, Cancel the empty text.
    virtual QString input(const QString& prompt, const QString& title) = 0;
};

// The random source: a re-seed that mixes the clock in, and draws in single
// precision with 0 <= r < 1.
class Random {
  public:
    virtual ~Random() = default;
    virtual void reseed(std::int64_t clockMs) = 0;
    virtual float draw() = 0;
};

// Every random choice of the game: re-seed, draw, and the whole part of n * r.
// The result is always 0 to n - 1, even for a draw that rounds up.
int randomChoice(Random& random, std::int64_t clockMs, int n);

// Opens an address (a web page or a file) with the desktop's default program.
class Shell {
  public:
    virtual ~Shell() = default;
    virtual void open(const QString& address) = 0;
};

// The size a caption takes in a font, in twips, for labels that size
// themselves to their caption.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual QSizeF size(const QString& caption, const Font& font) const = 0;
};

}  // namespace board
