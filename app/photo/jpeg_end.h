// Whether a JPEG's bytes reach the end of its image. The JPEG decoder pads a file cut short with
// grey and calls it a warning; a photo half grey would be named as if it were whole.
#pragma once

#include <span>

namespace velquor::app {

// True where an end-of-image marker (FF D9) follows the last start of scan (FF DA; a progressive
// JPEG has many, its end after the last). Inside the coded data a byte FF is always followed by
// 00 or a restart marker, so the marker cannot be mistaken there; a thumbnail's end in the EXIF
// data comes before the main scan. False for bytes that hold no scan at all.
bool jpeg_reaches_its_end(std::span<const unsigned char> bytes);

}  // namespace velquor::app
