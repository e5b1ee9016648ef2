#pragma once

#include "scanner/LockedQueue.h"
#include "scanner/SubunitData.h"
#include "scanner/SubunitInfo.h"

/// The queue from the walker to the information stage, one batch per folder, made on
/// first use.
LockedQueue<SubunitInfoBatch>& GetSubunitInfoQueue();

/// The queue from the information stage to the database writer, made on first use.
LockedQueue<SubunitDataPtr>& GetSubunitDataQueue();
