/*
 * Implements the deep-copying byte buffer. Copy construction, copy assignment, Copy and Set all go
 * through Alloc, which frees the old block and then allocates with nothrow new, so a failed
 * allocation leaves an empty buffer instead of throwing. Moves transfer the block and reset the
 * source's size to 0.
 */
#include "plugin-interface/bytebuffer.h"

#include <cstring>
#include <new>

CByteBuffer::CByteBuffer(const CByteBuffer &other)
{
    Copy(other);
}

CByteBuffer::CByteBuffer(CByteBuffer &&other) noexcept
    : m_data(std::move(other.m_data)), m_size(other.m_size)
{
    // The moved-from pointer is already null; zeroing its size keeps null with size 0 as the one
    // empty state.
    other.m_size = 0;
}

CByteBuffer &CByteBuffer::operator=(const CByteBuffer &other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CByteBuffer &CByteBuffer::operator=(CByteBuffer &&other) noexcept
{
    if (this != &other) {
        m_data = std::move(other.m_data);
        m_size = other.m_size;
        other.m_size = 0;
    }
    return *this;
}

CByteBuffer::~CByteBuffer() = default;

bool CByteBuffer::Alloc(std::uint32_t count)
{
    Free();
    // A count of zero allocates nothing and leaves the empty state of null and 0.
    if (count == 0)
        return true;
    m_data.reset(new (std::nothrow) std::uint8_t[count]);
    if (!m_data)
        return false;
    m_size = count;
    return true;
}

void CByteBuffer::Free()
{
    m_data.reset();
    m_size = 0;
}

bool CByteBuffer::Set(const void *data, std::uint32_t count)
{
    if (!Alloc(count))
        return false;
    // With a count of 0 the data pointer may be null, so the memcpy is skipped.
    if (count != 0)
        std::memcpy(m_data.get(), data, count);
    return true;
}

bool CByteBuffer::Copy(const CByteBuffer &other)
{
    // Self-copy must return here, because Set frees this buffer's block before reading from
    // `other`.
    if (this == &other)
        return true;
    return Set(other.GetData(), other.GetSize());
}
