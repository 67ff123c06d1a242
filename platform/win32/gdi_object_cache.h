#pragma once
// The pens, brushes and fonts one device context draws with, kept for reuse.
#include <optional>
#include <vector>

#include "platform/win32/win_api.h"

namespace hl {

/// Selects pens, brushes and fonts into one device context, creating each
/// only on first use and keeping the few last used, so that drawing on every
/// timer tick does not create and delete GDI objects again and again. Owns
/// the objects; gives the device context its stock objects back on destruction.
class GdiObjectCache {
public:
    explicit GdiObjectCache(HDC dc);
    ~GdiObjectCache();
    GdiObjectCache(const GdiObjectCache&) = delete;
    GdiObjectCache& operator=(const GdiObjectCache&) = delete;

    /// A solid pen of the colour and width (round ends when wider than 1);
    /// no colour selects the null pen.
    void selectPen(std::optional<Rgb> color, int width);
    /// A solid brush of the colour; no colour selects the null brush.
    void selectBrush(std::optional<Rgb> color);
    void selectFont(const FontSpec& font);

private:
    struct PenKey {
        Rgb color;
        int width;
        friend bool operator==(const PenKey&, const PenKey&) = default;
    };
    /// One kind of object, most recently used first.
    template <typename Key>
    struct Entries {
        std::vector<std::pair<Key, HGDIOBJ>> items;
        HGDIOBJ find(const Key& key);
        /// Adds a new object; returns the one it pushed out, or null.
        HGDIOBJ add(const Key& key, HGDIOBJ object);
        void deleteAll();
    };

    void select(HGDIOBJ object, HGDIOBJ& current);

    HDC m_dc;
    Entries<PenKey> m_pens;
    Entries<Rgb> m_brushes;
    Entries<FontSpec> m_fonts;
    HGDIOBJ m_pen = nullptr, m_brush = nullptr, m_font = nullptr;  // selected now
};

}  // namespace hl
