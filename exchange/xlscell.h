#pragma once
// One cell value of an in-memory workbook sheet: nothing, an integer, a
// double or a text (8-bit or UTF-16). An Undefined cell is not saved.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <variant>

enum class XlsCellType { Undefined = 0, Integer = 1, Double = 2, AnsiString = 3, UnicodeString = 4 };

class XlsCell
{
public:
    XlsCellType Type() const { return XlsCellType(m_value.index()); }

    void SetNumber(double value) { m_value = value; }
    void SetInt(int value) { m_value = value; }
    // An empty text makes the cell Undefined.
    void SetText(QStringView text);
    // 8-bit characters, each byte one character (BIFF8's compressed strings
    // read them as the code points 0 to 255).
    void SetAnsiText(QByteArrayView text);

    // Integer: its value; Double: the value truncated toward zero when that
    // fits an int. False otherwise, `out` untouched.
    bool GetInt(int &out) const;
    // Integer or Double: the value; false otherwise.
    bool GetNumber(double &out) const;
    // The text of an UnicodeString or AnsiString cell; empty for other types.
    QString Text() const;
    QByteArray AnsiText() const;

private:
    // The alternatives are in the order of XlsCellType.
    std::variant<std::monostate, int, double, QByteArray, QString> m_value;
};
