#include "cards/card_file.h"

#include <filesystem>
#include <system_error>

#include "cards/sheet.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace velquor::cards {
namespace {

FaultDetails about_file(const std::string& path) {
    FaultDetails details;
    details.path = path;
    return details;
}

[[noreturn]] void cannot_open(const std::string& path, Fault fault, const std::string& why) {
    throw CardError(fault, "cannot open card \"" + path + "\": " + why, about_file(path));
}

// Why a path cannot be opened, in the words a user can act on.
[[noreturn]] void cannot_open(const std::string& path, const std::error_code& error) {
    if (error == std::errc::no_such_file_or_directory)
        cannot_open(path, Fault::card_file_missing, "no such file");
    std::string why;
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        why = "permission denied";
    else if (error == std::errc::too_many_symbolic_link_levels)
        why = "too many levels of symbolic links (a link that leads back to itself?)";
    else if (error == std::errc::filename_too_long)
        why = "the path is too long";
    else if (error == std::errc::not_a_directory)
        why = "a part of the path is not a folder";
    else
        why = error.message();
    cannot_open(path, Fault::card_file_unreadable, why);
}

[[noreturn]] void not_regular(const std::string& path) {
    cannot_open(path, Fault::card_file_unreadable,
                "not a regular file (a named pipe, a device or a socket)");
}

[[noreturn]] void too_large(const std::string& path) {
    throw CardError(Fault::card_file_too_large,
                    "card \"" + path + "\" is larger than " +
                        std::to_string(CardFile::kMaxBytes >> 20) +
                        " MiB: too large to be a colour card",
                    about_file(path));
}

// Refuses, before anything is opened, what cannot be a card: opening a named pipe with no
// writer would wait for ever, and a device may never end.
void check_regular_file(const std::string& path, const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) cannot_open(path, error);
    if (!std::filesystem::exists(status))
        cannot_open(path, Fault::card_file_missing, "no such file");
    if (std::filesystem::is_directory(status))
        cannot_open(path, Fault::card_file_is_folder, "it is a folder");
    if (!std::filesystem::is_regular_file(status)) not_regular(path);
}

}  // namespace

#ifdef _WIN32

CardFile::CardFile(const std::string& path) {
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    check_regular_file(path, file);
    const auto last_error = [] {
        return std::error_code(static_cast<int>(GetLastError()), std::system_category());
    };
    // Sharing every access leaves the file as usable to other programs as before.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) cannot_open(path, last_error());
    struct Closer {
        HANDLE handle;
        ~Closer() { CloseHandle(handle); }
    } closer{handle};
    // The path may have been replaced by something else since it was checked.
    if (GetFileType(handle) != FILE_TYPE_DISK) not_regular(path);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle, &size)) cannot_open(path, last_error());
    if (static_cast<std::uint64_t>(size.QuadPart) > kMaxBytes) too_large(path);
    if (size.QuadPart == 0) return;
    mapping_ = CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping_ == nullptr) cannot_open(path, last_error());
    const void* view = MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0);
    if (view == nullptr) {
        const std::error_code error = last_error();
        CloseHandle(mapping_);
        cannot_open(path, error);
    }
    data_ = static_cast<const unsigned char*>(view);
    size_ = static_cast<std::size_t>(size.QuadPart);
}

CardFile::~CardFile() {
    if (data_ != nullptr) UnmapViewOfFile(data_);
    if (mapping_ != nullptr) CloseHandle(mapping_);
}

#else

CardFile::CardFile(const std::string& path) {
    check_regular_file(path, std::filesystem::path(path));
    const auto last_error = [] { return std::error_code(errno, std::generic_category()); };
    // Without blocking, in case the path was replaced by a named pipe since it was checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) cannot_open(path, last_error());
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) cannot_open(path, last_error());
    if (!S_ISREG(info.st_mode)) not_regular(path);
    if (static_cast<std::uint64_t>(info.st_size) > kMaxBytes) too_large(path);
    if (info.st_size == 0) return;
    void* view =
        ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED) cannot_open(path, last_error());
    data_ = static_cast<const unsigned char*>(view);
    size_ = static_cast<std::size_t>(info.st_size);
}

CardFile::~CardFile() {
    if (data_ != nullptr) ::munmap(const_cast<unsigned char*>(data_), size_);
}

#endif

}  // namespace velquor::cards
