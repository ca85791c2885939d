/*
 * Walks a workbook stream record by record, handing out views into the caller's bytes, which must
 * outlive them. The position never passes the end of the stream: the constructor and next() both
 * check before moving it, so the subtractions from size() cannot wrap.
 */
#include "cards/xls/biff_records.h"

#include "cards/sheet/sheet.h"
#include "cards/xls/byte_reader.h"

namespace velquor::cards::xls {

RecordStream::RecordStream(std::span<const unsigned char> stream, std::size_t offset)
    : stream_(stream), pos_(offset) {
    // An offset equal to the size is allowed; next() then returns nothing.
    if (offset > stream.size()) throw CardError("a sheet offset lies outside the workbook stream");
}

std::optional<Record> RecordStream::next() {
    // Fewer bytes than a record header: the padding at the end of the stream.
    if (stream_.size() - pos_ < 4) return std::nullopt;
    Record record;
    record.id = load_u16(stream_.data() + pos_);
    const std::size_t length = load_u16(stream_.data() + pos_ + 2);
    pos_ += 4;
    if (length > stream_.size() - pos_) throw CardError("the workbook stream is truncated");
    record.data = stream_.subspan(pos_, length);
    pos_ += length;
    return record;
}

void RecordStream::take_continues(std::vector<std::span<const unsigned char>>& segments) {
    // Looks at the id without moving, so the first record of another kind is left for next().
    while (stream_.size() - pos_ >= 4 && load_u16(stream_.data() + pos_) == record_id::kContinue)
        segments.push_back(next()->data);
}

}  // namespace velquor::cards::xls
