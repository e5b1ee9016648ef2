#include "scanner/ScanQueues.h"

LockedQueue<SubunitInfoPtr>& GetSubunitInfoQueue()
{
    static LockedQueue<SubunitInfoPtr> queue;
    return queue;
}

LockedQueue<SubunitDataPtr>& GetSubunitDataQueue()
{
    static LockedQueue<SubunitDataPtr> queue;
    return queue;
}
