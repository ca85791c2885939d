#include "cards/xls/xls_reader.h"

namespace velquor::cards {

Sheet read_xls(std::span<const unsigned char>) {
    throw CardError(".xls workbooks are not supported yet");
}

}  // namespace velquor::cards
