/*
 * Writes a file under a passing name in the target's folder, then renames it over the target.
 * save_file is save_file_by with a stream as the writer, and failures reach the caller with the
 * chosen path, not the passing one.
 */
#include "record/saved_file.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <system_error>

#include "core/error.h"

namespace velquor::record {
namespace {

[[noreturn]] void not_written(const std::string& path, const std::string& why) {
    FaultDetails details;
    details.path = path;
    // The bare reason is kept apart so that save_file_by can take it up again under another path.
    details.value = why;
    throw Error(Fault::file_not_written, "cannot write \"" + path + "\": " + why, details);
}

std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

std::filesystem::path utf8_path(std::string_view utf8) {
    // char8_t text is read as UTF-8 on every platform; a narrow string would go through the
    // system's code page on Windows.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

void save_file_by(const std::string& path, const std::function<void(const std::string&)>& write) {
    const std::filesystem::path target = utf8_path(path);
    // A name of ASCII alone: a writer that opens files by narrow names (libxlsxwriter on
    // Windows) can open it from its folder.
    static std::atomic<unsigned> parts{0};
    // The same folder keeps the rename within one directory. The counter tells apart saves of one
    // run, the clock those of different runs.
    const std::filesystem::path part =
        target.parent_path() /
        (".velquor-part-" + std::to_string(++parts) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::error_code error;
    try {
        write(utf8_of(part));
    } catch (const Error& e) {
        std::filesystem::remove(part, error);
        // A writer may have named the part file; its reason is thrown again with the path the user
        // chose.
        if (e.fault() == Fault::file_not_written) not_written(path, e.details().value);
        throw;
    }
    std::filesystem::rename(part, target, error);
    if (error) {
        std::filesystem::remove(part, error);
        not_written(path, "the file could not take its name (" + error.message() + ")");
    }
}

void save_file(const std::string& path, std::string_view bytes) {
    save_file_by(path, [&](const std::string& part) {
        std::ofstream out(utf8_path(part), std::ios::binary | std::ios::trunc);
        if (!out) not_written(path, "the file cannot be created there");
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what the stream still buffers, so a full disk may show only here; hence
        // the test after it.
        out.close();
        if (!out) not_written(path, "the disk refused the write (is it full?)");
    });
}

}  // namespace velquor::record
