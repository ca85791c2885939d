// A photo as "图片取色" shows and samples it: decoded with the EXIF orientation applied, its
// embedded colour profile converted to sRGB (16-bit images reduced after the conversion), as
// 32-bit RGB. Photos come from anywhere and are held to the same standard as cards: what cannot
// be read, or would take more memory than a real photo does, is refused with why.
#pragma once

#include <cstdint>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace velquor::app {

// Real photos up to 100 megapixels open; beyond that the reader refuses before decoding.
inline constexpr std::uint64_t kMaxPhotoPixels = 100'000'000;

// The photo in the file at `path`. Throws Error: photo_unreadable, photo_not_an_image,
// photo_too_large (before any decoding, from the file's header) or photo_damaged (a JPEG cut
// short among them).
QImage read_photo(const QString& path);
// The same for a photo's bytes; `name` stands for its file in the messages.
QImage read_photo_bytes(const QByteArray& bytes, const QString& name);
// An image the clipboard holds, in sRGB as a read photo is.
QImage photo_from_image(QImage image);

// The lower-case file name suffixes of the image types this build reads ("png", "jpg", ...),
// asked of Qt's image readers when first needed, with those of Windows' own decoders there.
const QStringList& photo_suffixes();
// Whether `path` has one of those suffixes.
bool has_photo_suffix(const QString& path);
// Whether a dropped file opens as a photo: one of those suffixes, and bytes a reader takes.
bool reads_as_photo(const QString& path);
// "图片 (*.png *.jpg …)" for the file dialog.
QString photo_dialog_filter();

}  // namespace velquor::app
