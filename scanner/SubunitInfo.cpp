#include "scanner/SubunitInfo.h"

#include <utility>

namespace
{
// Touched only by the walker's thread and by its start before that thread exists.
int EntryCounter = 0;
}

SubunitInfo::SubunitInfo(int parentId, FileEntry findData)
    : Id(++EntryCounter),
      ParentId(parentId),
      FindData(std::move(findData))
{
}

void SubunitInfo::ResetIdCounter()
{
    EntryCounter = 0;
}
