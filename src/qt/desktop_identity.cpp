// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/desktop_identity.h"

#include <QGuiApplication>

namespace qt {

// Supplies the game's desktop id and an argument list that carries it. For "game --x" the list is
// "game", "-name", the id and "--x", so the count is 4.
QString desktopId() {
    return QStringLiteral(KELVORA_APP_ID);
}

DesktopArguments::DesktopArguments(int argc, char** argv)
    : program_("kelvora"), nameOption_("-name"), name_(KELVORA_APP_ID) {
    values_.push_back(argc > 0 && argv[0] ? argv[0] : program_.data());
    values_.push_back(nameOption_.data());
    values_.push_back(name_.data());
    for (int i = 1; i < argc; ++i) {
        values_.push_back(argv[i]);
    }
    // Counted before the closing null is added, which argc leaves out.
    count_ = static_cast<int>(values_.size());
    values_.push_back(nullptr);  // argv[argc] is null, as the C runtime hands it over
}

void takeDesktopIdentity() {
    QGuiApplication::setDesktopFileName(desktopId());
    QCoreApplication::setApplicationName(desktopId());
}

}  // namespace qt
