/*
 * Scans the whole file for marker byte pairs, without parsing segments, and compares where the
 * last scan start and the last image end lie.
 */
#include "app/photo/jpeg_end.h"

#include <cstddef>
#include <optional>

namespace velquor::app {

bool jpeg_reaches_its_end(std::span<const unsigned char> bytes) {
    std::optional<std::size_t> last_scan, last_end;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != 0xFF) continue;
        if (bytes[i + 1] == 0xDA) last_scan = i;
        if (bytes[i + 1] == 0xD9) last_end = i;
    }
    return last_scan && last_end && *last_end > *last_scan;
}

}  // namespace velquor::app
