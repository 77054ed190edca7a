/*
 * Stores one cell's value as a variant whose alternatives follow XlsCellType's order. Each setter
 * replaces the whole value, so Type() reports the kind of the last successful setter. Each getter
 * reads only the alternatives it names and returns false or empty for the rest.
 */
#include "exchange/xlscell.h"

#include <cmath>
#include <limits>

void XlsCell::SetText(QStringView text)
{
    if (text.isEmpty())
        m_value = std::monostate();
    else
        m_value = text.toString();
}

void XlsCell::SetAnsiText(QByteArrayView text)
{
    if (text.isEmpty())
        m_value = std::monostate();
    else
        m_value = text.toByteArray();
}

bool XlsCell::GetInt(int &out) const
{
    if (const int *i = std::get_if<int>(&m_value)) {
        out = *i;
        return true;
    }
    if (const double *d = std::get_if<double>(&m_value)) {
        const double t = std::trunc(*d);
        // Written as a negated range test so that NaN, for which every comparison is false, is
        // rejected like values out of range and infinities; -2.7 truncates to -2 and passes.
        if (!(t >= double(std::numeric_limits<int>::min()) && t <= double(std::numeric_limits<int>::max())))
            return false;
        out = int(t);
        return true;
    }
    return false;
}

bool XlsCell::GetNumber(double &out) const
{
    if (const int *i = std::get_if<int>(&m_value)) {
        out = *i;
        return true;
    }
    if (const double *d = std::get_if<double>(&m_value)) {
        out = *d;
        return true;
    }
    return false;
}

QString XlsCell::Text() const
{
    const QString *s = std::get_if<QString>(&m_value);
    return s ? *s : QString();
}

QByteArray XlsCell::AnsiText() const
{
    const QByteArray *s = std::get_if<QByteArray>(&m_value);
    return s ? *s : QByteArray();
}
