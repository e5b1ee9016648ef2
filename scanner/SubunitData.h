#pragma once

#include "UnitInfo.h"
#include "platform/LocalTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

/// The record the information stage makes of one entry for the database writer: the
/// entry's numbers and name (valid UTF-8, as the catalogue stores it) and, for a file,
/// its size, its times in local time and its media information. Size, times and media
/// information are set and read for files only.
class SubunitData
{
public:
    SubunitData(int id, int parentId, bool isFile, std::string name)
        : Id(id),
          ParentId(parentId),
          File(isFile),
          Name(std::move(name))
    {
    }

    int GetId() const { return Id; }
    int GetParentId() const { return ParentId; }
    bool IsFile() const { return File; }
    const std::string& GetName() const { return Name; }

    std::uint64_t GetSize() const { return Size; }
    void SetSize(std::uint64_t size) { Size = size; }
    const DateTime& GetCreated() const { return Created; }
    void SetCreated(const DateTime& created) { Created = created; }
    const DateTime& GetModified() const { return Modified; }
    void SetModified(const DateTime& modified) { Modified = modified; }

    /// The file's media information; empty when it has none.
    UnitInfoPtr GetInfo() const { return Info; }
    void SetInfo(UnitInfoPtr info) { Info = std::move(info); }

private:
    int Id;
    int ParentId;
    bool File;
    std::string Name;
    std::uint64_t Size = 0;
    DateTime Created;
    DateTime Modified;
    UnitInfoPtr Info;
};

using SubunitDataPtr = std::shared_ptr<SubunitData>;
