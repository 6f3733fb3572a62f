#pragma once
// Stands for a plug-in module in the crash guard's test: code whose frames count as ours.

// Sleeps in this library for the given seconds.
void sleepInOurs(unsigned seconds);
