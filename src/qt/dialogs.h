// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include "board/services.h"

namespace qt {

// The game's dialogs as real Qt dialogs: a QMessageBox without an icon and a
// single-line QInputDialog, application-modal and titled as asked. Each call
// runs a nested event loop until the dialog closes, so timers keep firing.
// A Yes/No message is answered only by its buttons; the name prompt takes
// Escape as Cancel.
class QtDialogs : public board::Dialogs {
  public:
    // The window the dialogs are centred on (none: the screen). The name
    // prompt and the two kinds of message are built for it now, hidden, and
    // painted once, so that building one never holds the game's timers up at
    // the end of a round. Owned by the window.
    void setOwner(QWidget* owner);

    int message(const std::u16string& text, board::MessageButtons buttons,
                const std::u16string& title) override;
    std::u16string input(const std::u16string& prompt, const std::u16string& title) override;

  private:
    QPointer<QWidget> owner_;
    QPointer<QInputDialog> prompt_;
    QPointer<QMessageBox> okBox_;
    QPointer<QMessageBox> yesNoBox_;
};

// Qt's own Japanese translation (qtbase_ja.qm), installed for as long as
// this object lives, so that standard buttons read "はい", "いいえ" and
// "キャンセル".
class JapaneseTranslation {
  public:
    JapaneseTranslation();
    ~JapaneseTranslation();
    JapaneseTranslation(const JapaneseTranslation&) = delete;
    JapaneseTranslation& operator=(const JapaneseTranslation&) = delete;

    bool loaded() const { return loaded_; }

  private:
    QTranslator translator_;
    bool loaded_ = false;
};

}  // namespace qt
