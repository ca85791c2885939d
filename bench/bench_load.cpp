// The whole card load (read, card map, conversion, colour index) on cards of 1,000 to 1,000,000
// colours. The cards are written once into a temporary folder: .xlsx through libzip (deflated
// parts, shared strings, as spreadsheet programs save them), .xls as a BIFF8 workbook in a
// compound file written here by hand (one sheet, shared strings, LABELSST cells).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/card_loader.h"

namespace {

namespace fs = std::filesystem;

// Row i of every card: a unique name, its colour text and its distinct R,G,B value.
struct Colour {
    std::string name, hex, value;
};

Colour colour_of(std::uint32_t i) {
    const unsigned r = i % 256, g = i / 256 % 256, b = i / 65536 % 256;
    char hex[8], value[16];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", r, g, b);
    std::snprintf(value, sizeof value, "%u,%u,%u", r, g, b);
    return {"C" + std::to_string(i), hex, value};
}

// ---- .xlsx ----------------------------------------------------------------------------------

// libzip reads a part's text only when the archive is closed: each text must live till then.
void add_part(zip_t* zip, const char* name, const std::string& text) {
    zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
    if (!source || zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8) < 0)
        throw std::runtime_error(std::string("cannot add ") + name);
}

void write_xlsx(const std::string& path, std::uint32_t colours) {
    std::string strings, sheet;
    strings.reserve(std::size_t{colours} * 60);
    sheet.reserve(std::size_t{colours} * 110);
    strings +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
        std::to_string(3ull * colours) + "\" uniqueCount=\"" + std::to_string(3ull * colours) +
        "\">";
    sheet +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (std::uint32_t i = 0; i < colours; ++i) {
        const Colour c = colour_of(i);
        strings += "<si><t>" + c.name + "</t></si><si><t>" + c.hex + "</t></si><si><t>" + c.value +
                   "</t></si>";
        const std::string row = std::to_string(i + 1);
        sheet += "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"s\"><v>" +
                 std::to_string(3ull * i) + "</v></c><c r=\"B" + row + "\" t=\"s\"><v>" +
                 std::to_string(3ull * i + 1) + "</v></c><c r=\"C" + row + "\" t=\"s\"><v>" +
                 std::to_string(3ull * i + 2) + "</v></c></row>";
    }
    strings += "</sst>";
    sheet += "</sheetData></worksheet>";

    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("cannot create " + path);
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string content_types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
        "Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
        "Extension=\"xml\" ContentType=\"application/xml\"/><Override "
        "PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/><Override "
        "PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/><Override "
        "PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>";
    const std::string package_rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    const std::string workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
        rel +
        "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" "
        "r:id=\"rId1\"/></sheets></workbook>";
    const std::string workbook_rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        rel +
        "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
        "Type=\"" +
        rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    add_part(zip, "[Content_Types].xml", content_types);
    add_part(zip, "_rels/.rels", package_rels);
    add_part(zip, "xl/workbook.xml", workbook);
    add_part(zip, "xl/_rels/workbook.xml.rels", workbook_rels);
    add_part(zip, "xl/worksheets/sheet1.xml", sheet);
    add_part(zip, "xl/sharedStrings.xml", strings);
    if (zip_close(zip) < 0) throw std::runtime_error("cannot write " + path);
}

// ---- .xls -----------------------------------------------------------------------------------

void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void record(std::string& out, unsigned id, const std::string& data) {
    put16(out, id);
    put16(out, static_cast<unsigned>(data.size()));
    out += data;
}

std::string bof(unsigned type) {
    std::string data;
    put16(data, 0x0600);  // BIFF8
    put16(data, type);    // 0x0005 workbook globals, 0x0010 worksheet
    put16(data, 0x0DBB);  // build
    put16(data, 1996);    // year
    put32(data, 0);
    put32(data, 0x0006);
    return data;
}

// A BIFF8 Workbook stream: globals (BOF, CODEPAGE, BOUNDSHEET, SST, EOF), then the one sheet.
std::string workbook_stream(std::uint32_t colours) {
    // SST: strings are never cut across records; a CONTINUE starts when the next does not fit.
    std::vector<std::string> sst_records(1);
    put32(sst_records[0], 3 * colours);
    put32(sst_records[0], 3 * colours);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const Colour c = colour_of(i);
        for (const std::string* text : {&c.name, &c.hex, &c.value}) {
            std::string entry;
            put16(entry, static_cast<unsigned>(text->size()));
            entry += '\0';  // 8-bit characters
            entry += *text;
            if (sst_records.back().size() + entry.size() > 8224) sst_records.emplace_back();
            sst_records.back() += entry;
        }
    }

    std::string globals;
    record(globals, 0x0809, bof(0x0005));
    std::string code_page;
    put16(code_page, 1200);
    record(globals, 0x0042, code_page);
    const std::size_t boundsheet_at = globals.size() + 4;
    std::string sheet_entry;
    put32(sheet_entry, 0);  // the sheet's offset, set below
    put16(sheet_entry, 0);  // visible worksheet
    sheet_entry += static_cast<char>(6);
    sheet_entry += '\0';
    sheet_entry += "Sheet1";
    record(globals, 0x0085, sheet_entry);
    record(globals, 0x00FC, sst_records[0]);
    for (std::size_t i = 1; i < sst_records.size(); ++i) record(globals, 0x003C, sst_records[i]);
    record(globals, 0x000A, "");

    const auto sheet_offset = static_cast<std::uint32_t>(globals.size());
    for (int b = 0; b < 4; ++b)
        globals[boundsheet_at + b] = static_cast<char>((sheet_offset >> (8 * b)) & 0xFF);

    std::string sheet;
    record(sheet, 0x0809, bof(0x0010));
    for (std::uint32_t i = 0; i < colours; ++i) {
        for (unsigned col = 0; col < 3; ++col) {
            std::string cell;
            put16(cell, i);
            put16(cell, col);
            put16(cell, 0x0F);  // default cell format
            put32(cell, 3 * i + col);
            record(sheet, 0x00FD, cell);
        }
    }
    record(sheet, 0x000A, "");
    return globals + sheet;
}

