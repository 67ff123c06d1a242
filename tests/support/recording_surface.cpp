/*
 * Stands in for a real drawing target by turning each drawing call into an entry of a log that
 * tests read back or print as one line. The drawing methods start from the same private helper,
 * which appends the entry and stamps it with the clip in force, and then fill in just the fields
 * their operation uses. Text measuring works by arithmetic on the font height and leaves no trace
 * in the log. Bitmaps made here are surfaces of the same kind, each with its own log and no clip
 * at first.
 */
#include "tests/support/recording_surface.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tests/support/test_printers.h"

namespace hl {
namespace {

const char* kindName(OpKind kind) {
    switch (kind) {
        case OpKind::SetClip: return "setClip";
        case OpKind::FillRect: return "fillRect";
        case OpKind::Line: return "line";
        case OpKind::Pixel: return "pixel";
        case OpKind::Ellipse: return "ellipse";
        case OpKind::Text: return "text";
        case OpKind::CreateBitmap: return "createBitmap";
        case OpKind::CopyFrom: return "copyFrom";
        case OpKind::CopyTransparentFrom: return "copyTransparentFrom";
        case OpKind::PutImage: return "putImage";
        case OpKind::StretchFrom: return "stretchFrom";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

void writeColor(std::ostream& out, const char* label, const std::optional<Rgb>& c) {
    out << " " << label << "=";
    if (c) out << *c;
    else out << "none";
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once.
int codePoints(std::string_view utf8) {
    return int(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The sign of the height does not matter: -11 and 11 both give 5. The floor of 1 keeps text from
// measuring zero wide at heights 0 and 1.
int glyphWidth(const FontSpec& font) { return std::max(1, std::abs(font.height) / 2); }
int lineHeight(const FontSpec& font) { return std::abs(font.height); }

}  // namespace

// Switches on the kind so that just the fields that operation filled in are printed; the defaults
// in the rest would mislead in a failure message.
std::string RecordedOp::describe() const {
    std::ostringstream out;
    out << kindName(kind);
    switch (kind) {
        case OpKind::SetClip:
            out << " ";
            if (clip) out << *clip;
            else out << "none";
            // Leaves early because the clip is this operation's own argument; the common ending
            // would print it a second time.
            return out.str();
        case OpKind::FillRect: out << " " << rect; writeColor(out, "brush", brush); break;
        case OpKind::Line:
            out << " " << from << "->" << to;
            writeColor(out, "pen", pen);
            out << " width=" << penWidth;
            break;
        case OpKind::Pixel: out << " " << from; writeColor(out, "pen", pen); break;
        case OpKind::Ellipse:
            out << " " << rect;
            writeColor(out, "pen", pen);
            out << " width=" << penWidth;
            writeColor(out, "brush", brush);
            break;
        case OpKind::Text:
            out << " \"" << text << "\" at " << from << " anchor=" << int(anchor) << " in " << rect << " font='"
                << font.name << "' height=" << font.height << (font.bold ? " bold" : "") << (font.italic ? " italic" : "")
                << " color=" << fontColor;
            writeColor(out, "brush", brush);
            break;
        case OpKind::CreateBitmap: out << " " << rect.width() << "x" << rect.height(); break;
        case OpKind::CopyFrom: out << " " << rect << " to " << from; break;
        case OpKind::CopyTransparentFrom: out << " " << rect << " to " << from << " leaving out " << transparent; break;
        case OpKind::PutImage: out << " " << imageSize << " at " << from; break;
        case OpKind::StretchFrom:
            out << " " << rect << " to " << target;
            if (keyed) out << " leaving out " << transparent;
            break;
    }
    if (clip) out << " clip=" << *clip;
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const RecordedOp& op) { return out << op.describe(); }

RecordingSurface::RecordingSurface(Size size) : m_size(size) {}

std::vector<RecordedOp> RecordingSurface::ops(OpKind kind) const {
    std::vector<RecordedOp> r;
    // The result holds copies, so it stays valid when more is drawn or the log is cleared.
    std::copy_if(m_ops.begin(), m_ops.end(), std::back_inserter(r), [kind](const RecordedOp& op) { return op.kind == kind; });
    return r;
}

std::vector<RecordedOp> RecordingSurface::drawing() const {
    std::vector<RecordedOp> r;
    std::copy_if(m_ops.begin(), m_ops.end(), std::back_inserter(r),
                 [](const RecordedOp& op) { return op.kind != OpKind::SetClip; });
    return r;
}

// The reference points into the log's vector and may dangle after the next entry is added, so
// callers fill it in before recording anything else.
RecordedOp& RecordingSurface::record(OpKind kind) {
    RecordedOp& op = m_ops.emplace_back();
    op.kind = kind;
    op.clip = m_clip;
    return op;
}

void RecordingSurface::setClip(std::optional<Rect> clip) {
    // Stored before recording, because the helper copies the current clip into the entry; the
    // other way round the entry would show the previous clip.
    m_clip = clip;
    record(OpKind::SetClip);
}

void RecordingSurface::fillRect(const Rect& r, Rgb color) {
    RecordedOp& op = record(OpKind::FillRect);
    op.rect = r;
    op.brush = color;
}

void RecordingSurface::line(Point from, Point to, Rgb color, int width) {
    RecordedOp& op = record(OpKind::Line);
    op.from = from;
    op.to = to;
    op.pen = color;
    op.penWidth = width;
}

// Right and bottom are exclusive, hence the + 1. A line from (2, 5) to (10, 5) of width 3 has
// reach 1: its box (2, 5)-(11, 6) grows to (1, 4)-(12, 7). Widths 0 and 1 have reach 0, and the
// end points may come in either order.
Rect RecordingSurface::lineBounds(Point from, Point to, int width) const {
    const int reach = std::max(width, 1) / 2;
    return Rect{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1}
        .inflate(reach, reach);
}

void RecordingSurface::setPixel(Point p, Rgb color) {
    RecordedOp& op = record(OpKind::Pixel);
    op.from = p;
    op.pen = color;
}

void RecordingSurface::ellipse(const Rect& box, std::optional<Rgb> penColor, int penWidth, std::optional<Rgb> fill) {
    RecordedOp& op = record(OpKind::Ellipse);
    op.rect = box;
    op.pen = penColor;
    op.penWidth = penWidth;
    op.brush = fill;
}

void RecordingSurface::text(const FontSpec& font, Rgb color, Point at, TextAnchor anchor, const Rect& clip,
                            std::optional<Rgb> opaque, std::string_view utf8) {
    RecordedOp& op = record(OpKind::Text);
    op.font = font;
    op.fontColor = color;
    op.from = at;
    op.anchor = anchor;
    op.rect = clip;
    op.brush = opaque;
    // Copied because the view's bytes belong to the caller and may be gone when the log is read.
    op.text = std::string(utf8);
}

// Treats the text as one line: a tab or a line break counts as one character here, unlike in the
// multi-line measure.
Size RecordingSurface::textExtent(const FontSpec& font, std::string_view utf8) {
    return Size{codePoints(utf8) * glyphWidth(font), lineHeight(font)};
}

Size RecordingSurface::multiLineTextExtent(const FontSpec& font, std::string_view utf8) {
    int widest = 0, lines = 1, column = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == '\r' || c == '\n') {
            // A CR LF pair is one break, so its second byte is skipped; a lone CR or LF also ends
            // a line.
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
            widest = std::max(widest, column);
            column = 0;
            ++lines;
        } else if (c == '\t') {
            // Moves to the next multiple of 8, at least one column on: 2 goes to 8, and 8 goes to
            // 16.
            column = (column / 8 + 1) * 8;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    // The last line has no break after it, so its width is taken in here.
    widest = std::max(widest, column);
    return Size{widest * glyphWidth(font), lines * lineHeight(font)};
}

std::unique_ptr<Surface> RecordingSurface::createBitmap(Size size) {
    auto bitmap = std::make_unique<RecordingSurface>(size);
    RecordedOp& op = record(OpKind::CreateBitmap);
    op.rect = Rect::fromBounds(0, 0, size.width, size.height);
    // The caller owns the bitmap. The log keeps a plain pointer that is of use only while the
    // caller keeps the bitmap alive; the same goes for the source pointers of the copy operations.
    op.surface = bitmap.get();
    return bitmap;
}

void RecordingSurface::copyFrom(const Surface& src, const Rect& srcRect, Point dst) {
    RecordedOp& op = record(OpKind::CopyFrom);
    op.surface = &src;
    op.rect = srcRect;
    op.from = dst;
}

void RecordingSurface::copyTransparentFrom(const Surface& src, const Rect& srcRect, Point dst, Rgb transparent) {
    RecordedOp& op = record(OpKind::CopyTransparentFrom);
    op.surface = &src;
    op.rect = srcRect;
    op.from = dst;
    op.transparent = transparent;
}

void RecordingSurface::putImage(const Image& image, Point dst) {
    RecordedOp& op = record(OpKind::PutImage);
    // Only the size is kept, so the log cannot tell two images of equal size apart.
    op.imageSize = image.size();
    op.from = dst;
}

void RecordingSurface::stretchFrom(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                                   std::optional<Rgb> transparent) {
    RecordedOp& op = record(OpKind::StretchFrom);
    op.surface = &src;
    op.rect = srcRect;
    op.target = dstRect;
    // Tells a copy without a key colour from one keyed on the colour that the field holds by
    // default.
    op.keyed = transparent.has_value();
    if (transparent) op.transparent = *transparent;
}

}  // namespace hl
