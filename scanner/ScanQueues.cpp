/*
 * Holds both queues as function-local statics, which C++ constructs once even under concurrent
 * first calls.
 */
#include "scanner/ScanQueues.h"

LockedQueue<SubunitInfoBatch>& GetSubunitInfoQueue()
{
    static LockedQueue<SubunitInfoBatch> queue;
    return queue;
}

LockedQueue<SubunitDataPtr>& GetSubunitDataQueue()
{
    static LockedQueue<SubunitDataPtr> queue;
    return queue;
}
