#pragma once
// Where routine frames live: blocks of a few sizes carved from large chunks and reused once their
// routine ends, so starting a routine allocates nothing in steady state and the frames of one
// scene sit close together. One arena per thread; frames above 1 KiB go to the heap.
#include <cstddef>

namespace orbit::detail {

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

} // namespace orbit::detail
