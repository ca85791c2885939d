// ISO 8601 date-times of t="d" cells, turned into the serial numbers other cells hold.
#pragma once

#include <optional>
#include <string_view>

namespace velquor::cards::xlsx {

// "YYYY-MM-DD", "YYYY-MM-DDThh:mm[:ss[.fff]]", "hh:mm[:ss[.fff]]" (a time of day alone gives
// the fraction of a day), each with an optional trailing "Z". The serial counts days from
// 1899-12-30 with the 1900 base, keeping the spreadsheet habit of a 29 February 1900 (so
// 1900-01-01 is 1 and 1900-03-01 is 61), or from 1904-01-01 with the 1904 base.
// Anything else: nullopt.
std::optional<double> iso_date_serial(std::string_view text, bool date1904);

}  // namespace velquor::cards::xlsx
