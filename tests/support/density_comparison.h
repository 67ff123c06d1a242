#pragma once
// Comparing the saver drawn at a monitor's scale with the saver at 96 ppi.
#include <array>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "gfx/image.h"

namespace hl {

/// An image shrunk to a size by a box filter (each pixel the mean of the
/// area it covers).
Image reduceTo(const Image& image, Size size);

/// The bounding box of what stands out from the ground in `region`: the
/// pixels differing by more than 24 in a channel from the region's first
/// pixel in their row (a ground that changes only from row to row).
Rect inkBox(const Image& image, const Rect& region);

/// The numerals of the saver's clock face as drawn at 96 ppi: one box (a
/// little larger than its ink) for each group of numeral-coloured pixels
/// standing within a few pixels of each other in `face`, left to right
/// and top to bottom (the digits of one numeral may stand 10 apart).
std::vector<Rect> numeralBoxes(const Image& image, const Rect& face);

/// The numeral ink in `box`: pixels at least half-way from the ground
/// colour to the numeral colour.
int numeralInk(const Image& image, const Rect& box);

/// The mean absolute difference per channel (red, green, blue) of two
/// images of one size.
std::array<double, 3> meanDifference(const Image& a, const Image& b);

/// How an image drawn at a higher density, reduced to the logical size,
/// differs from the one drawn at 96 ppi: empty when the saver's two
/// pictures' boxes lie within 3 pixels, the ink of every numeral within
/// `inkTolerance` (a share: 25 %), and the mean difference per channel
/// below 4 levels; else the faults, one a line. `figures` gets the
/// measured values, one a line.
std::string compareWithDesign(const Image& design, const Image& reduced, std::string* figures = nullptr,
                              double inkTolerance = 0.25);

/// The same for the about window's client area (388 x 203): empty when the
/// boxes of its text and of its close button lie within 3 pixels (their
/// right and bottom edges within 3 pixels and 3 % more: a text is set at a
/// whole pixel height, at most 1/19 below S times its own at 144 ppi) and
/// the mean difference per channel is below 16 levels (its dense 11-pixel
/// text, drawn at S times its height and reduced, comes out with other
/// strokes: about 7 to 13 levels on every engine).
std::string compareAboutWithDesign(const Image& design, const Image& reduced);

}  // namespace hl
