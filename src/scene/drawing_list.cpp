// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/drawing_list.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "board/layout.h"
#include "scene/night_sky.h"

namespace scene {
namespace {

// Lines reach half their width past their ends; antialiasing one pixel more.
constexpr double kLineMargin = 1.0;

// A hash of everything that decides how an item looks (FNV-1a).
class LookHash {
  public:
    // Turns a form's labels, shapes and lines into a list of items to paint, in device pixels.
    // BoardScene::build goes through the drawing order from back to front and makes an item for
    // each control that is visible and reaches the asked area. An item's parts are placed relative
    // to its origin, and finish hashes its kind, area and parts into `look`. The origin stays out
    // of that hash, so an item that only moves keeps its look.
    void add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
        }
    }
    // Hashes the bytes, not the number: 0.0 and -0.0 give different values although they compare
    // equal.
    void add(double value) { add(&value, sizeof value); }
    void add(std::uint64_t value) { add(&value, sizeof value); }
    // The length goes in first, so a text cannot run into what follows it: "ab" then "c" differs
    // from "a" then "bc".
    void add(const std::u16string& text) {
        add(static_cast<std::uint64_t>(text.size()));
        add(text.data(), text.size() * sizeof(char16_t));
    }
    void add(const board::RectF& box) {
        add(box.left);
        add(box.top);
        add(box.width);
        add(box.height);
    }
    void add(const board::PointF& p) {
        add(p.x);
        add(p.y);
    }
    // The index of the part's type goes in before its fields, so parts of different types holding
    // the same numbers hash differently.
    void add(const Part& part) {
        add(static_cast<std::uint64_t>(part.index()));
        std::visit([this](const auto& drawn) { addPart(drawn); }, part);
    }
    std::uint64_t value() const { return hash_; }

  private:
    void addPart(const FillRect& fill) {
        add(fill.box);
        add(std::uint64_t{fill.colour});
    }
    void addPart(const FrameRect& frame) {
        add(frame.box);
        add(std::uint64_t{frame.colour});
        add(frame.pen);
    }
    void addPart(const Ellipse& ellipse) {
        add(ellipse.box);
        // No fill is 0 and a colour is itself plus 1, so a black fill (1) differs from no fill at
        // all.
        add(ellipse.fill ? std::uint64_t{*ellipse.fill} + 1 : 0);
        add(std::uint64_t{ellipse.penColour});
        add(ellipse.pen);
    }
    void addPart(const Segment& segment) {
        add(segment.from);
        add(segment.to);
        add(std::uint64_t{segment.colour});
        add(segment.width);
    }
    // A field that changes how the text looks must be hashed here, or two different runs would
    // share one look.
    void addPart(const TextRun& run) {
        add(run.text);
        add(run.font.face);
        add(run.font.points);
        // Bold is bit 0 and italic bit 1; the alignment starts at bit 2, clear of both.
        add(std::uint64_t{run.font.bold} | std::uint64_t{run.font.italic} << 1 |
            static_cast<std::uint64_t>(run.align) << 2);
        add(run.pixels);
        add(std::uint64_t{run.colour});
        add(run.box);
        add(run.advance);
        add(run.baseline);
    }

    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Must come last, once the area and all parts are set: anything changed afterwards is not in the
// look.
void finish(Item& item) {
    LookHash hash;
    hash.add(static_cast<std::uint64_t>(item.kind));
    hash.add(item.area);
    for (const Part& part : item.parts) {
        hash.add(part);
    }
    item.look = hash.value();
}

board::RectF atOrigin(const board::RectF& box) {
    return {0, 0, box.width, box.height};
}

}  // namespace

// A point is 1/72 inch and a pixel here 1/96 inch, so 9 points are 12 pixels.
double fontPixels(double points) {
    return points * 96.0 / 72.0;
}

// A hidden label gives no item. A visible one passes its properties to the overload below, which
// does not need a label and so makes an item for any box, style and caption.
std::optional<Item> labelItem(const board::Label& label, const CaptionLines& caption,
                              const DeviceGeometry& geometry) {
    if (!label.visible()) {
        return std::nullopt;
    }
    return labelItem(label.rect(), label.style(), label.foreColor(), caption, geometry);
}

// The caption must have been laid out for this style and box width, since its lines are placed as
// they come. Parts are added from back to front: background, border, then the text.
Item labelItem(const board::RectF& box, const board::LabelStyle& style, board::Color foreColor,
               const CaptionLines& caption, const DeviceGeometry& geometry) {
    const board::RectF device = geometry.toDevice(box);
    Item item;
    item.kind = Item::Label;
    item.origin = {device.left, device.top};
    item.area = atOrigin(device);
    if (!style.clear) {
        item.parts.emplace_back(FillRect{item.area, style.backColor});
    }
    if (style.border) {
        item.parts.emplace_back(FrameRect{item.area, 0x000000, geometry.fromBoardPixels(1.0)});
    }
    // Line boxes are relative to the label's corner, which is the item's origin, so they need
    // scaling but no shift.
    for (const CaptionLine& line : caption.lines) {
        TextRun run;
        run.text = line.text;
        run.font = style.font;
        // Points become the board's pixels and then device pixels: 9 points at a scale of 2 are
        // 24.
        run.pixels = geometry.fromBoardPixels(fontPixels(style.font.points));
        run.colour = foreColor;
        run.box = geometry.toDevice(line.box);
        run.align = line.centred ? TextAlign::Centre : TextAlign::Left;
        run.advance = geometry.toDevice(line.width);
        // The ascent is measured down from the top of the line's own box, so that top is added to
        // it.
        run.baseline = run.box.top + geometry.toDevice(line.ascent);
        item.parts.emplace_back(std::move(run));
    }
    finish(item);
    return item;
}

