#pragma once
// TGraphic: the base of the picture classes a TPicture holds.
#include <cstdint>
#include <span>

namespace hl {

class TCanvas;

/// A picture format: a picture class registered by name in the class
/// registry (decor registers "TGIFImage"), read from its own stored data.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Draws the picture with its top-left corner at (x, y); with
    /// `transparent`, the picture's transparent pixels are left out.
    virtual void Draw(TCanvas& canvas, int x, int y, bool transparent) = 0;
    /// Reads the class's own stored data; std::runtime_error when malformed.
    virtual void ReadData(std::span<const std::uint8_t> data) = 0;
};

}  // namespace hl
