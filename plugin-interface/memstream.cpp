/*
 * Implements CMemStream over one owned array with a capacity, a settled length and a position. The
 * effective end is the larger of length and position. Writes grow the array through Reserve and
 * move only the position, while Seek, Truncate, CopyTo and SetContent settle the length. Reads
 * clamp at the end and set the failed flag, and both string readers check their byte count before
 * touching the buffer.
 */
#include "plugin-interface/memstream.h"

#include "platform/textcodec.h"

#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

// Values are copied byte for byte, which matches the stored layout only on a little-endian host.
static_assert(std::endian::native == std::endian::little, "the stored formats are little-endian");

namespace {

// The buffer grows in whole blocks of this size (and at least doubles, so
// building a large project image stays linear).
constexpr std::uint64_t kGrowBlock = 1024;

}  // namespace

CMemStream::CMemStream() = default;
CMemStream::~CMemStream() = default;

void CMemStream::SetCapacity(std::uint32_t capacity)
{
    // Never shrinks: a smaller request leaves the buffer as it is.
    if (capacity > m_capacity)
        Reserve(capacity, true);
}

void CMemStream::Reserve(std::uint64_t end, bool exact)
{
    // Throws before anything is allocated, so the 32-bit capacity and length can never be
    // exceeded.
    if (end > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    // Non-exact growth at least doubles. With capacity 1024, an end of 1500 asks for 2048, and
    // rounding to whole blocks keeps 2048.
    std::uint64_t capacity = exact ? end : std::max<std::uint64_t>(end, std::uint64_t(m_capacity) * 2);
    capacity = (capacity + kGrowBlock - 1) / kGrowBlock * kGrowBlock;
    // Rounding up near the 32-bit maximum could pass it, so the result is capped there.
    capacity = std::min<std::uint64_t>(capacity, std::numeric_limits<std::uint32_t>::max());
    std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[capacity]);
    // Only bytes up to End() are kept; the rest of the new array is left unset.
    if (End() != 0)
        std::memcpy(data.get(), m_data.get(), End());
    m_data = std::move(data);
    m_capacity = std::uint32_t(capacity);
}

void CMemStream::Write(const void *data, std::uint32_t count)
{
    if (count == 0)
        return;
    // Summed in 64 bits so position plus count cannot wrap; Reserve throws when the sum passes 32
    // bits.
    const std::uint64_t end = std::uint64_t(m_position) + count;
    if (end > m_capacity)
        Reserve(end, false);
    std::memcpy(m_data.get() + m_position, data, count);
    m_position = std::uint32_t(end);
}

std::uint32_t CMemStream::Read(void *data, std::uint32_t count)
{
    std::uint32_t n = count;
    // A short read copies what remains, so the caller gets a partial value and the failed flag.
    if (n > Remaining()) {
        n = Remaining();
        m_failed = true;
    }
    if (n != 0)
        std::memcpy(data, m_data.get() + m_position, n);
    m_position += n;
    return n;
}

bool CMemStream::Skip(std::uint32_t count)
{
    if (count > Remaining()) {
        m_position = End();
        m_failed = true;
        return false;
    }
    m_position += count;
    return true;
}

bool CMemStream::ReadString(QString &text, int mode)
{
    return mode == 1 ? ReadStringA(text) : ReadStringW(text);
}

bool CMemStream::ReadStringW(QString &text)
{
    text.clear();
    std::uint32_t count = 0;
    if (ReadDWord(count) != 4)
        return false;
    // An oversized count moves to the end and sets the failed flag through Skip. The text stays
    // empty and nothing is allocated for it.
    if (count > Remaining()) {
        Skip(count);
        return false;
    }
    const std::uint8_t *bytes = m_data.get() + m_position;
    m_position += count;
    // An odd count leaves a last byte that pairs with a zero high byte.
    const std::uint32_t units = (count + 1) / 2;
    text.resize(qsizetype(units));
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    std::uint32_t i = 0;
    for (; i < units; ++i) {
        const std::uint32_t lo = bytes[2 * i];
        // With count 3 there are 2 units, and the second pairs bytes[2] with a zero high byte.
        const std::uint32_t hi = 2 * i + 1 < count ? bytes[2 * i + 1] : 0;
        const char16_t unit = char16_t(lo | (hi << 8));
        // The position is already past the whole count, so stopping at a zero unit only shortens
        // the text.
        if (unit == 0)
            break;
        out[i] = unit;
    }
    text.truncate(qsizetype(i));
    return true;
}

