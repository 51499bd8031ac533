// Allocation and exit services of the emulated PC's runtime.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

namespace korvane {

// Raw record memory: zero-filled, or null when memory is exhausted (or when
// a failure was asked for with --fail-alloc). Never throws.
void* allocate_record_memory(std::size_t size) noexcept;
void free_record_memory(void* memory) noexcept;

// Allocates one plain record of type T, zero-filled; null when memory is
// exhausted.
template <class T>
T* allocrecord() noexcept {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "records are plain data");
    void* memory = allocate_record_memory(sizeof(T));
    return memory ? new (memory) T{} : nullptr;
}

template <class T>
void freerecord(T* record) noexcept {
    free_record_memory(record);
}

// Ends the program with `status`: output flushed, display closed.
[[noreturn]] void exit(int status);

}  // namespace korvane
