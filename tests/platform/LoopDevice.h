#pragma once

#include "platform/FileDescriptor.h"

#include <string>

/// An image file attached read-only to a free loop device while the object lives; only
/// root can attach one.
class LoopDevice
{
public:
    explicit LoopDevice(const std::string& image);

    bool IsAttached() const { return Device.IsOpen(); }
    /// "/dev/loopN"
    const std::string& Path() const { return DevicePath; }
    /// "7:N", as mount tables and sysfs name the device.
    std::string Number() const;

private:
    FileDescriptor Device;
    std::string DevicePath;
};
