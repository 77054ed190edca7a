#include "exchange/rknumber.h"

#include <bit>
#include <cmath>

namespace {

constexpr quint32 X100 = 0x1;
constexpr quint32 IntFlag = 0x2;

// Above this magnitude 10000 x no longer fits a 64-bit integer with room to spare.
constexpr double MaxTestedMagnitude = 1e14;

// RK numbers keep only the top 30 bits of the double.
quint32 topBits(double v)
{
    return quint32(std::bit_cast<quint64>(v) >> 32) & ~quint32(3);
}

}  // namespace

std::optional<quint32> rkFromInteger(qint64 value)
{
    if (value < -(qint64(1) << 29) || value >= (qint64(1) << 29))
        return std::nullopt;
    return quint32(qint32(value) * 4 + 2);
}

std::optional<quint32> rkFromDouble(double x)
{
    if (!std::isfinite(x) || std::fabs(x) >= MaxTestedMagnitude)
        return std::nullopt;
    // Values with more than two decimals are never stored as RK numbers.
    if (qint64(100 * x) * 100 != qint64(10000 * x))
        return std::nullopt;
    const bool x100 = qint64(x) * 100 != qint64(100 * x);
    const quint32 rk = topBits(x100 ? 100 * x : x) | (x100 ? X100 : 0);
    if (rkToDouble(rk) != x)
        return std::nullopt;
    return rk;
}

double rkToDouble(quint32 rk)
{
    double v;
    if (rk & IntFlag)
        v = double(qint32(rk) >> 2);
    else
        v = std::bit_cast<double>(quint64(rk & ~quint32(3)) << 32);
    return (rk & X100) ? v / 100 : v;
}
