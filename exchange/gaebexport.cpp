/*
 * Builds a GAEB DA1990 file in memory as fixed 80-character records. Build first scans the five
 * ordinals of every line to fix how many digits each outline part gets, which sets the mask in the
 * header and the width of every OZ. It then writes the header records and, line by line, the title
 * records (11, 12, closed by 31) and the position records (21, 22 in D82 only, 25, 26). Record
 * appends content, the running number and CR LF. Field cleans, encodes and cuts text, and Number
 * makes zero-padded fixed-point fields. Build resets the record count and the mapping flag, so one
 * exporter can build more than once.
 */
#include "exchange/gaebexport.h"


#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// With the six-digit record number this gives 80 characters per record before CR LF.
constexpr int kRecordContent = 74;
constexpr int kMaxRecords = 999999;
constexpr int kShortTextLines = 8;
constexpr int kShortTextWidth = 70;
constexpr int kLongTextWidth = 55;
constexpr int kOzWidth = 9;

QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// Digits of an outline part: enough for its largest counter, at most three.
int digitsFor(std::uint32_t largest)
{
    // A largest counter of 0 gives 0 digits, 7 gives 1, 42 gives 2, and 999 or 1500 gives 3.
    return int(largest > 0) + int(largest > 9) + int(largest > 99);
}

// printf's "%*.*d" with width and precision `digits` on a counter.
QByteArray ordinalText(std::uint32_t value, int digits)
{
    // rightJustified only pads, so a counter longer than its digits keeps every digit: 1500 with 3
    // digits gives "1500", and Oz later cuts the whole OZ to nine columns.
    if (value == 0 && digits == 0)
        return QByteArray();
    return QByteArray::number(value).rightJustified(digits, '0');
}

QByteArray fitted(QByteArray text, int width, char fill)
{
    // The result always has exactly `width` bytes: it is cut first, then padded with `fill`.
    if (text.size() > width)
        text.truncate(width);
    return text + QByteArray(width - text.size(), fill);
}

}  // namespace

CGaebExport::CGaebExport(const Options &options) : m_options(options) {}

std::optional<std::int64_t> CGaebExport::ScaledAmount(double value, int decimals, int digits)
{
    // Eighteen decimal digits always fit in an int64, so accumulating at most that many digits in
    // `scaled` cannot overflow.
    if (!std::isfinite(value) || value < 0 || digits > 18)
        return std::nullopt;
    // The shortest decimal form that reads back as the same double is the
    // number the user typed or the price the project shows: 19.99, not 19.989999...
    char buffer[400];
    // Without a precision, fixed to_chars gives the shortest digits that round-trip. Even the
    // largest finite double needs about 309 digits, so 400 bytes are enough.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc())
        return std::nullopt;
    const std::string_view text(buffer, std::size_t(end - buffer));
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    std::int64_t scaled = 0;
    int used = 0;
    // Only significant digits count against `digits`. For 0.005 with 2 decimals, "0" and "00" are
    // skipped, `scaled` stays 0, and the third fraction digit '5' rounds it to 1.
    auto append = [&](char digit) {
        if (used == 0 && digit == '0')
            return true;  // leading zeros take no room
        if (++used > digits)
            return false;
        scaled = scaled * 10 + (digit - '0');
        return true;
    };
    for (char c : whole)
        if (!append(c))
            return std::nullopt;
    for (int i = 0; i < decimals; ++i)
        if (!append(std::size_t(i) < fraction.size() ? fraction[std::size_t(i)] : '0'))
            return std::nullopt;
    // Only the first dropped digit decides rounding: 19.994 gives 1999 and 19.995 gives 2000. A
    // carry can add a digit: 999.995 with 5 digits gives 100000, which is refused.
    if (std::size_t(decimals) < fraction.size() && fraction[std::size_t(decimals)] >= '5') {
        ++scaled;
        if (QByteArray::number(scaled).size() > digits)
            return std::nullopt;
    }
    return scaled;
}

QStringList CGaebExport::SplitLines(QString text)
{
    text.replace(QStringLiteral("#BR#"), QStringLiteral("\n"));
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = text.indexOf(u'\n', start);
        if (lf < 0) {
            lines.append(text.mid(start));
            return lines;
        }
        lines.append(text.mid(start, lf - start));
        start = lf + 1;
        // A final line feed adds no empty last line: "a#BR#" gives ["a"], while an empty text
        // gives one empty line.
        if (start >= text.size())
            return lines;
    }
}

void CGaebExport::WrapLines(QStringList &lines, int maximum)
{
    // The inserted rest is checked again on the next pass, because the loop reads the list size
    // each time: 130 characters with a maximum of 55 give lines of 55, 55 and 20.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].size() > maximum) {
            lines.insert(i + 1, lines[i].mid(maximum));
            lines[i].truncate(maximum);
        }
}

QByteArray CGaebExport::Field(const QString &text, int width)
{
    // NFC first joins a letter and its combining mark into one character, so it takes one column
    // where the code page has the composed letter.
    QString clean = text.normalized(QString::NormalizationForm_C);
    for (QChar &c : clean)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    bool all = true;
    // Encoded before it is cut: a character outside the code page, a pair of
    // surrogates too, is one "?" and one column.
    const QByteArray bytes = EncodeExportText(clean, m_options.Encoding, &all);
    // The flag only ever goes from true to false during a Build, so AllMapped reports on the whole
    // file.
    m_allMapped = m_allMapped && all;
    return fitted(bytes, width, ' ');
}

