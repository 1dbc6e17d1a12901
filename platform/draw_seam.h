// Test seam of the text drawing.
#pragma once

// Empties the cache of rendered texts (it refills as texts are drawn
// again), so a memory check can leave its bounded size out.
void seam_text_cache_clear();
// Outlined texts blended straight into the screen's memory where that is
// possible (the default), or always as nine draws of their mask.
void seam_draw_text_direct(bool allowed);
