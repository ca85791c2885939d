#include "cards/card_file.h"

#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>

#include "cards/sheet/sheet.h"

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
#ifdef _WIN32
    // A spreadsheet program that holds the card open without sharing it.
    else if (error.category() == std::system_category() &&
             (error.value() == ERROR_SHARING_VIOLATION || error.value() == ERROR_LOCK_VIOLATION))
        cannot_open(path, Fault::card_file_in_use, "the file is in use by another program");
#endif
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

#ifndef _WIN32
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
#endif

}  // namespace

#ifdef _WIN32

namespace {

// The errors that cannot_open words for the user, as their portable conditions.
std::error_code last_error() {
    const DWORD code = GetLastError();
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_ACCESS_DENIED:
            return std::make_error_code(std::errc::permission_denied);
        case ERROR_FILENAME_EXCED_RANGE:
            return std::make_error_code(std::errc::filename_too_long);
        default:
            return std::error_code(static_cast<int>(code), std::system_category());
    }
}

// Windows' file functions refuse a path of MAX_PATH (260) characters or more unless it is
// written whole as "\\?\C:\..." or "\\?\UNC\server\share\...", a form they take as it
// stands: absolute, with "\" alone between the names and no "." or "..".
std::wstring path_for_windows(const std::filesystem::path& file) {
    constexpr std::size_t kShortEnough = 248;  // a folder's limit, below a file's
    std::wstring text = file.wstring();
    if (text.size() < kShortEnough || text.starts_with(L"\\\\?\\") || text.starts_with(L"\\\\.\\"))
        return text;
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(file, error);
    if (error) return text;
    text = full.lexically_normal().make_preferred().wstring();
    if (text.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + text.substr(2);
    return L"\\\\?\\" + text;
}

// Refuses, before anything is opened, what is not a file. (Windows' own stat functions take no
// "\\?\" path.)
void check_file(const std::string& path, const std::wstring& file) {
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &attributes))
        cannot_open(path, last_error());
    if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        cannot_open(path, Fault::card_file_is_folder, "it is a folder");
}

// The size and the time of the last write of an open file.
std::pair<std::uint64_t, std::int64_t> size_and_write_time(const std::string& path, HANDLE handle) {
    LARGE_INTEGER size;
    FILETIME written;
    if (!GetFileSizeEx(handle, &size) || !GetFileTime(handle, nullptr, nullptr, &written))
        cannot_open(path, last_error());
    return {static_cast<std::uint64_t>(size.QuadPart),
            static_cast<std::int64_t>((std::uint64_t{written.dwHighDateTime} << 32) |
                                      written.dwLowDateTime)};
}

}  // namespace

CardFile::CardFile(const std::string& path) : path_(path) {
    const std::wstring file =
        path_for_windows(std::filesystem::path(std::u8string(path.begin(), path.end())));
    check_file(path, file);
    // Sharing every access leaves the file as usable to other programs as before.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) cannot_open(path, last_error());
    // Kept open until the file is read, to see whether it changed meanwhile.
    struct Closer {
        HANDLE handle;
        ~Closer() {
            if (handle != nullptr) CloseHandle(handle);
        }
    } closer{handle};
    // The path may have been replaced by something else since it was checked.
    if (GetFileType(handle) != FILE_TYPE_DISK) not_regular(path);
    std::tie(opened_size_, opened_write_time_) = size_and_write_time(path, handle);
    if (opened_size_ > kMaxBytes) too_large(path);
    if (opened_size_ > 0) {
        // A mapped file cannot be cut short by another program: it keeps its size while mapped.
        mapping_ = CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (mapping_ == nullptr) cannot_open(path, last_error());
        const void* view = MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0);
        if (view == nullptr) {
            const std::error_code error = last_error();
            CloseHandle(mapping_);
            cannot_open(path, error);
        }
        data_ = static_cast<const unsigned char*>(view);
        size_ = static_cast<std::size_t>(opened_size_);
    }
    handle_ = handle;
    closer.handle = nullptr;
}

CardFile::~CardFile() {
    if (data_ != nullptr) UnmapViewOfFile(data_);
    if (mapping_ != nullptr) CloseHandle(mapping_);
    CloseHandle(handle_);
}

bool CardFile::changed() const {
    LARGE_INTEGER size;
    FILETIME written;
    if (!GetFileSizeEx(handle_, &size) || !GetFileTime(handle_, nullptr, nullptr, &written))
        return true;
    const auto write_time = static_cast<std::int64_t>(
        (std::uint64_t{written.dwHighDateTime} << 32) | written.dwLowDateTime);
    return static_cast<std::uint64_t>(size.QuadPart) != opened_size_ ||
           write_time != opened_write_time_;
}

#else

namespace {

std::error_code last_error() { return std::error_code(errno, std::generic_category()); }

std::int64_t write_time_of(const struct stat& info) {
    return std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
}

}  // namespace

CardFile::CardFile(const std::string& path) : path_(path) {
    check_regular_file(path, std::filesystem::path(path));
    // Without blocking, in case the path was replaced by a named pipe since it was checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) cannot_open(path, last_error());
    // Kept open until the file is read, to see whether it changed meanwhile.
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0) ::close(fd);
        }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) cannot_open(path, last_error());
    if (!S_ISREG(info.st_mode)) not_regular(path);
    opened_size_ = static_cast<std::uint64_t>(info.st_size);
    opened_write_time_ = write_time_of(info);
    if (opened_size_ > kMaxBytes) too_large(path);
    if (opened_size_ > 0) {
        const auto size = static_cast<std::size_t>(opened_size_);
        void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (view == MAP_FAILED) cannot_open(path, last_error());
        try {
            guard_ = std::make_unique<MappingGuard>(view, size);
        } catch (...) {
            ::munmap(view, size);
            throw;
        }
        data_ = static_cast<const unsigned char*>(view);
        size_ = size;
    }
    fd_ = fd;
    closer.fd = -1;
}

CardFile::~CardFile() {
    guard_.reset();
    if (data_ != nullptr) ::munmap(const_cast<unsigned char*>(data_), size_);
    ::close(fd_);
}

bool CardFile::changed() const {
    if (guard_ && guard_->cut_short()) return true;
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return true;
    return static_cast<std::uint64_t>(info.st_size) != opened_size_ ||
           write_time_of(info) != opened_write_time_;
}

#endif

}  // namespace velquor::cards
