#pragma once
// Empties every resource cache (fonts, then frames, then textures, since each holds the next),
// so that shutdown or a leak check at exit sees only the Refs somebody still owns.
namespace eng {

void purgeAllResourceCaches();

} // namespace eng
