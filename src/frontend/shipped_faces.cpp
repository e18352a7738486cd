// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/shipped_faces.h"

#include "board/layout.h"

namespace frontend {

// Maps the layout's face names to shipped faces, and those to font families. The lookup searches
// the same table that callers can fetch whole, so the two cannot disagree.
std::u16string_view familyOf(ShippedFace face) {
    return face == ShippedFace::Pop ? kPopFamily : kGothicFamily;
}

std::vector<FaceSubstitute> faceSubstitutes() {
    return {
        {board::layout::gothicFace(), ShippedFace::Gothic},
        {board::layout::timeBoxFace(), ShippedFace::Gothic},
        {board::layout::popFace(), ShippedFace::Pop},
        {board::layout::buttonFace(), ShippedFace::Pop},
    };
}

std::optional<ShippedFace> shippedFaceFor(std::u16string_view describedFace) {
    // The table is built anew for each call and names must match exactly; the result is a plain
    // enum value, so it outlives the table.
    for (const FaceSubstitute& substitute : faceSubstitutes()) {
        if (substitute.described == describedFace) {
            return substitute.shipped;
        }
    }
    return std::nullopt;
}

}  // namespace frontend
