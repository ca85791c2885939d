// The record stream of a BIFF5 or BIFF8 workbook: records of an id, a length and a payload.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velquor::cards::xls {

enum class BiffVersion { Biff5, Biff8 };

namespace record_id {
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kBofBiff2 = 0x0009;
constexpr std::uint16_t kBofBiff3 = 0x0209;
constexpr std::uint16_t kBofBiff4 = 0x0409;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kFormulaBiff4 = 0x0406;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kMulBlank = 0x00BE;
}  // namespace record_id

// BOF record types (the second field of a BOF record).
namespace substream {
constexpr std::uint16_t kGlobals = 0x0005;
constexpr std::uint16_t kWorksheet = 0x0010;
constexpr std::uint16_t kChart = 0x0020;
constexpr std::uint16_t kMacroSheet = 0x0040;
}  // namespace substream

struct Record {
    std::uint16_t id = 0;
    std::span<const unsigned char> data;
};

class RecordStream {
  public:
    explicit RecordStream(std::span<const unsigned char> stream, std::size_t offset = 0);

    // The next record; nothing at the end of the stream. Throws CardError for a record that
    // runs past the end.
    std::optional<Record> next();

    // The payloads of the CONTINUE records right after the current one, appended to `segments`.
    void take_continues(std::vector<std::span<const unsigned char>>& segments);

  private:
    std::span<const unsigned char> stream_;
    std::size_t pos_;
};

}  // namespace velquor::cards::xls