bool CMemStream::ReadStringA(QString &text)
{
    text.clear();
    std::uint32_t count = 0;
    if (ReadDWord(count) != 4)
        return false;
    if (count > Remaining()) {
        Skip(count);
        return false;
    }
    const char *bytes = reinterpret_cast<const char *>(m_data.get() + m_position);
    m_position += count;
    const void *nul = std::memchr(bytes, 0, count);
    const qsizetype n = nul ? static_cast<const char *>(nul) - bytes : qsizetype(count);
    text = platform::fromWindows1252(QByteArrayView(bytes, n));
    return true;
}

void CMemStream::WriteString(QStringView text)
{
    // Counted in 64 bits so a very long text throws instead of writing a wrapped count.
    const std::uint64_t bytes = std::uint64_t(text.size()) * 2;
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    WriteDWord(std::uint32_t(bytes));
    // QString holds UTF-16 in host order, which is little-endian here.
    Write(text.utf16(), std::uint32_t(bytes));
}

void CMemStream::Seek(std::uint32_t offset)
{
    // The length is settled before the position moves back, or bytes written past m_length would
    // fall outside End().
    m_length = End();
    m_position = std::min(offset, m_length);
}

void CMemStream::Truncate(std::uint32_t length)
{
    // Bytes past the new length stay in the buffer but lie beyond End(), so reads and copies
    // ignore them.
    m_length = std::min(length, End());
    m_position = std::min(m_position, m_length);
}

bool CMemStream::CopyTo(CByteBuffer &buffer)
{
    m_length = End();
    if (!buffer.Set(m_data.get(), m_length))
        return false;
    m_position = m_length;
    return true;
}

bool CMemStream::LoadFrom(const CByteBuffer &buffer)
{
    return SetContent(buffer.GetData(), buffer.GetSize());
}

bool CMemStream::SetContent(const void *data, std::uint32_t count)
{
    // With count 0, Write returns at once and the old buffer stays allocated but empty. Seek(0)
    // then settles the length to `count`.
    m_length = 0;
    m_position = 0;
    m_failed = false;
    Write(data, count);
    Seek(0);
    return true;
}

bool CMemStream::LoadFromFile(QIODevice &file)
{
    const qint64 size = file.size() - file.pos();
    if (size < 0 || size > std::numeric_limits<std::uint32_t>::max())
        return false;
    // Read into a block of our own and take it over whole: a project file is
    // read with one copy, and a failure leaves the stream untouched.
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[std::max<qint64>(size, 1)]);
    // The allocation is nothrow so that failure answers false with the stream untouched. Asking
    // for at least 1 byte still yields a block for an empty file.
    if (!block)
        return false;
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(reinterpret_cast<char *>(block.get()) + got, size - got);
        if (n < 0)
            return false;
        // A device that ends early leaves the length at the bytes actually read.
        if (n == 0)
            break;
        got += n;
    }
    m_data = std::move(block);
    m_capacity = std::uint32_t(std::max<qint64>(size, 1));
    m_length = std::uint32_t(got);
    m_position = 0;
    m_failed = false;
    return true;
}

std::uint32_t CMemStream::Crc32(std::uint32_t offset) const
{
    const std::uint32_t length = End();
    // An offset at or beyond the end gives 0 without touching zlib.
    if (offset >= length)
        return 0;
    // zlib's CRC starts from all ones and inverts at the end; starting it from
    // the inverted start value 0 and undoing the final inversion gives ours.
    const uLong crc = crc32_z(0xFFFFFFFFUL, m_data.get() + offset, length - offset);
    return std::uint32_t(crc ^ 0xFFFFFFFFUL);
}
