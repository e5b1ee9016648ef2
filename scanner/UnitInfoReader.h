#pragma once

#include "UnitInfo.h"

#include <memory>

class InputFile;

/// A reader of one file's media information: Read examines the open file once, then
/// GetInfo gives the record of what it found. A reader holds no open file after Read.
class UnitInfoReader
{
public:
    virtual ~UnitInfoReader() = default;

    /// Reads what the reader needs from the file, from its start; true when the file
    /// could be read as this reader's kind. A failure is only the answer false.
    virtual bool Read(InputFile& file) = 0;

    /// The record of what Read found; called only after a successful Read.
    virtual UnitInfoPtr GetInfo() = 0;
};

using UnitInfoReaderPtr = std::shared_ptr<UnitInfoReader>;