std::optional<Item> shapeItem(const board::Shape& shape, const DeviceGeometry& geometry) {
    if (!shape.visible()) {
        return std::nullopt;
    }
    const board::RectF device = geometry.toDevice(shape.rect());
    Item item;
    item.kind = Item::Shape;
    item.origin = {device.left, device.top};
    item.area = atOrigin(device);
    // The largest circle centred in the box, its outline inside the box.
    const board::ShapeStyle& style = shape.style();
    const double diameter = std::min(device.width, device.height);
    // A negative border width counts as no border.
    const double pen = geometry.fromBoardPixels(std::max(style.borderPixels, 0));
    const board::PointF centre = item.area.center();
    Ellipse circle;
    // The pen is centred on the ellipse's edge, so the box is drawn in by half a pen on each side.
    // In a 40 by 30 box with a pen of 2, the diameter is 30 and the circle's box is 28 wide at (6,
    // 1); its outline then reaches from 5 to 35 across and 0 to 30 down.
    circle.box = {centre.x - diameter / 2 + pen / 2, centre.y - diameter / 2 + pen / 2,
                  diameter - pen, diameter - pen};
    if (style.filled) {
        circle.fill = shape.fillColor();
    }
    circle.penColour = style.borderColor;
    circle.pen = pen;
    item.parts.emplace_back(circle);
    finish(item);
    return item;
}

// The origin is the line's start, not the corner of its box, so a line that moves without turning
// or changing length keeps the same segment.
std::optional<Item> lineItem(const board::Line& line, const DeviceGeometry& geometry) {
    if (!line.visible()) {
        return std::nullopt;
    }
    const board::PointF from = geometry.toDevice(line.from());
    const board::PointF to = geometry.toDevice(line.to());
    const board::RectF covered = geometry.toDevice(line.rect());
    const double margin = geometry.fromBoardPixels(kLineMargin);
    Item item;
    item.kind = Item::Line;
    item.origin = from;
    // Left and top are often negative, as the line may run up or to the left of its start and the
    // margin reaches past it on each side.
    item.area = {covered.left - margin - from.x, covered.top - margin - from.y,
                 covered.width + 2 * margin, covered.height + 2 * margin};
    const board::PointF run{to.x - from.x, to.y - from.y};
    item.parts.emplace_back(
        Segment{{0, 0}, run, line.color(), geometry.fromBoardPixels(line.pixels())});
    finish(item);
    return item;
}

// Returns the scene's own list, which the next call overwrites; the reference shows the new
// content from then on.
const DrawingList& BoardScene::build(const board::Form* form, const DeviceGeometry& geometry,
                                     const DeviceRect& area) {
    list_.client = geometry.clientRect();
    list_.sky.box = {0, 0, geometry.fromBoardPixels(kSkyWidth),
                     geometry.fromBoardPixels(kSkyHeight)};
    list_.sky.background = form ? form->backColor() : board::layout::kBackColor;
    // Cleared before the test for a form, so without one the list holds only the sky and no items
    // of an earlier build.
    list_.items.clear();
    if (!form) {
        return list_;
    }
    const board::RectF bounds{static_cast<double>(area.left), static_cast<double>(area.top),
                              static_cast<double>(area.width), static_cast<double>(area.height)};
    const std::vector<board::Drawable>& order = form->drawingOrder();
    // The order is front first: the list runs from its end. Only what shows
    // and reaches the area is laid out at all.
    for (auto drawn = order.rbegin(); drawn != order.rend(); ++drawn) {
        std::optional<Item> item;
        if (const auto* label = std::get_if<board::Label*>(&*drawn)) {
            const board::Label& l = **label;
            if (l.visible() && reaches(geometry.toDevice(l.rect()), bounds)) {
                // The cached lines are used up at once: labelItem copies their text into the runs,
                // so a later clearing of the cache cannot harm the list.
                item = labelItem(l, captions_.lines(l), geometry);
            }
        } else if (const auto* shape = std::get_if<board::Shape*>(&*drawn)) {
            if ((*shape)->visible() && reaches(geometry.toDevice((*shape)->rect()), bounds)) {
                item = shapeItem(**shape, geometry);
            }
        } else if (const auto* line = std::get_if<board::Line*>(&*drawn)) {
            if ((*line)->visible() && reaches(geometry.toDevice((*line)->rect()), bounds)) {
                item = lineItem(**line, geometry);
            }
        }
        // Still empty when the control is hidden or lies outside the area, and then nothing is
        // added.
        if (item) {
            list_.items.push_back(std::move(*item));
        }
    }
    return list_;
}

}  // namespace scene