void CGaebExport::Record(const QByteArray &content)
{
    // Numbers start at 1. Build compares the count with kMaxRecords after every line, so a
    // seven-digit number is never kept in a returned Ok file.
    ++m_records;
    m_bytes += fitted(content, kRecordContent, ' ');
    m_bytes += QByteArray::number(m_records).rightJustified(6, '0');
    m_bytes += "\r\n";
}

QByteArray CGaebExport::Oz(const std::array<std::int32_t, 5> &ordinals, int parts) const
{
    QByteArray oz;
    // Positions pass all five parts and titles pass the first four. A part with 0 digits and a
    // counter of 0 adds nothing.
    for (int k = 0; k < parts; ++k)
        oz += ordinalText(std::uint32_t(ordinals[std::size_t(k)]), m_digits[std::size_t(k)]);
    return fitted(oz, kOzWidth, ' ');
}

bool CGaebExport::Number(double value, int decimals, int width, const QByteArray &oz, QByteArray &out)
{
    const std::optional<std::int64_t> scaled = ScaledAmount(value, decimals, width);
    if (!scaled) {
        // Kept for the message the caller shows; the OZ is stored without its padding blanks.
        m_refusedValue = value;
        m_refusedOz = QString::fromLatin1(oz.trimmed());
        return false;
    }
    out = QByteArray::number(*scaled).rightJustified(width, '0');
    return true;
}

bool CGaebExport::WritePosition(const GaebLine &line)
{
    const QByteArray oz = Oz(line.Ordinals, 5);
    QByteArray quantity;
    // Quantity in thousandths in 11 digits; in D82 the unit price is in cents in 10 digits and the
    // total in 12.
    if (!Number(line.Quantity, 3, 11, oz, quantity))
        return false;
    Record("21" + oz + "NNN" + blanks(9) + quantity + Field(line.Unit, 4));
    if (m_options.Phase == GaebPhase::D82) {
        QByteArray unitPrice;
        QByteArray totalPrice;
        if (!Number(line.UnitPrice, 2, 10, oz, unitPrice) || !Number(line.TotalPrice, 2, 12, oz, totalPrice))
            return false;
        Record("22" + oz + " " + unitPrice + blanks(2) + totalPrice);
    }
    QStringList lines = SplitLines(line.Text);
    // At most eight short-text records. A ninth record with the "see long text" note is written
    // only when the text has more than eight lines; exactly eight lines get no note.
    for (qsizetype i = 0; i < lines.size() && i <= kShortTextLines; ++i) {
        const QString shortLine = i < kShortTextLines ? lines[i] : QStringLiteral("---nicht komplett, siehe Langtext---");
        Record("25" + Field(shortLine, kShortTextWidth));
    }
    // The short text used the unwrapped lines, which Field cuts at 70 columns. The long text wraps
    // the same lines at 55, so nothing is lost there.
    WrapLines(lines, kLongTextWidth);
    for (const QString &longLine : lines)
        Record("26" + blanks(3) + Field(longLine, kLongTextWidth));
    return true;
}

CGaebExport::Status CGaebExport::Build(const QList<GaebLine> &lines)
{
    m_bytes.clear();
    m_records = 0;
    m_allMapped = true;

    std::array<std::uint32_t, 5> largest{};
    // Every line's ordinals count here, whatever its kind.
    for (const GaebLine &line : lines)
        for (std::size_t k = 0; k < 5; ++k)
            largest[k] = std::max(largest[k], std::uint32_t(line.Ordinals[k]));
    QByteArray mask;
    for (std::size_t k = 0; k < 5; ++k) {
        m_digits[k] = digitsFor(largest[k]);
        // Each part adds one mask character per digit: largest counters {3, 12, 0, 0, 45} give
        // digits {1, 2, 0, 0, 2}, the mask "122PP", and after filling "122PP0000".
        mask += QByteArray(m_digits[k], "1234P"[k]);
    }
    m_maskCut = mask.size() > kOzWidth;
    mask = fitted(mask, kOzWidth, '0');

    const bool d82 = m_options.Phase == GaebPhase::D82;
    Record("00" + blanks(8) + (d82 ? "82" : "81") + "L" + blanks(49) + mask + "90");
    const QString projectTitle = d82 ? QStringLiteral("Kostenanschlag")
                                     : m_options.ProjectInfo + u' ' + m_options.ProjectNr;
    Record("01" + Field(projectTitle, 40) + "01.01.90");
    Record("02" + Field(m_options.ProjectInfo, 60));

    std::optional<QByteArray> openTitle;
    for (const GaebLine &line : lines) {
        if (line.Kind == GaebLine::Position) {
            if (!WritePosition(line))
                return Status::ValueRefused;
        } else if (line.Kind == GaebLine::Title) {
            // Only one title level is tracked: a new title closes the previous one with its 31
            // record before opening its own.
            if (openTitle)
                Record("31" + *openTitle);
            openTitle = Oz(line.Ordinals, 4);
            Record("11" + *openTitle + "N");
            // A title is one record line: its line breaks become blanks.
            QString title = line.Text;
            title.replace(QStringLiteral("#BR#"), QStringLiteral(" "));
            Record("12" + Field(title, 40));
        }
        // The check runs after each line, so an oversized file stops building early instead of
        // being written to the end.
        if (m_records > kMaxRecords)
            return Status::TooManyRecords;
    }
    if (openTitle)
        Record("31" + *openTitle);
    return m_records > kMaxRecords ? Status::TooManyRecords : Status::Ok;
}
