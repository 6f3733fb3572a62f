#pragma once
// The X display of tests that embed into real windows.

namespace TestDisplay
{

// True when a display is there. Xvfb resets when its last client leaves, and refuses connections
// meanwhile; a host always keeps its connection, so this keeps one open for the whole run as well.
bool displayAvailable();

} // namespace TestDisplay
