// The few libxlsxwriter calls the card writer makes. Where libxlsxwriter is a shared library
// (Debian's), it is loaded when a card is first written, not at the program's start: it brings
// a cryptography library whose loading costs about a millisecond, and only "保存为色卡…" and
// "转换为色卡…" need it. Where it is linked in (the Windows build), the calls are its own.
#pragma once

#include <xlsxwriter.h>

#include <string>

namespace velquor::record {

// Each call as the library declares it.
struct XlsxWriterCalls {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::workbook_close) workbook_close;
    decltype(&::lxw_strerror) lxw_strerror;
};

// The calls, the library loaded on the first; throws Error (Fault::file_not_written, `path` the
// file being written) where it cannot be loaded.
const XlsxWriterCalls& xlsxwriter_calls(const std::string& path);

// The same from the shared library `library` (a name as dlopen takes it): for the tests.
XlsxWriterCalls xlsxwriter_calls_from(const char* library, const std::string& path);

}  // namespace velquor::record
