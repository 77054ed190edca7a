#pragma once
// Locale-free number texts and a printf-style formatter that cannot crash.
//
// Every number the system writes or reads uses "." as the decimal separator,
// whatever locale the user runs. `formatString` understands the printf
// conversions the system uses (%d %i %u %x %X %o %c %s %S %f %F %e %E %g %G %%
// with flags, width, precision and "*") and gives exactly what C's printf
// gives in the "C" locale. It is safe on texts from translation tables: a
// missing argument formats as empty or 0, an argument of another kind is
// converted, and an unknown conversion is copied as it stands.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <variant>

namespace platform {

class FormatArg
{
public:
    FormatArg(int v) : m_value(std::int64_t(v)) {}
    FormatArg(long v) : m_value(std::int64_t(v)) {}
    FormatArg(long long v) : m_value(std::int64_t(v)) {}
    FormatArg(unsigned v) : m_value(std::uint64_t(v)) {}
    FormatArg(unsigned long v) : m_value(std::uint64_t(v)) {}
    FormatArg(unsigned long long v) : m_value(std::uint64_t(v)) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(const QString &v) : m_value(v) {}
    FormatArg(QStringView v) : m_value(v.toString()) {}
    FormatArg(const char16_t *v) : m_value(v ? QString::fromUtf16(v) : QString()) {}
    FormatArg(const char *v) : m_value(v ? QString::fromUtf8(v) : QString()) {}

    using Value = std::variant<std::int64_t, std::uint64_t, double, QString>;
    const Value &value() const { return m_value; }

private:
    Value m_value;
};

QString formatString(QStringView format, std::initializer_list<FormatArg> args);

template <typename... Args>
QString sformat(QStringView format, const Args &...args)
{
    return formatString(format, {FormatArg(args)...});
}

// "%.*f": `decimals` is clamped to 0..340.
QString formatFixed(double value, int decimals);
QString formatInt(std::int64_t value);

// Reads a decimal number from the start of `text` as far as it is one: leading
// white space, an optional sign, digits with an optional "." and an optional
// exponent. No digits gives 0. `used` receives the characters consumed (0
// when no number was found); `ok` whether a finite number was read.
double parseDoublePrefix(QStringView text, qsizetype *used = nullptr, bool *ok = nullptr);
// True only when the whole text, blanks around it aside, is one finite number.
bool parseDoubleExact(QStringView text, double *out);

// Integer from the start of the text: white space, an optional sign, decimal
// digits up to the first other character. No digits gives 0 (`found` false).
// Values beyond 64 bits saturate.
std::int64_t parseIntPrefix(QStringView text, bool *found = nullptr);
// True only when the whole text, blanks around it aside, is one integer that fits 64 bits.
bool parseIntExact(QStringView text, std::int64_t *out);

}  // namespace platform
