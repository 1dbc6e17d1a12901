// Test seam of the ending signals.
#pragma once

// Forgets a signal that arrived.
void seam_end_signal_forget();
