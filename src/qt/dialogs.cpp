// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>
#include <cmath>

#include "qt/board_values.h"
#include "ranking/name_length.h"

namespace qt {
namespace {

// A dialog's frame: a title bar with its title, and a close button where
// closing is an answer. A dialog is neither minimised nor maximised, so its
// frame asks for neither button. (Set after the modality, which resets it.)
void frameAsDialog(QDialog& dialog, bool closable) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closable) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    dialog.setWindowFlags(flags);
}

// What a title bar holds beside its title, in lines of the title's font: the
// window's icon and up to three buttons, each about as wide as the bar is
// high, and the margins between them. (Openbox's default theme takes 8 lines
// of its title font for the icon and its three buttons: it draws maximise
// greyed where a window cannot be maximised, and offers every dialog
// minimise, whatever the dialog asks.)
constexpr qreal kTitleBarRoomInLines = 8;

// How wide a dialog must be for the window manager to show its whole title.
// The manager's own font is not known to the game: the title is measured in
// the title bar's font as the platform names it and in the application's,
// both bold as managers draw titles, and the wider taken.
int widthForTitle(const QString& title) {
    qreal widest = 0;
    qreal line = 0;
    for (QFont face : {QFontDatabase::systemFont(QFontDatabase::TitleFont), QApplication::font()}) {
        face.setBold(true);
        const QFontMetricsF metrics(face);
        widest = std::max(widest, metrics.horizontalAdvance(title));
        line = std::max(line, metrics.lineSpacing());
    }
    return static_cast<int>(std::ceil(widest + kTitleBarRoomInLines * line));
}

// Makes the dialog at least as wide as its title needs. Through its row of
// buttons, which spans the dialog: a message box sizes itself to its layout
// whenever it shows, and would shrink back from a minimum set on itself.
void widenForTitle(QDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (buttons == nullptr || dialog.layout() == nullptr) {
        return;
    }
    const QMargins margins = dialog.layout()->contentsMargins();
    buttons->setMinimumWidth(widthForTitle(dialog.windowTitle()) - margins.left() -
                             margins.right());
}

// A message box. With Yes and No it takes only はい or いいえ: Escape does
// nothing, its frame offers no close button, and it refuses to be closed any
// other way. Leaving the program still leaves its event loop.
class MessageBox : public QMessageBox {
  public:
    MessageBox(QWidget* owner, bool yesNo) : QMessageBox(owner), yesNo_(yesNo) {}

    // Application-modal; a Yes/No box without a close button in its frame.
    void makeModal() {
        setWindowModality(Qt::ApplicationModal);
        frameAsDialog(*this, !yesNo_);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (yesNo_ && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (yesNo_) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

  private:
    bool yesNo_;
};

// Does ahead of time what a dialog's first showing does: builds its children
// and layout, polishes them in the style, makes its native window and paints
// it once into an image, which loads the fonts and glyphs of its buttons.
void prepare(QDialog& dialog) {
    dialog.ensurePolished();
    dialog.adjustSize();
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        child->ensurePolished();
    }
    dialog.winId();
    QImage image(dialog.size(), QImage::Format_ARGB32_Premultiplied);
    dialog.render(&image);
}

void makeMessage(MessageBox& box, bool yesNo) {
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.makeModal();
    box.setStandardButtons(yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
}

int showMessage(QMessageBox& box, bool yesNo, const std::u16string& text,
                const std::u16string& title) {
    box.setWindowTitle(qtText(title));
    widenForTitle(box);
    box.setText(qtText(text));
    if (yesNo) {
        box.setDefaultButton(QMessageBox::Yes);
    }
    const int result = box.exec();
    if (!yesNo) {
        return board::AnswerOk;
    }
    // Left without an answer only when the program ends: No.
    return result == QMessageBox::Yes ? board::AnswerYes : board::AnswerNo;
}

void makePrompt(QInputDialog& dialog) {
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    // The box takes no more than the ranking keeps.
    if (auto* box = dialog.findChild<QLineEdit*>()) {
        box->setMaxLength(static_cast<int>(ranking::kMaxNameUnits));
    }
    dialog.setWindowModality(Qt::ApplicationModal);
    frameAsDialog(dialog, true);
    // As large as its content asks, no larger: nothing in it would grow.
    (void)dialog.sizeHint();  // builds its layout
    if (QLayout* layout = dialog.layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
}

// Asks once; the box starts empty.
std::u16string ask(QInputDialog& dialog, const std::u16string& prompt,
                   const std::u16string& title) {
    dialog.setWindowTitle(qtText(title));
    widenForTitle(dialog);
    dialog.setLabelText(qtText(prompt));
    dialog.setTextValue(QString());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    std::u16string name = accepted ? boardText(dialog.textValue()) : std::u16string();
    dialog.setTextValue(QString());  // the name typed is not kept
    return name;
}

// A prepared dialog that is free to be shown: not open already (asked again
// from a timer behind it), and not gone with its window.
template <typename Dialog>
Dialog* ready(const QPointer<Dialog>& dialog) {
    return dialog != nullptr && !dialog->isVisible() ? dialog.data() : nullptr;
}

}  // namespace

void QtDialogs::setOwner(QWidget* owner) {
    if (owner == owner_ && prompt_ != nullptr) {
        return;
    }
    owner_ = owner;
    // Those made for an earlier window go with it.
    prompt_ = nullptr;
    okBox_ = nullptr;
    yesNoBox_ = nullptr;
    if (owner == nullptr) {
        return;
    }
    // Owned by the window.
    auto* ok = new MessageBox(owner, false);
    makeMessage(*ok, false);
    prepare(*ok);
    okBox_ = ok;
    auto* yesNo = new MessageBox(owner, true);
    makeMessage(*yesNo, true);
    prepare(*yesNo);
    yesNoBox_ = yesNo;
    prompt_ = new QInputDialog(owner);
    makePrompt(*prompt_);
    prepare(*prompt_);
}

int QtDialogs::message(const std::u16string& text, board::MessageButtons buttons,
                       const std::u16string& title) {
    const bool yesNo = buttons == board::MessageButtons::YesNo;
    if (QMessageBox* box = ready(yesNo ? yesNoBox_ : okBox_)) {
        return showMessage(*box, yesNo, text, title);
    }
    MessageBox box(owner_, yesNo);
    makeMessage(box, yesNo);
    return showMessage(box, yesNo, text, title);
}

std::u16string QtDialogs::input(const std::u16string& prompt, const std::u16string& title) {
    if (QInputDialog* dialog = ready(prompt_)) {
        return ask(*dialog, prompt, title);
    }
    QInputDialog dialog(owner_);
    makePrompt(dialog);
    return ask(dialog, prompt, title);
}

JapaneseTranslation::JapaneseTranslation() {
    loaded_ = translator_.load(QStringLiteral("qtbase_ja"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded_) {
        QCoreApplication::installTranslator(&translator_);
    }
}

JapaneseTranslation::~JapaneseTranslation() {
    if (loaded_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}

}  // namespace qt
