// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Resources of kelvora.exe, shared by the resource script and the code.
// The program icon comes first, so the desktop shows it for the program.
#define KELVORA_ICON 1
// The fonts drawn where Windows lacks the game's faces.
#define KELVORA_FONT_GOTHIC 101
#define KELVORA_FONT_POP 102
