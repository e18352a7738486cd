#include "view/dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>

#include "view/board_values.h"

namespace view {
namespace {

// A message box. With Yes and No it takes only はい or いいえ: Escape does
// nothing, its frame offers no close button, and it refuses to be closed any
// other way. Leaving the program still leaves its event loop.
class MessageBox : public QMessageBox {
  public:
    MessageBox(QWidget* owner, bool yesNo) : QMessageBox(owner), yesNo_(yesNo) {}

    // Application-modal; a Yes/No box without a close button in its frame.
    // The frame's buttons are set after the modality, which resets them.
    void makeModal() {
        setWindowModality(Qt::ApplicationModal);
        if (yesNo_) {
            setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        }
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

}  // namespace

int QtDialogs::message(const std::u16string& text, board::MessageButtons buttons,
                       const std::u16string& title) {
    const bool yesNo = buttons == board::MessageButtons::YesNo;
    MessageBox box(owner_, yesNo);
    box.setWindowTitle(qtText(title));
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(qtText(text));
    box.makeModal();
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int result = box.exec();
    if (!yesNo) {
        return board::AnswerOk;
    }
    // Left without an answer only when the program ends: No.
    return result == QMessageBox::Yes ? board::AnswerYes : board::AnswerNo;
}

namespace {

void makePrompt(QInputDialog& dialog) {
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setWindowModality(Qt::ApplicationModal);
}

// Asks once; the box starts empty.
std::u16string ask(QInputDialog& dialog, const std::u16string& prompt,
                   const std::u16string& title) {
    dialog.setWindowTitle(qtText(title));
    dialog.setLabelText(qtText(prompt));
    dialog.setTextValue(QString());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    std::u16string name = accepted ? boardText(dialog.textValue()) : std::u16string();
    dialog.setTextValue(QString());  // the name typed is not kept
    return name;
}

}  // namespace

void QtDialogs::setOwner(QWidget* owner) {
    if (owner == owner_ && prompt_ != nullptr) {
        return;
    }
    owner_ = owner;
    prompt_ = nullptr;  // one made for an earlier window goes with it
    if (owner == nullptr) {
        return;
    }
    prompt_ = new QInputDialog(owner);  // owned by the window
    makePrompt(*prompt_);
    // What its first showing would do: the style and fonts of every child,
    // the layout, and the native window, without showing it.
    prompt_->ensurePolished();
    for (QWidget* child : prompt_->findChildren<QWidget*>()) {
        child->ensurePolished();
    }
    prompt_->adjustSize();
    prompt_->winId();
}

std::u16string QtDialogs::input(const std::u16string& prompt, const std::u16string& title) {
    // The prepared prompt unless it is already open (asked again from a
    // timer behind it) or its window is gone.
    if (prompt_ != nullptr && !prompt_->isVisible()) {
        return ask(*prompt_, prompt, title);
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

}  // namespace view
