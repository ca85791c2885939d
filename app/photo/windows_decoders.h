// Windows' own image decoders (WIC) for the photo types this build's Qt does not read on Windows
// (JPEG, GIF, TIFF: the Qt for Windows here is built without them): the first frame as 32-bit RGB
// with its EXIF orientation applied and its embedded profile as the image's colour space, for
// photo_reader to convert as it converts what Qt reads. Empty elsewhere than on Windows.
#pragma once

#include <functional>
#include <string>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QStringList>

namespace velquor::app {

struct WindowsDecoded {
    bool decoder = false;  // Windows has a decoder for the bytes
    QImage image;          // null where the decoder could not decode them
    std::string failure;   // why, then
};

// The photo in `bytes` by Windows' decoders. `check_size` sees the frame's size before its
// pixels are decoded, and may throw to refuse it.
WindowsDecoded decode_with_windows(const QByteArray& bytes,
                                   const std::function<void(QSize)>& check_size);

// Whether Windows has a decoder for `bytes` (its first bytes suffice).
bool windows_decodes(const QByteArray& bytes);

// The suffixes those decoders add to Qt's own ("jpg", "gif", "tif", ...); none elsewhere.
QStringList windows_decoder_suffixes();

}  // namespace velquor::app
