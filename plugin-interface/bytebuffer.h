#pragma once
// An owned heap block with copy semantics: one position's container in the
// project, a copy of a stream's bytes, a clipboard entry.
//
// Copies are deep. An empty buffer has a null pointer and size 0. Allocation
// failures are reported by Alloc, Set and Copy (false, buffer left empty);
// copy construction and assignment leave an empty buffer instead.

#include <cstdint>
#include <memory>

class CByteBuffer
{
public:
    CByteBuffer() = default;
    CByteBuffer(const CByteBuffer &other);
    CByteBuffer(CByteBuffer &&other) noexcept;
    CByteBuffer &operator=(const CByteBuffer &other);
    CByteBuffer &operator=(CByteBuffer &&other) noexcept;
    ~CByteBuffer();

    // Frees the old block and allocates `count` bytes (contents undefined).
    bool Alloc(std::uint32_t count);
    void Free();
    // Frees, then takes a copy of `count` bytes from `data`.
    bool Set(const void *data, std::uint32_t count);
    bool Copy(const CByteBuffer &other);

    std::uint32_t GetSize() const { return m_size; }
    std::uint8_t *GetData() { return m_data.get(); }
    const std::uint8_t *GetData() const { return m_data.get(); }

private:
    std::unique_ptr<std::uint8_t[]> m_data;
    std::uint32_t m_size = 0;
};
