#pragma once
// Gives the memory the allocator keeps free back to the system. After a
// scene load or a state dump, which build and drop large documents of many
// small pieces, the freed pages would otherwise stay with the process
// between the pieces that live on, and a long session's resident set would
// creep up with every load and dump.

namespace boleia {

void giveBackFreeMemory();

}  // namespace boleia
