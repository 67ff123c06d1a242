/*
 * Finds GDI pens, brushes and fonts by the values they were made from and creates them on a miss,
 * keeping at most twelve of each kind, ordered by last use. A select call looks the object up,
 * creates it if needed and selects it; only then does a new one join its list, which may push out
 * the one unused for longest. That order keeps a selected object from being deleted. The device
 * context must outlive the cache, whose destructor still selects into it.
 */
#include "platform/win32/gdi_object_cache.h"

#include "platform/win32/wide_text.h"

namespace hl {

namespace {

// Few are in use at once: a tick draws with two or three pens and brushes.
constexpr std::size_t kCapacity = 12;

}  // namespace

template <typename Key>
HGDIOBJ GdiObjectCache::Entries<Key>::find(const Key& key) {
    // A hit moves to the front: finding C in A, B, C leaves C, A, B. The entry is copied first
    // because erasing invalidates references into the vector.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].first == key) {
            auto item = items[i];
            items.erase(items.begin() + std::ptrdiff_t(i));
            items.insert(items.begin(), item);
            return item.second;
        }
    }
    return nullptr;
}

template <typename Key>
HGDIOBJ GdiObjectCache::Entries<Key>::add(const Key& key, HGDIOBJ object) {
    // The thirteenth entry pushes out the last one, which the caller must then delete.
    items.insert(items.begin(), {key, object});
    if (items.size() <= kCapacity) return nullptr;
    HGDIOBJ out = items.back().second;
    items.pop_back();
    return out;
}

template <typename Key>
void GdiObjectCache::Entries<Key>::deleteAll() {
    for (auto& item : items) DeleteObject(item.second);
    items.clear();
}

GdiObjectCache::GdiObjectCache(HDC dc) : m_dc(dc) {}

GdiObjectCache::~GdiObjectCache() {
    // GDI does not delete a pen or brush that is still selected, so stock objects take their
    // places first.
    SelectObject(m_dc, GetStockObject(BLACK_PEN));
    SelectObject(m_dc, GetStockObject(WHITE_BRUSH));
    SelectObject(m_dc, GetStockObject(SYSTEM_FONT));
    m_pens.deleteAll();
    m_brushes.deleteAll();
    m_fonts.deleteAll();
}

void GdiObjectCache::select(HGDIOBJ object, HGDIOBJ& current) {
    if (object != current) SelectObject(m_dc, object);
    current = object;
}

void GdiObjectCache::selectPen(std::optional<Rgb> color, int width) {
    if (!color) return select(GetStockObject(NULL_PEN), m_pen);
    // Widths below 1 share the entry of width 1, so asking for 0 and then 1 makes a single pen.
    PenKey key{*color, width < 1 ? 1 : width};
    HGDIOBJ pen = m_pens.find(key);
    if (pen) return select(pen, m_pen);
    // A solid pen wider than one pixel has round ends and joins.
    pen = CreatePen(PS_SOLID, key.width, colorRef(key.color));
    select(pen, m_pen);
    if (HGDIOBJ old = m_pens.add(key, pen)) DeleteObject(old);
}

void GdiObjectCache::selectBrush(std::optional<Rgb> color) {
    if (!color) return select(GetStockObject(NULL_BRUSH), m_brush);
    HGDIOBJ brush = m_brushes.find(*color);
    if (brush) return select(brush, m_brush);
    brush = CreateSolidBrush(colorRef(*color));
    select(brush, m_brush);
    if (HGDIOBJ old = m_brushes.add(*color, brush)) DeleteObject(old);
}

void GdiObjectCache::selectFont(const FontSpec& request) {
    HGDIOBJ font = m_fonts.find(request);
    if (font) return select(font, m_font);
    std::wstring face = toWide(request.name);
    font = CreateFontW(request.height, 0, 0, 0, request.bold ? FW_BOLD : FW_NORMAL, request.italic ? TRUE : FALSE,
                       FALSE, FALSE, DWORD(request.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    select(font, m_font);
    if (HGDIOBJ old = m_fonts.add(request, font)) DeleteObject(old);
}

}  // namespace hl
