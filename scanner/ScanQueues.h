#pragma once

#include "scanner/LockedQueue.h"
#include "scanner/SubunitData.h"
#include "scanner/SubunitInfo.h"

/// The queue from the walker to the information stage, made on first use.
LockedQueue<SubunitInfoPtr>& GetSubunitInfoQueue();

/// The queue from the information stage to the database writer, made on first use.
LockedQueue<SubunitDataPtr>& GetSubunitDataQueue();
