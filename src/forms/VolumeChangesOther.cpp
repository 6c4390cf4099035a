#include "forms/VolumeChanges.h"

namespace tov {

// Linux and macOS announce nothing to a window: the form's regular look at the cards sees them.
void WatchVolumeChanges(QObject* /*owner*/, std::function<void()> /*changed*/) {}

}  // namespace tov
