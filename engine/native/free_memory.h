#pragma once

namespace engine {

// Hands the allocator's free pages back to the system, so the resident size follows what the
// open screens hold rather than the most they ever held. Costs a walk over the heap: for scene
// changes, not frames.
void releaseFreeMemory();

// Large blocks (decoded pictures, table texts) come straight from the system and go back to it
// when freed, instead of staying in the heap after the screen that held them has closed.
void keepLargeBlocksSeparate();

}  // namespace engine
