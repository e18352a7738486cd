// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace qt {

// The installed Japanese sans-serif face that fontconfig's configuration
// prefers for the language "ja": the first, in fontconfig's own order of
// match, of the faces it names for sans-serif and not for serif, that covers
// Japanese fully, has kana and is scalable. Empty when there is none.
QString japaneseSansFace();

}  // namespace qt
