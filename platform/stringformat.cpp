/*
 * Formats printf-style texts and reads decimal numbers without consulting the locale, since digits
 * come only from std::to_chars and std::from_chars. formatString walks the format once, copying
 * plain characters; at each '%' it parses flags, width, precision and length modifiers into a Spec
 * and passes the next argument from an ArgCursor to formatInteger, formatFloating or the %c/%s
 * branch, all of which end in pad. Arguments of another kind are converted by asSigned,
 * asUnsigned, asDouble and asText; texts go through parseIntPrefix or parseDoublePrefix, and
 * asText calls formatString back for doubles.
 */
#include "platform/stringformat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace platform {

namespace {

// Only the six ASCII white-space characters of C's isspace count here; other Unicode spaces stop
// the prefix readers.
bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Width and precision stay -1 when the format gives none, meaning no minimum width and the default
// precision.
struct Spec
{
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = -1;
    int precision = -1;
    char16_t conv = 0;
};

// Hands out the arguments in order and nullptr once they run out, which every as* helper turns
// into 0 or an empty text, so extra conversions never read past the list.
class ArgCursor
{
public:
    ArgCursor(const FormatArg *begin, const FormatArg *end) : m_it(begin), m_end(end) {}
    const FormatArg::Value *next()
    {
        if (m_it == m_end)
            return nullptr;
        return &(m_it++)->value();
    }

private:
    const FormatArg *m_it;
    const FormatArg *m_end;
};

// Integers are 32-bit words in the formats the system reads and writes: a
// negative int printed with %u or %x shows its 32-bit pattern, as C does.
std::int64_t asSigned(const FormatArg::Value *v)
{
    if (!v)
        return 0;
    if (auto p = std::get_if<std::int64_t>(v))
        return *p;
    if (auto p = std::get_if<std::uint64_t>(v))
        return std::int64_t(*p);
    // Doubles truncate toward zero; NaN, infinity and magnitudes just below the int64 range or
    // beyond give 0, because converting them would be undefined.
    if (auto p = std::get_if<double>(v)) {
        if (!std::isfinite(*p) || std::fabs(*p) >= 9.2e18)
            return 0;
        return std::int64_t(*p);
    }
    // A text gives its leading integer: " 42abc" gives 42, "abc" gives 0.
    return parseIntPrefix(std::get<QString>(*v));
}

// An unsigned argument passes unchanged; a negative value within the 32-bit range becomes its
// 32-bit pattern, so -1 gives 4294967295 and "%x" prints ffffffff, while smaller values keep their
// 64-bit pattern.
std::uint64_t asUnsigned(const FormatArg::Value *v)
{
    if (v) {
        if (auto p = std::get_if<std::uint64_t>(v))
            return *p;
    }
    const std::int64_t s = asSigned(v);
    if (s < 0 && s >= std::numeric_limits<std::int32_t>::min())
        return std::uint32_t(std::int32_t(s));
    return std::uint64_t(s);
}

double asDouble(const FormatArg::Value *v)
{
    if (!v)
        return 0.0;
    if (auto p = std::get_if<double>(v))
        return *p;
    if (auto p = std::get_if<std::int64_t>(v))
        return double(*p);
    if (auto p = std::get_if<std::uint64_t>(v))
        return double(*p);
    // A text gives its leading number: "2.5kg" gives 2.5.
    return parseDoublePrefix(std::get<QString>(*v));
}

QString asText(const FormatArg::Value *v)
{
    if (!v)
        return QString();
    if (auto p = std::get_if<QString>(v))
        return *p;
    // Doubles are written as "%g", so 0.1 gives "0.1" and 1e20 gives "1e+20".
    if (auto p = std::get_if<double>(v))
        return formatString(u"%g", {*p});
    if (auto p = std::get_if<std::uint64_t>(v))
        return QString::number(*p);
    return QString::number(std::get<std::int64_t>(*v));
}

// Spaces go on the right for '-'; zeros are inserted after the first signLen characters when
// allowed; otherwise spaces go on the left. Width 6, body "-42", signLen 1 with '0' gives
// "-00042"; a width of -1 never pads.
void pad(QString &out, const Spec &s, QString body, qsizetype signLen, bool zeroAllowed)
{
    const qsizetype w = s.width;
    if (w > body.size()) {
        const qsizetype fill = w - body.size();
        if (s.left)
            body.append(QString(fill, u' '));
        else if (s.zero && zeroAllowed)
            body.insert(signLen, QString(fill, u'0'));
        else
            body.prepend(QString(fill, u' '));
    }
    out += body;
}

void formatInteger(QString &out, const Spec &s, const FormatArg::Value *v)
{
    bool negative = false;
    std::uint64_t magnitude;
    int base = 10;
    bool upper = false;
    if (s.conv == u'd' || s.conv == u'i') {
        const std::int64_t x = asSigned(v);
        negative = x < 0;
        // Negating in unsigned arithmetic keeps the int64 minimum from overflowing: it gives the
        // magnitude 9223372036854775808.
        magnitude = negative ? std::uint64_t(0) - std::uint64_t(x) : std::uint64_t(x);
    } else {
        magnitude = asUnsigned(v);
        if (s.conv == u'x' || s.conv == u'X')
            base = 16;
        else if (s.conv == u'o')
            base = 8;
        upper = s.conv == u'X';
    }
    // A 64-bit value needs at most 22 octal digits, so the buffer always holds the result.
    char buf[72];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, base);
    std::string digits(buf, r.ptr);
    if (upper)
        for (char &c : digits)
            c = char(std::toupper(static_cast<unsigned char>(c)));
    // Precision is a minimum digit count, capped at 4096: "%.3d" of 7 gives "007", and "%.0d" of 0
    // gives no digits at all, as in C.
    if (s.precision >= 0) {
        if (s.precision == 0 && magnitude == 0)
            digits.clear();
        const int minDigits = std::min(s.precision, 4096);
        if (int(digits.size()) < minDigits)
            digits.insert(0, std::size_t(minDigits) - digits.size(), '0');
    }
    QString prefix;
    if (negative)
        prefix = QStringLiteral("-");
    else if ((s.conv == u'd' || s.conv == u'i') && s.plus)
        prefix = QStringLiteral("+");
    else if ((s.conv == u'd' || s.conv == u'i') && s.space)
        prefix = QStringLiteral(" ");
    // For octal a 0 is added only when the digits do not already start with one: "%#o" of 8 gives
    // "010", and "%#.3o" of 8 stays "010".
    if (s.alt && magnitude != 0) {
        if (base == 16)
            prefix += upper ? QStringLiteral("0X") : QStringLiteral("0x");
        else if (base == 8 && (digits.empty() || digits[0] != '0'))
            digits.insert(0, 1, '0');
    }
    // Zero padding is dropped when a precision is given, and prefix.size() keeps zeros after the
    // sign and "0x": "%#08x" of 255 gives "0x0000ff".
    pad(out, s, prefix + QString::fromLatin1(digits), prefix.size(), s.precision < 0);
}

