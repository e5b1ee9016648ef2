#pragma once

/// Puts every setting of the process-wide options back to its default, in memory.
void RestoreDefaultOptions();
