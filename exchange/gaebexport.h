#pragma once
// A bill of quantities in the GAEB DA1990 exchange format: records of 80
// characters (74 of content, then the record number as six digits), each
// followed by CR LF. Phase D81 holds quantities and texts, D82 adds the
// prices of every position.
//
// Every field is cut or filled with blanks to its width, so a record never
// grows or shrinks: control characters become blanks, and a character the
// chosen code page cannot hold becomes "?". Numbers are rounded half away
// from zero to their unit (1/1000 for quantities, cents for prices); a
// negative value or one that needs more digits than its field has is
// refused, as is a file of more than 999,999 records.

#include "exchange/textencoding.h"
#include "print/gaebline.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

enum class GaebPhase { D81, D82 };

class CGaebExport
{
public:
    enum class Status { Ok, ValueRefused, TooManyRecords };

    struct Options
    {
        GaebPhase Phase = GaebPhase::D81;
        TextEncoding Encoding = TextEncoding::Oem;
        QString ProjectInfo;  // "#PROJECT_INFO#"
        QString ProjectNr;    // "#PROJECT_NR#"
    };

    explicit CGaebExport(const Options &options);

    // Builds the whole file from the GAEB lines of a run; lines that are
    // neither positions nor titles give no record.
    Status Build(const QList<GaebLine> &lines);

    const QByteArray &Bytes() const { return m_bytes; }
    // False when a character was written as "?".
    bool AllMapped() const { return m_allMapped; }
    // True when the outline needs more than the mask's nine digits; the
    // mask and the OZ were cut.
    bool MaskCut() const { return m_maskCut; }
    // After ValueRefused: the value as the project shows it, and the OZ of its line.
    double RefusedValue() const { return m_refusedValue; }
    QString RefusedOz() const { return m_refusedOz; }

    // `value` x 10^`decimals`, rounded half away from zero on the value's
    // shortest decimal form (19.99 gives 1999, 0.005 gives 1). Nothing for a
    // negative or not finite value or one of more than `digits` digits.
    static std::optional<std::int64_t> ScaledAmount(double value, int decimals, int digits);
    // Splits a text into lines after turning every "#BR#" into a line feed.
    static QStringList SplitLines(QString text);
    // Cuts every line longer than `maximum` after `maximum` characters; the
    // rest becomes the next line and is cut again.
    static void WrapLines(QStringList &lines, int maximum);

private:
    using Digits = std::array<int, 5>;

    void Record(const QByteArray &content);
    QByteArray Field(const QString &text, int width);
    QByteArray Oz(const std::array<std::int32_t, 5> &ordinals, int parts) const;
    bool Number(double value, int decimals, int width, const QByteArray &oz, QByteArray &out);
    bool WritePosition(const GaebLine &line);

    Options m_options;
    Digits m_digits{};
    QByteArray m_bytes;
    int m_records = 0;
    bool m_allMapped = true;
    bool m_maskCut = false;
    double m_refusedValue = 0;
    QString m_refusedOz;
};