void formatFloating(QString &out, const Spec &s, const FormatArg::Value *v)
{
    const double x = asDouble(v);
    const bool upper = s.conv == u'F' || s.conv == u'E' || s.conv == u'G';
    // Setting bit 0x20 lowercases the ASCII letter, so 'F', 'E', 'G' share the code of 'f', 'e',
    // 'g'.
    const char16_t kind = char16_t(s.conv | 0x20);
    int precision = s.precision < 0 ? 6 : std::min(s.precision, 340);
    std::string text;
    if (std::isnan(x) || std::isinf(x)) {
        text = std::isnan(x) ? "nan" : "inf";
        if (std::signbit(x))
            text.insert(0, 1, '-');
    } else {
        std::chars_format fmt = kind == u'f' ? std::chars_format::fixed
                                : kind == u'e' ? std::chars_format::scientific
                                               : std::chars_format::general;
        // C reads a %g precision of 0 as 1.
        if (kind == u'g' && precision == 0)
            precision = 1;
        // The largest double has 309 integer digits, so 400 spare characters cover them plus sign,
        // point and exponent next to the requested decimals.
        std::string buf(precision + 400, '\0');
        auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, fmt, precision);
        text.assign(buf.data(), r.ptr);
        // '#' keeps the point when no decimals follow: "%#.0f" of 3 gives "3." and "%#.0e" of 3
        // gives "3.e+00".
        if (s.alt && precision == 0 && kind != u'g' && text.find('.') == std::string::npos) {
            const auto e = text.find('e');
            text.insert(e == std::string::npos ? text.size() : e, 1, '.');
        }
    }
    if (upper)
        for (char &c : text)
            c = char(std::toupper(static_cast<unsigned char>(c)));
    // The sign is read from the text, so -0.0 counts as negative: no '+' is added and zeros go
    // after the '-'.
    const bool negative = !text.empty() && text[0] == '-';
    QString prefix;
    if (!negative && s.plus)
        prefix = QStringLiteral("+");
    else if (!negative && s.space)
        prefix = QStringLiteral(" ");
    // Zeros never pad nan or inf: "%05f" of infinity gives "  inf".
    const bool finite = std::isfinite(x);
    pad(out, s, prefix + QString::fromLatin1(text), prefix.size() + (negative ? 1 : 0), finite);
}

}  // namespace

