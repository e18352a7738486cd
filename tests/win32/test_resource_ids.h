// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The characters the game draws (UTF-8), as the font subsetting listed them.
#define KELVORA_TEST_DRAWN_CHARACTERS 201
