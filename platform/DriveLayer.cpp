/*
 * Keeps an unowned pointer to a replacement layer; while it is null, the system's layer answers.
 */
#include "platform/DriveLayer.h"

namespace
{
DriveLayer* Replacement = nullptr;
}

DriveLayer& CurrentDriveLayer()
{
    return Replacement != nullptr ? *Replacement : SystemDriveLayer();
}

void UseDriveLayer(DriveLayer* layer)
{
    Replacement = layer;
}
