/*
 * Attaches an image file read-only to a free loop device and keeps the device open for as long as
 * the object lives. The constructor asks the kernel for a free number, opens that device and
 * configures it, trying again if this fails. If nothing can be attached, the object stays without
 * a device and reports no error.
 */
#include "LoopDevice.h"

#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace
{
// Another process may take the free device first.
constexpr int Attempts = 10;
}

LoopDevice::LoopDevice(const std::string& image)
{
    const FileDescriptor control(open("/dev/loop-control", O_RDWR | O_CLOEXEC));
    const FileDescriptor file(open(image.c_str(), O_RDONLY | O_CLOEXEC));
    if (!control.IsOpen() || !file.IsOpen())
        return;
    for (int attempt = 0; attempt < Attempts; ++attempt)
    {
        // The number is only a suggestion and reserves nothing, hence the loop.
        const int number = ioctl(control.Get(), LOOP_CTL_GET_FREE);
        if (number < 0)
            return;
        const std::string path = "/dev/loop" + std::to_string(number);
        FileDescriptor device(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        loop_config config{};
        config.fd = static_cast<__u32>(file.Get());
        // Detached when the last descriptor of the device closes, this object's.
        config.info.lo_flags = LO_FLAGS_READ_ONLY | LO_FLAGS_AUTOCLEAR;
        if (device.IsOpen() && ioctl(device.Get(), LOOP_CONFIGURE, &config) == 0)
        {
            Device = std::move(device);
            DevicePath = path;
            return;
        }
    }
}

std::string LoopDevice::Number() const
{
    struct stat status{};
    // Also fails when no device was attached, which gives an empty string; otherwise the result
    // looks like "7:0".
    if (fstat(Device.Get(), &status) != 0)
        return {};
    return std::to_string(major(status.st_rdev)) + ":" + std::to_string(minor(status.st_rdev));
}
