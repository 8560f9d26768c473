#pragma once
// A fixed table of plain values that starts at zero without writing a zero:
// the memory comes from calloc, whose large blocks are pages the system
// gives zeroed and maps only when first written.  The program's tables are
// sized by its limits (5000 samples of 100 columns, 5000 points of 15
// graphs); a start-up, and a state made by a test, touch only what they use.

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace kalvora {

template <typename T>
class ZeroedStore {
    // All-zero bytes are the value 0 of these types.
    static_assert(std::is_arithmetic_v<T>, "a zeroed table holds plain numbers");

public:
    explicit ZeroedStore(size_t size)
        : size_(size), data_(static_cast<T*>(std::calloc(size == 0 ? 1 : size, sizeof(T)))) {
        if (!data_) throw std::bad_alloc();
    }
    ~ZeroedStore() { std::free(data_); }
    ZeroedStore(const ZeroedStore&) = delete;
    ZeroedStore& operator=(const ZeroedStore&) = delete;

    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    size_t size() const { return size_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

private:
    size_t size_;
    T* data_;
};

}  // namespace kalvora
