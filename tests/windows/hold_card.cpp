// Holds a file open the way a spreadsheet program holds the workbook it edits, so that the Wine
// tests can read a card that another program has open.
//
//   hold_card share-read|no-sharing FILE MARKER
//
// Opens FILE for reading and writing, sharing read access with other programs (share-read, as
// Excel and WPS do) or nothing at all (no-sharing), then writes MARKER and keeps FILE open
// until MARKER is deleted. Exit status 0, or 1 when FILE cannot be opened.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4 ||
        (std::wcscmp(argv[1], L"share-read") != 0 && std::wcscmp(argv[1], L"no-sharing") != 0)) {
        std::fputs("usage: hold_card share-read|no-sharing FILE MARKER\n", stderr);
        return 2;
    }
    const DWORD sharing = std::wcscmp(argv[1], L"share-read") == 0 ? FILE_SHARE_READ : 0;
    HANDLE file = CreateFileW(argv[2], GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_card: cannot open the file (error %lu)\n", GetLastError());
        return 1;
    }
    HANDLE marker = CreateFileW(argv[3], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_card: cannot write the marker (error %lu)\n", GetLastError());
        return 1;
    }
    CloseHandle(marker);
    // The test deletes the marker once it has read the card.
    while (GetFileAttributesW(argv[3]) != INVALID_FILE_ATTRIBUTES) Sleep(20);
    CloseHandle(file);
    return 0;
}