QString formatString(QStringView format, std::initializer_list<FormatArg> args)
{
    ArgCursor cursor(args.begin(), args.end());
    QString out;
    out.reserve(format.size() + 16);
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = format[i].unicode();
        if (c != u'%') {
            out += format[i++];
            continue;
        }
        // start keeps the '%' so an incomplete or unknown conversion can be copied as written.
        const qsizetype start = i++;
        if (i < n && format[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        Spec s;
        for (; i < n; ++i) {
            const char16_t f = format[i].unicode();
            if (f == u'-') s.left = true;
            else if (f == u'+') s.plus = true;
            else if (f == u' ') s.space = true;
            else if (f == u'#') s.alt = true;
            else if (f == u'0') s.zero = true;
            else break;
        }
        // '*' takes the next argument clamped to -4096..4096; digits saturate at 4096; without
        // either the target keeps its value, so "%.f" has precision 0.
        auto readNumber = [&](int &target) {
            if (i < n && format[i] == u'*') {
                ++i;
                const std::int64_t a = asSigned(cursor.next());
                target = int(std::clamp<std::int64_t>(a, -4096, 4096));
                return;
            }
            int value = 0;
            bool any = false;
            while (i < n && isDigit(format[i].unicode())) {
                value = std::min(value * 10 + (format[i].unicode() - u'0'), 4096);
                ++i;
                any = true;
            }
            if (any)
                target = value;
        };
        readNumber(s.width);
        if (s.width < -1) {  // "*" with a negative value: left-justified
            s.left = true;
            s.width = -s.width;
        }
        if (i < n && format[i] == u'.') {
            ++i;
            s.precision = 0;
            readNumber(s.precision);
            // A negative precision from '*' means none, as in C.
            if (s.precision < 0)
                s.precision = -1;
        }
        // Length modifiers change nothing here: every argument carries its own type.
        while (i < n && (format[i] == u'h' || format[i] == u'l' || format[i] == u'L' || format[i] == u'z'
                         || format[i] == u'j' || format[i] == u't' || format[i] == u'q'))
            ++i;
        // The "I64" length modifier is skipped as well.
        if (i + 2 < n && format[i] == u'I' && format[i + 1] == u'6' && format[i + 2] == u'4')
            i += 3;
        // A format ending inside a conversion is copied from the '%': "50%" stays "50%".
        if (i >= n) {
            out += format.sliced(start);
            break;
        }
        s.conv = format[i++].unicode();
        switch (s.conv) {
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
            formatInteger(out, s, cursor.next());
            break;
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G':
            formatFloating(out, s, cursor.next());
            break;
        case u'c': {
            const FormatArg::Value *v = cursor.next();
            QString ch;
            // A text gives its first UTF-16 unit; a number gives the unit of its low 16 bits.
            if (v && std::holds_alternative<QString>(*v))
                ch = std::get<QString>(*v).left(1);
            else
                ch = QString(QChar(char16_t(asSigned(v) & 0xFFFF)));
            Spec cs = s;
            cs.zero = false;
            pad(out, cs, ch, 0, false);
            break;
        }
        case u's': case u'S': {
            QString text = asText(cursor.next());
            // Precision cuts the text to at most that many UTF-16 units.
            if (s.precision >= 0 && text.size() > s.precision)
                text.truncate(s.precision);
            Spec ts = s;
            ts.zero = false;
            pad(out, ts, text, 0, false);
            break;
        }
        // An unknown conversion is copied with its flags and width, "%5k" staying "%5k", and
        // consumes no argument unless '*' took one.
        default:
            out += format.sliced(start, i - start);
            break;
        }
    }
    return out;
}

QString formatFixed(double value, int decimals)
{
    // Negative decimals count as 0; formatFixed(1.5, 2) gives "1.50".
    return formatString(u"%.*f", {std::clamp(decimals, 0, 340), value});
}

QString formatInt(std::int64_t value)
{
    return QString::number(value);
}

// Copies the accepted characters into ASCII for std::from_chars, which refuses a leading '+', so
// only '-' is copied. A '.' counts only beside a digit: ".5" reads 0.5, "5." reads 5 using 2
// characters, and "." or "-" alone use none.
double parseDoublePrefix(QStringView text, qsizetype *used, bool *ok)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isSpace(text[i].unicode()))
        ++i;
    std::string ascii;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            ascii += '-';
        ++i;
    }
    qsizetype digits = 0;
    while (i < n && isDigit(text[i].unicode())) {
        ascii += char(text[i++].unicode());
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        std::string frac;
        while (j < n && isDigit(text[j].unicode())) {
            frac += char(text[j++].unicode());
            ++digits;
        }
        if (digits > 0) {
            ascii += '.';
            ascii += frac;
            i = j;
        }
    }
    if (digits == 0) {
        if (used) *used = 0;
        if (ok) *ok = false;
        return 0.0;
    }
    // The exponent is taken only with at least one digit, so "3e" and "3e+" read 3 and leave the
    // 'e' unused.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exp += char(text[j++].unicode());
        qsizetype expDigits = 0;
        while (j < n && isDigit(text[j].unicode())) {
            if (expDigits < 8)  // beyond that the value is 0 or infinite anyway
                exp += char(text[j].unicode());
            ++j;
            ++expDigits;
        }
        if (expDigits > 0) {
            ascii += exp;
            i = j;
        }
    }
    double value = 0.0;
    auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::general);
    bool finite = r.ec == std::errc() && std::isfinite(value);
    // std::from_chars leaves the value unchanged here, so it is set explicitly: "1e-400" gives 0
    // with ok true, "1e400" gives 0 with ok false.
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow is a plain zero; overflow is no usable number.
        const auto e = ascii.find('e');
        const bool negativeExponent = e != std::string::npos && e + 1 < ascii.size() && ascii[e + 1] == '-';
        value = 0.0;
        finite = negativeExponent;
    }
    if (!finite)
        value = 0.0;
    // used counts from the start of text, leading white space included, and is set even when ok is
    // false.
    if (used) *used = i;
    if (ok) *ok = finite;
    return value;
}

