/*
 * Decodes the first frame of an image held in memory through WIC and hands it on as an upright
 * 32-bit QImage tagged with its own colour space. open_decoder builds a factory, a stream over the
 * bytes and a decoder, in that order, since each step needs the one before. decode_with_windows
 * then asks the frame's size, lets the caller refuse it, converts and copies the pixels, turns
 * them and attaches the profile. The stream reads the caller's bytes in place, so they must stay
 * alive and unchanged while a Decoder exists. Off Windows the same three functions give empty
 * answers.
 */
#include "app/photo/windows_decoders.h"

#if defined(Q_OS_WIN)
#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <vector>

#include <QColorSpace>
#include <QTransform>

#include "app/photo/exif_orientation.h"

#endif

namespace velquor::app {

#if defined(Q_OS_WIN)

namespace {

// Releases a COM pointer when it goes.
template <typename T>
class Com {
  public:
    Com() = default;
    ~Com() {
        if (p_ != nullptr) p_->Release();
    }
    // A copy would hold the same pointer without a reference of its own, and both destructors
    // would release it.
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    // For calls that write a new pointer. What was held is overwritten without a Release, so pass
    // only an empty holder.
    T** out() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

// Members go in reverse order: the decoder is released before the stream it reads, and the factory
// last.
struct Decoder {
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
};

// A decoder for `bytes`, held in `decoder`; false where Windows has none.
bool open_decoder(const QByteArray& bytes, Decoder& decoder) {
    // COM on this thread: Qt has it already on the event loop's; a second call only counts.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)com;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory,
                                reinterpret_cast<void**>(decoder.factory.out()))))
        return false;
    if (FAILED(decoder.factory->CreateStream(decoder.stream.out()))) return false;
    // WIC does not copy this memory, and the const_cast is there only because the parameter is not
    // const.
    if (FAILED(decoder.stream->InitializeFromMemory(
            reinterpret_cast<BYTE*>(const_cast<char*>(bytes.constData())),
            static_cast<DWORD>(bytes.size()))))
        return false;
    return SUCCEEDED(decoder.factory->CreateDecoderFromStream(
        decoder.stream.get(), nullptr, WICDecodeMetadataCacheOnLoad, decoder.decoder.out()));
}

// The EXIF orientation (1 to 8) of a frame; 1 where it has none.
int orientation_of(IWICBitmapFrameDecode& frame) {
    Com<IWICMetadataQueryReader> query;
    if (FAILED(frame.GetMetadataQueryReader(query.out()))) return 1;
    // A JPEG keeps its EXIF directory inside the APP1 segment, a TIFF has the tag in its own
    // directory, so both paths are tried.
    for (const wchar_t* name : {L"/app1/ifd/{ushort=274}", L"/ifd/{ushort=274}"}) {
        PROPVARIANT value;
        PropVariantInit(&value);
        // A value of another type counts as not found. It becomes 0, which the range check below
        // turns away, and the next path is tried.
        const bool found = SUCCEEDED(query->GetMetadataByName(name, &value)) && value.vt == VT_UI2;
        const int orientation = found ? value.uiVal : 0;
        PropVariantClear(&value);
        if (orientation >= 1 && orientation <= 8) return orientation;
    }
    return 1;
}

// The image as its EXIF orientation says it is to be seen.
QImage upright(QImage image, int orientation) {
    switch (orientation) {
        case 2:
            return image.mirrored(true, false);
        case 3:
            return image.mirrored(true, true);
        case 4:
            return image.mirrored(false, true);
        case 5:
            // Turning and then mirroring swaps rows and columns: in an image of height h, pixel
            // (x, y) goes to (h-1-y, x) by the turn and to (y, x) by the mirroring.
            return image.transformed(QTransform().rotate(90)).mirrored(true, false);
        case 6:
            return image.transformed(QTransform().rotate(90));
        case 7:
            return image.transformed(QTransform().rotate(270)).mirrored(true, false);
        case 8:
            return image.transformed(QTransform().rotate(270));
        default:
            return image;
    }
}

