#include "eyedropper/x11/shm_screen_capture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <QGuiApplication>

namespace velquor {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Answer>
using Owned = std::unique_ptr<Answer, FreeReply>;

// Pixels that Format_RGB32 holds as they are: 24 bits of true colour in 32-bit words, red in
// the high byte, the lowest byte first in memory.
bool holds_rgb32(const xcb_setup_t* setup, const xcb_screen_t* screen) {
    if (screen->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    bool words = false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
         xcb_format_next(&format))
        if (format.data->depth == 24) words = format.data->bits_per_pixel == 32;
    if (!words) return false;
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth))
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
             xcb_visualtype_next(&visual))
            if (visual.data->visual_id == screen->root_visual)
                return visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       visual.data->red_mask == 0xff0000 && visual.data->green_mask == 0xff00 &&
                       visual.data->blue_mask == 0xff;
    return false;
}

constexpr std::size_t kPage = 4096;

}  // namespace

// Memory shared with the X server, handed to it as a file descriptor over its socket (so that a
// server elsewhere, or in another IPC namespace, cannot attach someone else's memory by a
// number: the request simply fails), and kept attached: reused from one capture to the next
// once the image of the last one is gone, the server then writes into pages it already has
// mapped, which takes a quarter of the time a fresh segment does.
struct ShmScreenCapture::Segment {
    QSize size;
    std::size_t bytes = 0;
    std::uint8_t* memory = nullptr;
    xcb_connection_t* xcb = nullptr;  // while the server has it attached
    xcb_shm_seg_t server_segment = 0;

    static std::shared_ptr<Segment> make(xcb_connection_t* connection, QSize size) {
        auto segment = std::make_shared<Segment>();
        segment->size = size;
        segment->bytes = std::size_t(size.width()) * std::size_t(size.height()) * 4;
        const int fd = memfd_create("velquor-screen-capture", MFD_CLOEXEC);
        if (fd == -1) return nullptr;
        void* memory =
            ftruncate(fd, static_cast<off_t>(segment->bytes)) == 0
                ? mmap(nullptr, segment->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                : MAP_FAILED;
        if (memory == MAP_FAILED) {
            close(fd);
            return nullptr;
        }
        segment->memory = static_cast<std::uint8_t*>(memory);
        // Mapped here now too, not page by page when the capture's pad bytes are set.
        for (std::size_t at = 0; at < segment->bytes; at += kPage) segment->memory[at] = 0;

        // xcb closes the descriptor once it has sent it; the mapping stays.
        const xcb_shm_seg_t server_segment = xcb_generate_id(connection);
        Owned<xcb_generic_error_t> refused(xcb_request_check(
            connection, xcb_shm_attach_fd_checked(connection, server_segment, fd, 0)));
        if (refused) return nullptr;
        segment->xcb = connection;
        segment->server_segment = server_segment;
        return segment;
    }

    ~Segment() {
        if (xcb != nullptr) {
            xcb_shm_detach(xcb, server_segment);
            xcb_flush(xcb);
        }
        if (memory != nullptr) munmap(memory, bytes);
    }
};

std::unique_ptr<ShmScreenCapture> ShmScreenCapture::open() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
    xcb_connection_t* xcb = x11->connection();
    // Qt's own switch for displays where shared memory misbehaves.
    if (qEnvironmentVariableIsSet("QT_X11_NO_MITSHM")) return nullptr;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(xcb, &xcb_shm_id);
    if (shm == nullptr || !shm->present) return nullptr;
    // Memory handed over as a descriptor needs version 1.2 of the extension.
    Owned<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(xcb, xcb_shm_query_version(xcb), nullptr));
    if (!version || version->major_version < 1 ||
        (version->major_version == 1 && version->minor_version < 2))
        return nullptr;
    const xcb_setup_t* setup = xcb_get_setup(xcb);
    const xcb_screen_iterator_t first = xcb_setup_roots_iterator(setup);
    if (first.rem == 0 || !holds_rgb32(setup, first.data)) return nullptr;
    return std::unique_ptr<ShmScreenCapture>(new ShmScreenCapture(xcb, first.data->root));
}

ShmScreenCapture::ShmScreenCapture(xcb_connection_t* connection, std::uint32_t root)
    : xcb_(connection), root_(root) {}

ShmScreenCapture::~ShmScreenCapture() = default;

bool ShmScreenCapture::holds_free_segment(QSize size) const {
    // A segment still held by an image (its run not over) is left to that image.
    return segment_ && segment_.use_count() == 1 && segment_->size == size;
}

bool ShmScreenCapture::read_into(const Segment& segment, QRect area) const {
    if (area.isEmpty() || area.size() != segment.size) return false;
    xcb_generic_error_t* error = nullptr;
    Owned<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
        xcb_,
        xcb_shm_get_image(
            xcb_, root_, static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
            static_cast<std::uint16_t>(area.width()), static_cast<std::uint16_t>(area.height()),
            ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment.server_segment, 0),
        &error));
    Owned<xcb_generic_error_t> refused(error);  // an area beyond the root window
    return reply && reply->depth == 24 && reply->size == segment.bytes;
}

void ShmScreenCapture::prepare(QRect area) {
    if (holds_free_segment(area.size())) return;
    segment_ = Segment::make(xcb_, area.size());
    // A first read has the server map the new pages now, in the pause, rather than during the
    // capture (a quarter of the capture's time against the whole); the capture overwrites it.
    if (segment_) read_into(*segment_, area);
}

QImage ShmScreenCapture::capture(QRect area) {
    if (!holds_free_segment(area.size())) segment_ = Segment::make(xcb_, area.size());
    const std::shared_ptr<Segment> segment = segment_;
    if (!segment || !read_into(*segment, area)) return QImage();

    // The fourth byte of an X pixel is padding with no set value; Format_RGB32 has it 0xff.
    auto* pixel = reinterpret_cast<std::uint32_t*>(segment->memory);
    const std::size_t count = segment->bytes / 4;
    for (std::size_t i = 0; i < count; ++i) pixel[i] |= 0xff000000u;

    // The image holds the segment until its last copy goes, on whichever thread that is.
    auto* held = new std::shared_ptr<Segment>(segment);
    return QImage(
        segment->memory, area.width(), area.height(), area.width() * 4, QImage::Format_RGB32,
        [](void* hold) { delete static_cast<std::shared_ptr<Segment>*>(hold); }, held);
}

}  // namespace velquor
