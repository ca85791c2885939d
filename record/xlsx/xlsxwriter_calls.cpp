/*
 * Fills a table of pointers to the libxlsxwriter functions. With VELQUOR_XLSXWRITER_SONAME defined
 * they are looked up by name in a library opened at run time; otherwise they are the linked
 * functions. xlsxwriter_calls keeps one table for the whole process, so its path matters only
 * while loading, as the file an error names.
 */
#include "record/xlsx/xlsxwriter_calls.h"

#ifdef VELQUOR_XLSXWRITER_SONAME
#include <dlfcn.h>
#endif

#include <string>
#include <type_traits>

#include "core/error.h"

namespace velquor::record {

#ifdef VELQUOR_XLSXWRITER_SONAME

namespace {

// Call it straight after the failed dlopen or dlsym: dlerror reports the latest failure and clears
// it. It returns null where the lookup gave a null address without an error, hence the second
// wording.
[[noreturn]] void not_loaded(const char* library, const std::string& path) {
    FaultDetails details;
    details.path = path;
    details.value = std::string("找不到写入 .xlsx 文件所需的程序库 ") + library +
                    "（Debian 的 libxlsxwriter 软件包）";
    const char* why = dlerror();
    throw Error(Fault::file_not_written,
                "cannot write \"" + path + "\": cannot load " + library + ": " +
                    (why != nullptr ? why : "a call is missing"),
                details);
}

}  // namespace

XlsxWriterCalls xlsxwriter_calls_from(const char* library, const std::string& path) {
    // Loaded for good: the program may write several cards.
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) not_loaded(library, path);
    // The slot's own type drives the cast, so the compiler cannot notice a name paired with the
    // wrong field.
    const auto call = [&](auto& slot, const char* name) {
        void* symbol = dlsym(handle, name);
        if (symbol == nullptr) not_loaded(library, path);
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(symbol);
    };
    XlsxWriterCalls calls{};
    call(calls.workbook_new, "workbook_new");
    call(calls.workbook_add_worksheet, "workbook_add_worksheet");
    call(calls.worksheet_write_string, "worksheet_write_string");
    call(calls.workbook_close, "workbook_close");
    call(calls.lxw_strerror, "lxw_strerror");
    return calls;
}

const XlsxWriterCalls& xlsxwriter_calls(const std::string& path) {
    // A failed load throws before the static is set, so the next save tries again.
    static const XlsxWriterCalls calls = xlsxwriter_calls_from(VELQUOR_XLSXWRITER_SONAME, path);
    return calls;
}

#else

XlsxWriterCalls xlsxwriter_calls_from(const char*, const std::string&) {
    // In the order of the fields of XlsxWriterCalls.
    return {workbook_new, workbook_add_worksheet, worksheet_write_string, workbook_close,
            lxw_strerror};
}

const XlsxWriterCalls& xlsxwriter_calls(const std::string& path) {
    static const XlsxWriterCalls calls = xlsxwriter_calls_from(nullptr, path);
    return calls;
}

#endif

}  // namespace velquor::record
