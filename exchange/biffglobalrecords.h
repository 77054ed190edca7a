/*
 * Each record class fixes its record id in its constructor, reports its data length through
 * `DataSize` and lays out its fields in `WriteData`. The `BiffRecord` base adds the headers and
 * any CONTINUE splitting. The workbook sets the public fields before writing, and because sizes
 * are derived from those fields, a record's size can change whenever its name or its style kind
 * changes.
 */
#pragma once
// The records of the workbook globals: BOF and EOF (which also open and close
// every sheet), WINDOW1, FONT, XF, STYLE and BOUNDSHEET. Fields are open and
// start with the values every exported workbook writes.

#include <QByteArrayView>
#include <QStringView>

#include "exchange/biffrecord.h"
#include "exchange/biffstrings.h"

class BiffBof : public BiffRecord
{
public:
    static constexpr quint16 WorkbookGlobals = 0x0005;
    static constexpr quint16 Worksheet = 0x0010;

    // The type must be one of the two constants above. `BiffWorkbookGlobals` passes
    // `WorkbookGlobals`, and `BiffWorksheet` passes `Worksheet`.
    explicit BiffBof(quint16 type) : BiffRecord(0x0809), m_type(type) {}
    // Four 16-bit fields (8 bytes) plus two 32-bit fields (8 bytes) make 16.
    quint64 DataSize() const override { return 16; }

    quint16 m_version = 0x0600;
    quint16 m_type;
    quint16 m_buildIdentifier = 0x19A0;
    quint16 m_buildYear = 0x07CD;
    quint32 m_fileHistoryFlags = 0xC0C9;
    quint32 m_lowestVersion = 0x0306;

protected:
    void WriteData(uchar *data) const override;
};

class BiffEof : public BiffRecord
{
public:
    BiffEof() : BiffRecord(0x000A) {}
    // EOF has no data, so `Write` produces only the 4-byte header.
    quint64 DataSize() const override { return 0; }

protected:
    void WriteData(uchar *) const override {}
};

class BiffWindow1 : public BiffRecord
{
public:
    BiffWindow1() : BiffRecord(0x003D) {}
    quint64 DataSize() const override { return 18; }

    quint16 m_left = 120;  // twips
    quint16 m_top = 120;
    quint16 m_width = 15135;
    quint16 m_height = 9300;
    quint16 m_options = 0x0038;
    quint16 m_activeSheet = 0;
    quint16 m_firstVisibleTab = 0;
    quint16 m_selectedSheets = 1;
    quint16 m_tabRatio = 600;  // per mille

protected:
    void WriteData(uchar *data) const override;
};

class BiffFont : public BiffRecord
{
public:
    BiffFont() : BiffRecord(0x0031), m_name(QStringView(u"Arial")) {}
    // The default name is assigned as UTF-16, so "Arial" takes 2 + 5 × 2 = 12 bytes and the record
    // data is 26 bytes.
    quint64 DataSize() const override { return 14 + m_name.Size(); }

    quint16 m_height = 200;  // twips
    quint16 m_options = 0;
    quint16 m_colourIndex = 0x7FFF;
    quint16 m_weight = 400;
    quint16 m_escapement = 0;
    quint8 m_underline = 0;
    quint8 m_family = 0;
    quint8 m_characterSet = 0;
    quint8 m_reserved = 0;
    BiffShortString m_name;

protected:
    void WriteData(uchar *data) const override;
};

class BiffXf : public BiffRecord
{
public:
    BiffXf() : BiffRecord(0x00E0) {}
    // This is the fixed size that `BiffXf::WriteData` fills, up to the 16-bit fill colours at
    // offset 18.
    quint64 DataSize() const override { return 20; }

    quint16 m_fontIndex = 0;
    quint16 m_formatIndex = 0;
    quint16 m_typeProtectionParent = 0xFFF5;
    quint8 m_alignment = 0x20;
    quint8 m_rotation = 0;
    quint8 m_indentDirection = 0;
    quint8 m_usedAttributes = 0;
    quint32 m_borderStyles = 0;
    quint32 m_borderColoursPattern = 0;
    quint16 m_fillColours = 0x20C0;

protected:
    void WriteData(uchar *data) const override;
};

class BiffStyle : public BiffRecord
{
public:
    static constexpr quint16 BuiltIn = 0x8000;

    BiffStyle() : BiffRecord(0x0293) {}
    // A built-in style (bit 15 of the XF index) has a number and a level, any other a name.
    quint64 DataSize() const override { return IsBuiltIn() ? 4 : 2 + m_name.Size(); }
    // The record's form depends only on bit 15 of `m_xfIndex`. Changing that bit changes both
    // `DataSize` and what `WriteData` writes.
    bool IsBuiltIn() const { return m_xfIndex & BuiltIn; }

    // The default has only bit 15 set, which makes it a built-in style that points at XF 0 and
    // writes 4 bytes of data.
    quint16 m_xfIndex = BuiltIn;
    quint8 m_builtInStyle = 0;
    quint8 m_outlineLevel = 0xFF;
    // Only non-built-in styles read the name; when bit 15 is set, it is ignored.
    BiffLongString m_name;

protected:
    void WriteData(uchar *data) const override;
};

class BiffBoundSheet : public BiffRecord
{
public:
    // The default name is assigned from bytes, so it is stored 8-bit: "Sheet1" takes 2 + 6 = 8
    // bytes, and `DataSize` is 14.
    BiffBoundSheet() : BiffRecord(0x0085), m_name(QByteArrayView("Sheet1")) {}
    quint64 DataSize() const override { return 6 + m_name.Size(); }

    quint32 m_bofPosition = 0;  // stream offset of the sheet's BOF record
    quint8 m_visibility = 0;
    quint8 m_sheetType = 0;
    BiffShortString m_name;

protected:
    void WriteData(uchar *data) const override;
};
