// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/layout.h"

#include "board/conversions.h"

namespace board::layout {
namespace {

// Holds the board's starting state as plain data: boxes in twips, colours, fonts, captions and
// what starts hidden. Small helpers set what a family of labels, rings or strokes has in common,
// and the list builders add what differs row by row. A row's position becomes its index in the
// form's control arrays. drawingOrder and the kToku constants refer to rows by that index, so a
// row can't be inserted or moved without changing them too.
constexpr Color kBrightGreen = 0x00FF00;
// Colours carry red in the lowest byte and blue in the highest, so red is 0x0000FF and yellow, red
// plus green, is 0x00FFFF.
constexpr Color kRed = 0x0000FF;
constexpr Color kMagenta = 0xFF00FF;
constexpr Color kYellow = 0x00FFFF;
constexpr Color kDefaultFore = 0x000000;
constexpr Color kDefaultBack = 0xC0C0C0;

LabelProps label(RectF box, Font font, Color fore, std::u16string caption) {
    LabelProps props;
    props.box = box;
    props.style.font = std::move(font);
    props.style.foreColor = fore;
    props.caption = std::move(caption);
    return props;
}

// Centred and clear are only the defaults here; toku() changes them afterwards for a label that
// differs. With autoSize off the box stays put, so a changing number remains centred in its
// column.
LabelProps tokuLabel(RectF box, Color fore, double points, std::u16string caption, bool autoSize) {
    LabelProps props = label(box, {gothicFace(), points}, fore, std::move(caption));
    props.style.centred = true;
    props.style.clear = true;
    props.style.autoSize = autoSize;
    return props;
}

// Each piece starts disabled, even one that is visible from the start, so showing and enabling are
// separate steps.
LabelProps piece(RectF box, std::u16string caption, std::u16string tag, bool visible, Color fore) {
    LabelProps props = label(box, {gothicFace(), 48}, fore, std::move(caption));
    props.tag = std::move(tag);
    props.style.autoSize = true;
    props.style.clear = true;
    props.visible = visible;
    props.enabled = false;
    return props;
}

// Unlike the pieces, these labels are not made clear, so they get a back colour here.
LabelProps templateLabel(RectF box, std::u16string caption, bool autoSize) {
    LabelProps props = label(box, {gothicFace(), 12}, kDefaultFore, std::move(caption));
    props.style.backColor = kDefaultBack;
    props.style.autoSize = autoSize;
    props.visible = false;
    return props;
}

// Left unfilled so that what lies under the ring shows through.
ShapeProps mark(RectF box, int pixels) {
    ShapeProps props;
    props.box = box;
    props.style.filled = false;
    props.style.borderColor = kBrightGreen;
    props.style.borderPixels = pixels;
    props.visible = false;
    return props;
}

// Gives one stroke only; an X takes two calls with opposite slants.
LineProps cross(double x1, double y1, double x2, double y2) {
    return LineProps{{x1, y1}, {x2, y2}, kRed, 7, false};
}

}  // namespace

std::u16string caption() {
    return u"二酸化炭素";
}

// The face names must be kept character for character, half-width katakana included. They are near
// twins: popFace and buttonFace differ only in HG against HGS, as do gothicFace and timeBoxFace.
std::u16string gothicFace() {
    return u"HG創英角ｺﾞｼｯｸUB";
}
std::u16string popFace() {
    return u"HG創英角ﾎﾟｯﾌﾟ体";
}
std::u16string buttonFace() {
    return u"HGS創英角ﾎﾟｯﾌﾟ体";
}
std::u16string timeBoxFace() {
    return u"HGS創英角ｺﾞｼｯｸUB";
}

LabelProps tai() {
    LabelProps props = label({810, 570, 6480, 720}, {popFace(), 36}, 0x00C000, u"Kelvora");
    props.style.autoSize = true;
    props.style.clear = true;
    return props;
}

std::vector<LabelProps> toku() {
    std::vector<LabelProps> t;
    t.push_back(tokuLabel({8070, 720, 1470, 405}, kBrightGreen, 20.25, u"Co2削減", true));
    t.push_back(tokuLabel({9990, 720, 1680, 405}, kRed, 20.25, u"おてつき", true));
    t.push_back(tokuLabel({12120, 720, 1260, 405}, kBrightGreen, 20.25, u"得　点", true));
    // Rows 3 to 7 read as a subtraction under the three headings: a value, the minus sign, a
    // value, the equals sign, a value. The values start empty and have fixed boxes, so the signs
    // between them stay in line.
    t.push_back(tokuLabel({8040, 1200, 1500, 405}, kBrightGreen, 21.75, {}, false));
    t.push_back(tokuLabel({9600, 1200, 360, 405}, kRed, 20.25, u"－", false));
    t.push_back(tokuLabel({10080, 1200, 1500, 405}, kRed, 21.75, {}, false));
    t.push_back(tokuLabel({11640, 1200, 390, 405}, kBrightGreen, 20.25, u"＝", false));
    t.push_back(tokuLabel({12120, 1200, 1290, 405}, kBrightGreen, 21.75, {}, false));
    t.push_back(tokuLabel({8940, 1740, 4770, 1935}, 0x80FF80, 18, u"二酸化炭素", false));
    t.push_back(tokuLabel({5280, 4530, 3750, 1275}, 0xFFFF00, 72, u"Earth", false));
    t.push_back(tokuLabel({2070, 1920, 1260, 585}, kMagenta, 24, u"Time", false));
    t.push_back(tokuLabel({5730, 2460, 2880, 960}, 0x80C0FF, 48, u"おわり", true));
    // From here on, labels are adjusted by their index in the push order above.
    for (int bold : {kTokuHits, kTokuPenalties, kTokuNetScore}) {
        t[bold].style.font.bold = true;
    }
    t[kTokuTip].visible = false;
    t[kTokuEarth].style.font.bold = true;
    // tokuLabel made this label clear, which must be undone for the yellow background to show.
    t[kTokuTimeLabel].style.clear = false;
    t[kTokuTimeLabel].style.backColor = kYellow;
    t[kTokuTimeLabel].style.border = true;
    t[kTokuEndBanner].style.font.face = popFace();
    t[kTokuEndBanner].visible = false;
    return t;
}

std::vector<LabelProps> gas() {
    // Caption and tag agree in each row: "O 2" goes with tag "1", "Co2" and "10Co2" with "0". The
    // first four pieces start visible, the last three hidden.
    return {
        piece({6480, 2820, 1440, 960}, u"O 2", u"1", true, kYellow),
        piece({4710, 5040, 1440, 960}, u"O 2", u"1", true, kYellow),
        piece({7800, 4200, 1440, 960}, u"Co2", u"0", true, kYellow),
        piece({6090, 6540, 1440, 960}, u"Co2", u"0", true, kYellow),
        piece({5640, 4140, 1440, 960}, u"Co2", u"0", false, kYellow),
        piece({7470, 5400, 1440, 960}, u"O 2", u"1", false, kYellow),
        piece({6780, 6240, 2400, 960}, u"10Co2", u"0", false, 0x80FFFF),
    };
}

std::vector<LabelProps> sam() {
    std::vector<LabelProps> s;
    s.push_back(templateLabel({180, 8460, 360, 240}, u"Co2", true));
    s.push_back(templateLabel({120, 9000, 360, 240}, u"O 2", true));
    s.push_back(templateLabel({810, 8460, 510, 300}, u"5Co2", false));
    s.push_back(templateLabel({720, 8880, 630, 270}, u"10Co2", false));
    // Built with label() directly because it differs from its neighbours: clear, centred, bold and
    // italic. It has to stay the fifth entry, Sam[4].
    LabelProps banner =
        label({9540, 6030, 4260, 510}, {gothicFace(), 27.75, true, true}, 0x80FFFF, {});
    banner.style.centred = true;
    banner.style.clear = true;
    banner.visible = false;
    s.push_back(banner);
    s.push_back(templateLabel({1440, 8400, 1140, 300}, u"♭ ごばい", false));
    s.push_back(templateLabel({1440, 8790, 1140, 300}, u"♭ ごばい", false));
    s.push_back(templateLabel({1440, 9120, 1290, 300}, u"♭ ごば", false));
    s.push_back(templateLabel({1440, 9420, 1230, 300}, u"♯ い", false));
    s.push_back(templateLabel({3270, 8340, 1710, 300}, u"♭ じゅうばい", false));
    s.push_back(templateLabel({3270, 8670, 1740, 300}, u"♭ じゅうばい", false));
    s.push_back(templateLabel({3240, 9000, 1530, 300}, u"♯ ポイント", false));
    s.push_back(templateLabel({3240, 9330, 1650, 300}, u"♯ じゅうばい", false));
    return s;
}

std::vector<ShapeProps> maru() {
    // Ring k shares its place with strokes 2k and 2k + 1 of batu(), so moving a ring means moving
    // both strokes. Ring 6, for example, goes with strokes 12 and 13.
    return {
        mark({6480, 1740, 1515, 1335}, 7),  mark({3420, 4860, 1515, 1335}, 7),
        mark({9210, 4020, 1515, 1335}, 7),  mark({6060, 7440, 1515, 1335}, 7),
        mark({5640, 3900, 1515, 1335}, 7),  mark({7290, 5220, 1515, 1335}, 7),
        mark({9420, 6390, 2535, 2535}, 10),
    };
}

ShapeProps earth() {
    ShapeProps props;
    props.box = {4680, 2790, 4905, 4905};
    props.style = {0x0000C0, true, kDefaultFore, 1};
    return props;
}

std::vector<LineProps> batu() {
    // The first pair slants left from (7860, 1800) to (6600, 2940) and right from (6660, 1800) to
    // (7860, 2940). Both stay inside ring 0, which spans 6480 to 7995 across and 1740 to 3075
    // down.
    return {
        cross(7860, 1800, 6600, 2940),   cross(6660, 1800, 7860, 2940),
        cross(4770, 4890, 3510, 6030),   cross(3570, 4890, 4770, 6030),
        cross(10620, 4110, 9360, 5250),  cross(9420, 4110, 10620, 5250),
        cross(7410, 7500, 6150, 8640),   cross(6210, 7500, 7410, 8640),
        cross(6960, 4080, 5700, 5220),   cross(5760, 4080, 6960, 5220),
        cross(8700, 5310, 7440, 6450),   cross(7500, 5310, 8700, 6450),
        cross(10110, 7050, 11310, 8190), cross(11310, 7050, 10050, 8190),
    };
}

TextBoxProps time() {
    TextBoxProps props;
    // Overlaps the "Time" label slightly: that label ends at 2070 + 1260 = 3330, while this box
    // begins at 3240. The text box lies on top.
    props.box = {3240, 1920, 1095, 585};
    props.style = {{timeBoxFace(), 27.75, true}, kMagenta, kYellow, true};
    props.text = textOf(kRoundSeconds);  // counted down from here
    return props;
}

TextBoxProps text1() {
    TextBoxProps props;
    props.box = {180, 4050, 435, 465};
    props.text = u"Text1";
    // While hidden, it lets clicks in its box pass on to the labels.
    props.visible = false;
    return props;
}

// The three buttons stand in a row without touching: this one ends at 1905, Start spans 2040 to
// 3195 and Reset begins at 3300. A click can therefore match only one of them.
ButtonProps command1() {
    return {{750, 2820, 1155, 645}, {buttonFace(), 15.75}, 0xFF00FF, u"HP"};
}
ButtonProps start() {
    return {{2040, 2820, 1155, 645}, {buttonFace(), 15.75}, kBrightGreen, u"Start"};
}
ButtonProps reset() {
    return {{3300, 2820, 1095, 645}, {buttonFace(), 15.75}, kBrightGreen, u"Reset"};
}

// Lists each label, shape and line exactly once, front first. A control left out would not be in
// the form's drawing list, and a label left out could not be clicked either.
std::vector<OrderEntry> drawingOrder() {
    using D = Drawn;
    std::vector<OrderEntry> order{{D::Tai, 0}, {D::Batu, 13}, {D::Batu, 12}};
    // Stops at 2 because Sam[1] and Sam[0] lie further back, behind Toku[8].
    for (int i = 12; i >= 2; --i) {
        order.push_back({D::Sam, i});
    }
    order.insert(order.end(), {{D::Maru, 6},
                               {D::Toku, 11},
                               {D::Toku, 10},
                               {D::Batu, 10},
                               {D::Batu, 11},
                               {D::Maru, 5},
                               {D::Gas, 5},
                               {D::Batu, 9},
                               {D::Batu, 8},
                               {D::Maru, 4},
                               {D::Gas, 4},
                               {D::Toku, 9}});
    for (int i = 7; i >= 0; --i) {
        order.push_back({D::Batu, i});
    }
    order.insert(order.end(), {{D::Maru, 3},
                               {D::Maru, 2},
                               {D::Maru, 1},
                               {D::Maru, 0},
                               {D::Toku, 8},
                               {D::Sam, 1},
                               {D::Sam, 0}});
    for (int i = 7; i >= 0; --i) {
        order.push_back({D::Toku, i});
    }
    // The rearmost entries: these five pieces lie behind Earth, while Gas[5] and Gas[4] were
    // placed in front of it above.
    order.insert(order.end(),
                 {{D::Earth, 0}, {D::Gas, 1}, {D::Gas, 0}, {D::Gas, 2}, {D::Gas, 3}, {D::Gas, 6}});
    return order;
}

}  // namespace board::layout