// The frame's embedded ICC profile as a colour space; an invalid one where it has none.
QColorSpace colour_space_of(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame) {
    UINT count = 0;
    // With no array to fill, the call reports only how many contexts the frame has.
    if (FAILED(frame.GetColorContexts(0, nullptr, &count)) || count == 0) return {};
    std::vector<IWICColorContext*> contexts(count, nullptr);
    // WIC fills contexts that the caller has created; it does not make them itself.
    for (UINT i = 0; i < count; ++i) factory.CreateColorContext(&contexts[i]);
    QColorSpace space;
    if (SUCCEEDED(frame.GetColorContexts(count, contexts.data(), &count))) {
        // Stops at the first context that gives a valid colour space. Contexts that carry no
        // profile bytes, such as a bare EXIF colour space number, are passed over.
        for (UINT i = 0; i < count && !space.isValid(); ++i) {
            WICColorContextType type;
            UINT size = 0;
            if (contexts[i] == nullptr || FAILED(contexts[i]->GetType(&type)) ||
                type != WICColorContextProfile ||
                FAILED(contexts[i]->GetProfileBytes(0, nullptr, &size)) || size == 0)
                continue;
            QByteArray profile(static_cast<qsizetype>(size), Qt::Uninitialized);
            if (SUCCEEDED(contexts[i]->GetProfileBytes(
                    size, reinterpret_cast<BYTE*>(profile.data()), &size)))
                space = QColorSpace::fromIccProfile(profile);
        }
    }
    // The vector holds raw pointers, so they are released here whether or not the contexts could
    // be filled.
    for (IWICColorContext* context : contexts)
        if (context != nullptr) context->Release();
    return space;
}

}  // namespace

bool windows_decodes(const QByteArray& bytes) {
    Decoder decoder;
    return open_decoder(bytes, decoder);
}

WindowsDecoded decode_with_windows(const QByteArray& bytes,
                                   const std::function<void(QSize)>& check_size) {
    Decoder decoder;
    if (!open_decoder(bytes, decoder)) return {};
    // From here on a failure says that a decoder exists, which sets it apart from the empty result
    // above, where Windows has none.
    const auto failed = [](const char* why) { return WindowsDecoded{true, QImage(), why}; };
    Com<IWICBitmapFrameDecode> frame;
    UINT width = 0, height = 0;
    if (FAILED(decoder.decoder->GetFrame(0, frame.out())) ||
        FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0)
        return failed("Windows' decoder finds no image in it");
    // Runs before the image is allocated, so a refused photo costs no pixel memory. Sizes beyond
    // INT_MAX are clamped: a width of 3000000000 is reported as 2147483647 and not as a negative
    // number.
    check_size(QSize(static_cast<int>(std::min<UINT>(width, INT_MAX)),
                     static_cast<int>(std::min<UINT>(height, INT_MAX))));
    Com<IWICFormatConverter> converter;
    if (FAILED(decoder.factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return failed("Windows' decoder cannot give its pixels");
    // 32bppBGR is Qt's 32-bit RGB byte for byte: blue, green, red, and one unused.
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull()) return failed("no memory for the photo");
    if (FAILED(converter->CopyPixels(nullptr, static_cast<UINT>(image.bytesPerLine()),
                                     static_cast<UINT>(image.sizeInBytes()), image.bits())))
        return failed("Windows' decoder cannot decode it");
    // The unused byte is made opaque, as RGB32 has it.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // For example 0x00102030 becomes 0xFF102030; the colour bytes stay as they are.
        for (int x = 0; x < image.width(); ++x) line[x] |= 0xFF000000u;
    }
    // Wine's JPEG decoder reports no metadata: the JPEG's own EXIF block says it then.
    int orientation = orientation_of(*frame.get());
    // A 1 can mean either an upright photo or no tag found, so the bytes are searched in both
    // cases.
    if (orientation == 1)
        orientation = exif_orientation({reinterpret_cast<const unsigned char*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())});
    image = upright(std::move(image), orientation);
    // This only labels the pixels with their colour space; their values are not converted here.
    image.setColorSpace(colour_space_of(*decoder.factory.get(), *frame.get()));
    return {true, std::move(image), {}};
}

QStringList windows_decoder_suffixes() {
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
            QStringLiteral("tif"), QStringLiteral("tiff")};
}

#else

// The decoder flag stays false, and check_size is not called.
WindowsDecoded decode_with_windows(const QByteArray&, const std::function<void(QSize)>&) {
    return {};
}

bool windows_decodes(const QByteArray&) { return false; }

QStringList windows_decoder_suffixes() { return {}; }

#endif

}  // namespace velquor::app
