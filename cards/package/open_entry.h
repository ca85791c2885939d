// A zip package's entry opened for reading: a minizip reader of its own over the package's bytes,
// with the entry current in it. Inside the package folder only.
#pragma once

#include <minizip/unzip.h>

#include <cstdint>
#include <span>

namespace velquor::cards::package {

// One reader of the package's bytes with one entry current in it. Its package takes it back
// once the entry is read, for the next part: opening a reader searches the package's end.
struct OpenEntry {
    // The reader's place in the bytes: minizip reads through these functions, never a file.
    struct Cursor {
        std::span<const unsigned char> bytes;
        std::uint64_t at = 0;
    };
    Cursor cursor;
    unzFile reader = nullptr;
    bool opened = false;  // the entry's data are being read

    ~OpenEntry() {
        if (opened) unzCloseCurrentFile(reader);
        if (reader != nullptr) unzClose(reader);
    }
};

}  // namespace velquor::cards::package