// A version 3 compound file (512-byte sectors) holding the one stream "Workbook". The FAT
// sectors are listed in the header alone, which holds up to 109 of them: about 7 MB.
std::string compound_file(std::string stream) {
    constexpr std::uint32_t kSector = 512, kEnd = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD,
                            kFree = 0xFFFFFFFF;
    if (stream.size() < 4096) stream.resize(4096, '\0');  // keep it out of the mini stream
    const std::uint32_t stream_size = static_cast<std::uint32_t>(stream.size());
    stream.resize((stream.size() + kSector - 1) / kSector * kSector, '\0');
    const std::uint32_t stream_sectors = static_cast<std::uint32_t>(stream.size() / kSector);
    // Sectors: the stream, then one directory sector, then the FAT sectors.
    std::uint32_t fat_sectors = 1;
    while (fat_sectors * (kSector / 4) < stream_sectors + 1 + fat_sectors) ++fat_sectors;
    if (fat_sectors > 109) throw std::runtime_error("workbook too large for the header DIFAT");
    const std::uint32_t directory_sector = stream_sectors;

    std::string fat;
    for (std::uint32_t s = 0; s < stream_sectors; ++s)
        put32(fat, s + 1 < stream_sectors ? s + 1 : kEnd);
    put32(fat, kEnd);  // the directory
    for (std::uint32_t s = 0; s < fat_sectors; ++s) put32(fat, kFatSector);
    fat.resize(std::size_t{fat_sectors} * kSector, '\xFF');

    auto entry = [](const std::u16string& name, unsigned type, std::uint32_t start,
                    std::uint32_t size, std::uint32_t child) {
        std::string e;
        for (char16_t ch : name) put16(e, ch);
        e.resize(64, '\0');
        put16(e, static_cast<unsigned>((name.size() + 1) * 2));
        e += static_cast<char>(type);
        e += static_cast<char>(1);  // black
        put32(e, kFree);            // left sibling
        put32(e, kFree);            // right sibling
        put32(e, child);
        e.resize(116, '\0');  // CLSID, state bits, times
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        return e;
    };
    std::string directory =
        entry(u"Root Entry", 5, kEnd, 0, 1) + entry(u"Workbook", 2, 0, stream_size, kFree);
    while (directory.size() < kSector) directory += entry(u"", 0, kFree, 0, kFree);

    std::string header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.resize(24, '\0');
    put16(header, 0x003E);  // minor version
    put16(header, 0x0003);  // major version 3
    put16(header, 0xFFFE);  // little-endian
    put16(header, 9);       // 512-byte sectors
    put16(header, 6);       // 64-byte mini sectors
    header.resize(44, '\0');
    put32(header, fat_sectors);
    put32(header, directory_sector);
    put32(header, 0);
    put32(header, 4096);  // mini stream cut-off
    put32(header, kEnd);  // no mini FAT
    put32(header, 0);
    put32(header, kEnd);  // no DIFAT sectors
    put32(header, 0);
    for (std::uint32_t i = 0; i < 109; ++i)
        put32(header, i < fat_sectors ? directory_sector + 1 + i : kFree);
    return header + stream + directory + fat;
}

void write_xls(const std::string& path, std::uint32_t colours) {
    std::ofstream(path, std::ios::binary) << compound_file(workbook_stream(colours));
}

// ---- benchmarks ------------------------------------------------------------------------------

// VELQUOR_BENCH_CARDS names a folder where the cards are written and kept (to measure a load in
// a process of its own); else a temporary folder, removed at the end.
const char* kept_folder() { return std::getenv("VELQUOR_BENCH_CARDS"); }

const fs::path& card_folder() {
    static const fs::path folder = [] {
        fs::path dir = kept_folder()
                           ? fs::path(kept_folder())
                           : fs::temp_directory_path() /
                                 ("velquor-bench-load-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        return dir;
    }();
    return folder;
}

// The card of `colours` colours in the given format, written on first use.
std::string card(std::uint32_t colours, bool xls) {
    const fs::path path = card_folder() / (std::to_string(colours) + (xls ? ".xls" : ".xlsx"));
    if (!fs::exists(path)) {
        if (xls)
            write_xls(path.string(), colours);
        else
            write_xlsx(path.string(), colours);
    }
    return path.string();
}

void load(benchmark::State& state, bool xls) {
    const auto colours = static_cast<std::uint32_t>(state.range(0));
    const std::string path = card(colours, xls);
    for (auto _ : state) {
        velquor::ColourIndex index = velquor::cards::load_card(path);
        if (index.size() != colours) state.SkipWithError("wrong number of colours");
        benchmark::DoNotOptimize(index);
    }
    state.counters["colours"] = colours;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}

void BM_LoadXlsx(benchmark::State& state) { load(state, false); }
void BM_LoadXls(benchmark::State& state) { load(state, true); }

BENCHMARK(BM_LoadXlsx)->Arg(1000)->Arg(30000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadXls)->Arg(1000)->Arg(30000)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    if (!kept_folder()) fs::remove_all(card_folder(), ignored);
    return 0;
}
