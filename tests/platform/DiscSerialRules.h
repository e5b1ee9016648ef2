#pragma once

#include <cstdint>
#include <string>

/// The serial Windows shows for a disc image, worked out from the image's bytes by the
/// published rules, apart from the code under test.
namespace DiscSerialRules
{
std::uint32_t SerialOf(const std::string& image);
}
