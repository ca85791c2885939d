// Zip packages written in memory with every entry stored (not compressed), and a one-sheet
// .xlsx package around given sheet and shared-string parts: for tests and fuzz targets that
// need a workbook around a few bytes of XML.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velquor::testing {

// Builds zip packages as byte vectors, from raw records up to a minimal workbook. The workbook
// builder hands its XML parts to the stored-entry builder, which works out each entry's checksum
// and sizes and passes them on to the record writer. That writer checks nothing it is given, so a
// caller who fills in the records directly can produce headers that disagree with the data.
// Entries keep the order given, and no call shares state with another except the checksum table,
// which is filled once and then only read.
inline std::uint32_t crc32_of(std::string_view data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Eight shifts, one per bit, low bit first. For i = 128 the first seven only move the
            // bit down to 1, and the eighth yields 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// name -> content, in this order.
using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// One entry as a zip lists it: its data as they lie in the package (stored or deflated) and what
// the headers (local and central alike) declare of it, true or not.
struct ZipRecord {
    std::string name;
    std::uint32_t method = 0;  // 0 stored, 8 deflated
    std::string data;
    // Written to both headers as it stands, like the two sizes below; zip_of never compares them
    // with data.
    std::uint32_t crc = 0;
    std::uint32_t compressed_size = 0;
    std::uint32_t size = 0;
};

inline std::vector<unsigned char> zip_of(const std::vector<ZipRecord>& records) {
    std::vector<unsigned char> out;
    // Low byte first, as zip requires, and bits above the sixteenth are dropped. The target is a
    // parameter because the local headers and the directory are filled side by side.
    const auto u16 = [](std::vector<unsigned char>& v, std::uint32_t x) {
        v.push_back(static_cast<unsigned char>(x));
        v.push_back(static_cast<unsigned char>(x >> 8));
    };
    const auto u32 = [&](std::vector<unsigned char>& v, std::uint32_t x) {
        u16(v, x & 0xFFFF);
        u16(v, x >> 16);
    };
    // Gathered apart because the directory has to follow the last entry's data, yet repeats each
    // entry's fields.
    std::vector<unsigned char> directory;
    for (const ZipRecord& record : records) {
        // Taken before the local header is written, since the directory must point at its first
        // byte. After a first record named "a" with 3 bytes of data, the second starts at 30 + 1 +
        // 3 = 34.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const auto name_size = static_cast<std::uint32_t>(record.name.size());
        u32(out, 0x04034b50);
        for (const std::uint32_t x : {20u, 0u, record.method, 0u, 0x21u}) u16(out, x);  // 1980
        u32(out, record.crc);
        u32(out, record.compressed_size);
        u32(out, record.size);
        u16(out, name_size);
        u16(out, 0);
        out.insert(out.end(), record.name.begin(), record.name.end());
        out.insert(out.end(), record.data.begin(), record.data.end());

        u32(directory, 0x02014b50);
        // One field more than the local header: the version that made the entry comes before the
        // version needed to read it.
        for (const std::uint32_t x : {20u, 20u, 0u, record.method, 0u, 0x21u}) u16(directory, x);
        u32(directory, record.crc);
        u32(directory, record.compressed_size);
        u32(directory, record.size);
        for (const std::uint32_t x : {name_size, 0u, 0u, 0u, 0u}) u16(directory, x);
        u32(directory, 0);
        u32(directory, offset);
        directory.insert(directory.end(), record.name.begin(), record.name.end());
    }
    // Must be read before the directory is appended, or it would point past it.
    const auto directory_offset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    u32(out, 0x06054b50);
    // The counts are 16-bit fields, so they hold for at most 65535 records.
    for (const std::uint32_t x : {0u, 0u, static_cast<std::uint32_t>(records.size()),
                                  static_cast<std::uint32_t>(records.size())})
        u16(out, x);
    u32(out, static_cast<std::uint32_t>(directory.size()));
    u32(out, directory_offset);
    u16(out, 0);
    return out;
}

inline std::vector<unsigned char> stored_zip(const ZipEntries& entries) {
    std::vector<ZipRecord> records;
    for (const auto& [name, data] : entries) {
        // Stored data is not transformed, so one length serves as both compressed and full size.
        const auto size = static_cast<std::uint32_t>(data.size());
        records.push_back({name, 0, data, crc32_of(data), size, size});
    }
    return zip_of(records);
}

// A workbook whose first sheet is `sheet_xml`, with `strings_xml` as its shared-string part.
inline std::vector<unsigned char> one_sheet_xlsx(std::string sheet_xml, std::string strings_xml) {
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string rels_ns = "http://schemas.openxmlformats.org/package/2006/relationships";
    // A reader goes from the root relationships to the workbook, then through rId1 to the sheet,
    // so ids and targets must change together.
    return stored_zip({
        {"_rels/.rels", "<Relationships xmlns=\"" + rels_ns +
                            "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"" +
             rel +
             "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"" + rels_ns + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
             rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", std::move(sheet_xml)},
        {"xl/sharedStrings.xml", std::move(strings_xml)},
    });
}

}  // namespace velquor::testing