bool parseDoubleExact(QStringView text, double *out)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    qsizetype used = 0;
    bool ok = false;
    const double v = parseDoublePrefix(t, &used, &ok);
    // Anything after the number fails, as in "1.5 m", and so does an infinite result such as
    // "1e400"; out is left untouched on false.
    if (!ok || used != t.size() || isSpace(t[0].unicode()))
        return false;
    if (out)
        *out = v;
    return true;
}

std::int64_t parseIntPrefix(QStringView text, bool *found)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isSpace(text[i].unicode()))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::uint64_t magnitude = 0;
    bool any = false;
    bool saturated = false;
    while (i < n && isDigit(text[i].unicode())) {
        const unsigned d = text[i++].unicode() - u'0';
        any = true;
        // Tests magnitude * 10 + d <= int64 maximum without overflowing; once it fails, the
        // remaining digits are still read but the result saturates, so "-9223372036854775808" also
        // gives the int64 minimum.
        if (magnitude > (std::uint64_t(std::numeric_limits<std::int64_t>::max()) - d) / 10)
            saturated = true;
        else
            magnitude = magnitude * 10 + d;
    }
    if (found)
        *found = any;
    if (saturated)
        return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
}

bool parseIntExact(QStringView text, std::int64_t *out)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    const bool negative = t[0] == u'-';
    qsizetype i = (t[0] == u'+' || negative) ? 1 : 0;
    if (i == t.size())
        return false;
    // Accumulated as a magnitude up to the bound of the sign, so an overflow
    // is seen before it happens.
    const std::uint64_t bound = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    std::uint64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (!isDigit(c))
            return false;
        const unsigned digit = unsigned(c - u'0');
        if (magnitude > (bound - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    if (out)
        *out = negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
    return true;
}

}  // namespace platform
