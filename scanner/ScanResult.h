#pragma once

/// How a scan worker's run ended: the result a worker reports to its receiver and keeps.
enum ScanResult
{
    ScanSucceeded = 0,
    ScanFailed = 1,
    ScanCancelled = 2,
};
