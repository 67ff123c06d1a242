#pragma once
// Exact comparison of rendered images with reference PNGs kept in the sources.
#include <string>

#include "gfx/image.h"

namespace hl {

/// Compares `actual` pixel by pixel with the PNG at referencePath. Returns an
/// empty string when they match, else the reason; on a mismatch it writes
/// `<name>.actual.png` and `<name>.diff.png` (differing pixels red over a
/// faded copy of the reference) into the working directory and names them.
/// With the environment variable HL_REGENERATE_REFERENCES=1 it writes the
/// reference from `actual` instead and reports a match.
std::string compareWithReference(const Image& actual, const std::string& referencePath);

/// Reads an 8-bit PNG into RGB pixels; false when the file cannot be read.
bool readPng(const std::string& path, Image& image);

}  // namespace hl
