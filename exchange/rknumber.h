#pragma once
// RK numbers, the 32-bit number form of the RK and MULRK records: bit 0 set
// means the value is a hundredth of the number; bit 1 set means bits 2 to 31
// hold a 30-bit signed integer, otherwise they are the top 30 bits of an IEEE
// double whose other 34 bits are zero.

#include <QtGlobal>

#include <optional>

// The RK number of an integer, for -2^29 to 2^29 - 1; none outside.
std::optional<quint32> rkFromInteger(qint64 value);

// The RK number for a double that survives the form exactly: a value with at
// most two decimals (100x and 10000x agree) whose RK number decodes to the
// same double. None for any other value, and for values too large to test
// (|x| >= 1e14) or not finite; those are written as NUMBER records.
std::optional<quint32> rkFromDouble(double value);

// The value an RK number stands for.
double rkToDouble(quint32 rk);
