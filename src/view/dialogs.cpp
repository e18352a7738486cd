#include "view/dialogs.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>

#include "view/board_values.h"

namespace view {

int QtDialogs::message(const std::u16string& text, board::MessageButtons buttons,
                       const std::u16string& title) {
    const bool yesNo = buttons == board::MessageButtons::YesNo;
    QMessageBox box(owner_);
    box.setWindowTitle(qtText(title));
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(qtText(text));
    box.setWindowModality(Qt::ApplicationModal);
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int result = box.exec();
    if (!yesNo) {
        return board::AnswerOk;
    }
    // Closed any other way (its frame, or the program quitting): No.
    return result == QMessageBox::Yes ? board::AnswerYes : board::AnswerNo;
}

std::u16string QtDialogs::input(const std::u16string& prompt, const std::u16string& title) {
    QInputDialog dialog(owner_);
    dialog.setWindowTitle(qtText(title));
    dialog.setLabelText(qtText(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return boardText(dialog.textValue());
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
