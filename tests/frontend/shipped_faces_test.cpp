// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/shipped_faces.h"

#include <gtest/gtest.h>

#include "board/layout.h"

namespace {

using frontend::ShippedFace;

TEST(ShippedFaces, TheGothicFacesAreDrawnInVlGothicAndThePopFacesInReggaeOne) {
    // Each designed face comes in an HG and an HGS spelling, with half-width katakana in the name,
    // and both must give the same substitute. A name outside these, the empty one included, gives
    // no value rather than a default.
    const struct {
        std::u16string_view face;
        std::optional<ShippedFace> shipped;
    } cases[] = {
        {u"HG創英角ｺﾞｼｯｸUB", ShippedFace::Gothic}, {u"HGS創英角ｺﾞｼｯｸUB", ShippedFace::Gothic},
        {u"HG創英角ﾎﾟｯﾌﾟ体", ShippedFace::Pop},    {u"HGS創英角ﾎﾟｯﾌﾟ体", ShippedFace::Pop},
        {u"MS UI Gothic", std::nullopt},           {u"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frontend::shippedFaceFor(c.face), c.shipped);
    }
    EXPECT_EQ(frontend::familyOf(ShippedFace::Gothic), u"VL Gothic");
    EXPECT_EQ(frontend::familyOf(ShippedFace::Pop), u"Reggae One");
}

// Every control of the window that shows text is drawn in a face with a
// substitute (Text1, hidden, keeps the toolkit's default face).
TEST(ShippedFaces, EveryFaceTheWindowShowsHasASubstitute) {
    namespace layout = board::layout;
    std::vector<board::LabelProps> labels = layout::toku();
    // The single label is wrapped in a vector because the elements of a braced list in a range-for
    // must all have one type.
    for (const auto& more : {layout::gas(), layout::sam(), std::vector{layout::tai()}}) {
        labels.insert(labels.end(), more.begin(), more.end());
    }
    for (const board::LabelProps& label : labels) {
        // Either substitute will do here. The caption's length stands in the message because a
        // UTF-16 string cannot be streamed to it.
        EXPECT_TRUE(frontend::shippedFaceFor(label.style.font.face)) << label.caption.size();
    }
    for (const board::ButtonProps& button :
         {layout::start(), layout::reset(), layout::command1()}) {
        EXPECT_EQ(frontend::shippedFaceFor(button.font.face), ShippedFace::Pop);
    }
    // The time box is not among the labels gathered above, so it is checked by itself.
    EXPECT_EQ(frontend::shippedFaceFor(layout::time().style.font.face), ShippedFace::Gothic);
}

}  // namespace
