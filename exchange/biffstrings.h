#pragma once
// The two string forms that BIFF8 records embed. Both hold their characters
// either as UTF-16 code units or as 8-bit characters (each byte one character,
// as BIFF8's compressed strings read them) and serialize without terminator.
//
// `BiffShortString` (FONT and BOUNDSHEET names): byte count, byte flags, characters.
// `BiffLongString` (SST entries, STYLE names): 16-bit count, byte flags, characters.
// A text longer than the count can hold is cut, at a character boundary,
// when it is assigned, so a count is never wrong.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

class BiffStringCharacters
{
public:
    bool IsUtf16() const { return m_utf16; }
    quint8 Flags() const { return m_utf16 ? 0x01 : 0x00; }
    qsizetype CharacterCount() const { return m_text.size(); }
    quint64 CharacterBytes() const { return quint64(m_text.size()) * (m_utf16 ? 2 : 1); }
    // Writes `count` characters from character `first` at `out`; returns the bytes written.
    quint64 WriteCharacters(uchar *out, qsizetype first, qsizetype count) const;

protected:
    void Assign8Bit(QByteArrayView text, qsizetype maxCharacters);
    void AssignUtf16(QStringView text, qsizetype maxCharacters);

private:
    QString m_text;
    bool m_utf16 = false;
};

class BiffShortString : public BiffStringCharacters
{
public:
    static constexpr qsizetype MaxCharacters = 255;

    BiffShortString() = default;
    explicit BiffShortString(QByteArrayView text) { SetText(text); }
    explicit BiffShortString(QStringView text) { SetText(text); }

    void SetText(QByteArrayView text) { Assign8Bit(text, MaxCharacters); }
    void SetText(QStringView text) { AssignUtf16(text, MaxCharacters); }

    quint64 Size() const { return 2 + CharacterBytes(); }
    quint64 Write(uchar *out) const;
};

class BiffLongString : public BiffStringCharacters
{
public:
    static constexpr qsizetype MaxCharacters = 65535;

    BiffLongString() = default;
    explicit BiffLongString(QByteArrayView text) { SetText(text); }
    explicit BiffLongString(QStringView text) { SetText(text); }

    void SetText(QByteArrayView text) { Assign8Bit(text, MaxCharacters); }
    void SetText(QStringView text) { AssignUtf16(text, MaxCharacters); }

    static constexpr quint64 HeaderSize = 3;
    quint64 Size() const { return HeaderSize + CharacterBytes(); }
    // The count and the flags byte.
    void WriteHeader(uchar *out) const;
    quint64 Write(uchar *out) const;
};
