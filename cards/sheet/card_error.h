// The failure of a colour card: its workbook cannot be read, or its content breaks the card
// format.
#pragma once

#include <string>

#include "core/error.h"

namespace velquor::cards {

// A card that cannot be used: a workbook that cannot be read (missing, not a workbook, corrupt,
// encrypted, too large...) or content that breaks the card format (too few columns, a cell that
// is not text, a value that is not a whole number). Without a fault of its own it is a damaged
// workbook: the readers' many checks of a file's structure all tell the user the same.
class CardError : public Error {
  public:
    using Error::Error;
    explicit CardError(const std::string& message) : Error(Fault::workbook_damaged, message) {}
};

// A reader's finding that bytes its format's first look took (every zip begins alike) are not
// of its format after all; the table of formats then asks the others.
class NotThisFormat : public CardError {
  public:
    using CardError::CardError;
};

}  // namespace velquor::cards
