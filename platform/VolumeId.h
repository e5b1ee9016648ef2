#pragma once

#include <cstdint>
#include <string>

/// The label and serial number of the file system on a block device or in an image file.
namespace VolumeId
{
/// Probes path with libblkid: label is its LABEL ("" without one), serialNumber its serial
/// in the form Windows shows (VolumeSerial); false when path cannot be read or holds no
/// file system that libblkid knows.
bool Read(const std::string& path, std::string& label, std::uint32_t& serialNumber);
}
