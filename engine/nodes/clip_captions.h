#pragma once

namespace engine {

// Whether the stand-in figures of skeletons write the name of the clip they play above themselves:
// a developer's aid, off unless switched on.
void setClipCaptions(bool on);
bool clipCaptions();

}  // namespace engine
