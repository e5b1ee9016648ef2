/*
 * Supplies a drive layer that lists no drives, is never ready and ignores requests to eject or
 * explore, through one shared object created at the first call.
 */
#include "platform/DriveLayer.h"

namespace
{
/// A machine without drives.
class NoDrives final : public DriveLayer
{
public:
    std::vector<Drive> ListDrives() const override { return {}; }
    bool IsReady(const std::string&) const override { return false; }
    bool ReadVolume(const std::string&, std::string&, std::uint32_t&) const override { return false; }
    // A plain base object rather than null, so the caller always gets a lock to hold.
    std::unique_ptr<TrayLock> LockTray(const std::string&) override { return std::make_unique<TrayLock>(); }
    void Eject(const std::string&) override {}
    void Explore(const std::string&) override {}
};
}

DriveLayer& SystemDriveLayer()
{
    static NoDrives layer;
    return layer;
}
