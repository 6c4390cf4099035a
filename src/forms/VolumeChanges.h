#pragma once

#include <functional>

class QObject;

namespace tov {

/// Calls `changed` when the system says a volume arrived or left (Windows tells every top-level
/// window, WM_DEVICECHANGE), without waiting for the next look at the cards; elsewhere the look
/// is all there is. Watching ends with `owner`.
void WatchVolumeChanges(QObject* owner, std::function<void()> changed);

}  // namespace tov
