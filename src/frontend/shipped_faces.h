// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's layout names four Japanese faces that few machines have; every
// front end draws them in two free faces it installs or carries instead:
// VL Gothic, which has the metrics the pieces were laid out with (a 48 pt
// "Co2" measures 1440 x 960 twips: its lines are one em high), for the two
// gothic faces, and Reggae One, a heavy pop display face like the one the
// title, the end banner and the buttons were designed in, for the two pop
// faces.
namespace frontend {

enum class ShippedFace { Gothic, Pop };

inline constexpr std::u16string_view kGothicFamily = u"VL Gothic";
inline constexpr std::u16string_view kPopFamily = u"Reggae One";

// The family of a shipped face.
std::u16string_view familyOf(ShippedFace face);

// A face the layout names and the shipped face drawn in its place.
struct FaceSubstitute {
    std::u16string described;
    ShippedFace shipped;
};
// Every face the layout names, each with its substitute.
std::vector<FaceSubstitute> faceSubstitutes();
// The shipped face drawn for one the layout names; none for any other face.
std::optional<ShippedFace> shippedFaceFor(std::u16string_view describedFace);

}  // namespace frontend
