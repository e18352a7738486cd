#pragma once

#include <QString>

namespace game {

// The address the "HP" button opens: the one built in with the
// KELVORA_HOME_PAGE setting, or else the home page shipped with the game,
// home/index.html beside the executable, as a file address.
QString homePageAddress(const QString& programFolder);

}  // namespace game
