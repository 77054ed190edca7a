#pragma once
// Resource scripts: the readable source of a module's string table, dialog
// templates, menus and accelerator tables, looked up by numeric id.
//
// A script is UTF-8 text, one statement a line; blanks separate words, texts
// stand in double quotes with the escapes \n \t \" and \\; a line whose first
// word begins with "#" is a comment. Blocks end with "end":
//
//   strings
//     4028 "Programmfehler: Datei:%s, Zeile:%s"
//   end
//   dialog 153 0 0 320 200 "Preise" [child]
//     font 8 "MS Shell Dlg"
//     static -1 "&MwSt.:" 7 9 40 8
//     edit 1001 "" 50 7 60 12 number
//     button 1 "OK" 263 7 50 14 default ownerdraw
//   end
//   menu 128
//     popup "&Projekt"
//       item 57600 "&Neu\tStrg+N"
//       separator
//     end
//   end
//   accelerators 128
//     57600 "Ctrl+N"
//   end
//   bitmap IDB_STATE_OK 144
//
// Bitmaps and icons are files of the module ("bitmap/<id>.png"); a "bitmap"
// or "icon" statement only gives one of them a name.
//
// Any id may carry a symbolic name right before it ("IDS_ERROR 4026 ...",
// "dialog IDD_PRICES 153 ...", "item ID_FILE_NEW 57600 ..."): upper-case
// letters, digits and "_". The lookups ignore it; the build writes the names
// into a header so that code never spells an id as a bare number.
//
// Dialog coordinates are dialog units (x, y, width, height). Ids run from -1
// (a static text nobody looks up) to 65535. Scripts of a language bundle come
// from outside, so the reader is bounded: a script over 4 MiB, a number out
// of range, an unknown word, a duplicate id or nesting deeper than 16 menus
// fails the whole script with a message naming the line.

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

enum class ControlKind {
    Static,    // text label
    Picture,   // a bitmap of the module; the text holds the bitmap id
    Frame,     // an etched rectangle
    GroupBox,
    Button,
    CheckBox,
    Radio,
    Edit,
    ComboBox,
    ListBox,
    ListCtrl,  // a list in report view with a header
    Indicator, // a small status lamp
    Custom,    // an empty area the dialog's code fills
};

// Style words of controls and dialogs.
enum ControlStyle : std::uint32_t {
    StyleDefault = 1u << 0,    // the default push button
    StyleOwnerDraw = 1u << 1,  // painted in the colour scheme
    StyleMultiline = 1u << 2,
    StyleReadOnly = 1u << 3,
    StylePassword = 1u << 4,
    StyleNumber = 1u << 5,
    StyleDisabled = 1u << 6,
    StyleHidden = 1u << 7,
    StyleGroup = 1u << 8,      // starts a new group of radio buttons
    StyleCenter = 1u << 9,
    StyleRight = 1u << 10,
    StyleBorder = 1u << 11,
    StyleSunken = 1u << 12,
    StyleEditable = 1u << 13,  // a combo box with an edit field
    StyleSort = 1u << 14,
    StyleVScroll = 1u << 15,
    StyleNoPrefix = 1u << 16,  // "&" shows as it is
    StyleChild = 1u << 17,     // dialog: a form inside another window
    StyleChecked = 1u << 18,   // menu item
    StyleGrayed = 1u << 19,    // menu item
};

struct ControlTemplate
{
    ControlKind kind = ControlKind::Static;
    int id = -1;
    QString text;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::uint32_t style = 0;
};

struct DialogTemplate
{
    int id = 0;
    QString caption;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::uint32_t style = 0;
    int fontPointSize = 8;
    QString fontFace = QStringLiteral("MS Shell Dlg");
    std::vector<ControlTemplate> controls;  // in tab order
};

struct MenuItemTemplate
{
    enum Kind { Command, Separator, Popup };
    Kind kind = Command;
    int id = 0;  // command id; 0 for separators and pop-ups
    QString text;
    std::uint32_t style = 0;
    std::vector<MenuItemTemplate> items;  // a pop-up's items
};

struct MenuTemplate
{
    int id = 0;
    std::vector<MenuItemTemplate> items;  // the menu bar's or pop-up's items
};

struct AcceleratorEntry
{
    int command = 0;
    QString keys;  // in QKeySequence's portable text, e.g. "Ctrl+N", "Shift+Del"
};

// A symbolic name written before an id; the build turns them into a header.
struct ResourceSymbol
{
    QString name;
    int value = 0;
};

struct AcceleratorTable
{
    int id = 0;
    std::vector<AcceleratorEntry> entries;
};

// The parsed content of one or more scripts of one module.
class ResourceScript
{
public:
    static constexpr qsizetype MaxScriptBytes = 4 * 1024 * 1024;

    // Adds the statements of one script. On failure nothing is added and
    // `error` says which line and why.
    bool parse(QByteArrayView utf8, const QString &scriptName, QString *error);

    const QString *string(int id) const;
    const DialogTemplate *dialog(int id) const;
    const MenuTemplate *menu(int id) const;
    const AcceleratorTable *accelerators(int id) const;
    bool isEmpty() const;
    // Every name the scripts gave an id, in the order written; a name stands
    // for one value only.
    const std::vector<ResourceSymbol> &symbols() const { return m_symbols; }

private:
    std::vector<ResourceSymbol> m_symbols;
    QHash<QString, int> m_symbolValues;
    QHash<int, QString> m_strings;
    QHash<int, std::shared_ptr<const DialogTemplate>> m_dialogs;
    QHash<int, std::shared_ptr<const MenuTemplate>> m_menus;
    QHash<int, std::shared_ptr<const AcceleratorTable>> m_accelerators;
};

}  // namespace platform
