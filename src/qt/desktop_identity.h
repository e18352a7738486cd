// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <vector>

// The name the desktop knows the game by, that of its desktop entry: the
// window's Wayland app id and both halves of its X11 window class carry it,
// so that docks and task bars group the window with its launcher and show
// its icon.
namespace qt {

// "org.kelvora.Kelvora", as the desktop entry, the icons and the metainfo are named.
QString desktopId();

// The program's arguments as the QApplication is to be made with them. Qt's
// X11 platform names the window class's instance after its "-name" option
// (else after the program's file name), so that option comes first, ahead of
// anything given to the program. Lives as long as the application.
class DesktopArguments {
  public:
    DesktopArguments(int argc, char** argv);
    DesktopArguments(const DesktopArguments&) = delete;
    DesktopArguments& operator=(const DesktopArguments&) = delete;

    int& count() { return count_; }
    char** values() { return values_.data(); }

  private:
    std::string program_;  // for a program started without even its own name
    std::string nameOption_;
    std::string name_;
    std::vector<char*> values_;
    int count_ = 0;
};

// Once the application exists: the desktop file name (the Wayland app id)
// and the application name (the X11 window class's class half).
void takeDesktopIdentity();

}  // namespace qt
