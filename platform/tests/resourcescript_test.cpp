/*
 * Tests ResourceScript::parse on the text format for strings, dialogs, menus, accelerators,
 * bitmaps and icons: what each statement yields, that any fault fails the whole call with the file
 * name and a message and adds nothing, that optional names before ids are collected as symbols and
 * checked for consistency, the menu nesting limit, and the size limit. Results are read back
 * through pointer-returning lookups that give null for an unknown id.
 */
#include "platform/resourcescript.h"
#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using platform::ControlKind;
using platform::MenuItemTemplate;
using platform::ResourceScript;

// A raw string, so the backslash escapes reach the parser as written; the line for string 7
// contains a literal tab inside the quotes.
const char kScript[] = R"(# Kommentar
strings
  4028 "Programmfehler: Datei:%s, Zeile:%s"
  32783 "Projektdaten anzeigen\nProjektdaten"
  7 "Zitat \"a\\b\"	Tab"
  8 ""
end

dialog 153 10 20 320 200 "Preise"
  font 9 "Tahoma"
  static -1 "&MwSt.:" 7 9 40 8 right
  edit 1001 "" 50 7 60 12 number readonly
  radio 1098 "VK 1" 7 30 40 10 group
  button 1 "OK" 263 7 50 14 default ownerdraw
end

dialog 200 0 0 100 50 "Formular" child
end

menu 128
  popup "&Projekt"
    item 57600 "&Neu\tStrg+N"
    separator
    popup "Exportieren"
      item 32803 "Text oder CSV..." grayed
    end
    item 57665 "&Beenden" checked
  end
  item 57664 "Inf&o..."
end

accelerators 128
  57600 "Ctrl+N"
  57635 "Shift+Del"
end
)";

TEST(ResourceScript, ReadsEveryKindOfStatement)
{
    ResourceScript s;
    QString error;
    // The file name is only used in messages; the error text is printed if parsing fails.
    ASSERT_TRUE(s.parse(kScript, "test.vrc", &error)) << error.toStdString();

    ASSERT_TRUE(s.string(4028));
    EXPECT_EQ(*s.string(4028), u"Programmfehler: Datei:%s, Zeile:%s");
    // The escape \n in the script becomes a real line break.
    EXPECT_EQ(*s.string(32783), u"Projektdaten anzeigen\nProjektdaten");
    EXPECT_EQ(*s.string(7), u"Zitat \"a\\b\"\tTab");  // the blank-separated tab inside quotes is kept too
    ASSERT_TRUE(s.string(8));
    // An empty quoted string is defined, unlike the absent id 9.
    EXPECT_TRUE(s.string(8)->isEmpty());
    EXPECT_FALSE(s.string(9));

    const platform::DialogTemplate *d = s.dialog(153);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->caption, u"Preise");
    EXPECT_EQ(std::tie(d->x, d->y, d->cx, d->cy), std::make_tuple(10, 20, 320, 200));
    EXPECT_EQ(d->fontPointSize, 9);
    EXPECT_EQ(d->fontFace, u"Tahoma");
    ASSERT_EQ(d->controls.size(), 4u);
    EXPECT_EQ(d->controls[0].kind, ControlKind::Static);
    EXPECT_EQ(d->controls[0].id, -1);
    EXPECT_EQ(d->controls[0].text, u"&MwSt.:");
    EXPECT_EQ(d->controls[0].style, platform::StyleRight);
    EXPECT_EQ(d->controls[1].kind, ControlKind::Edit);
    // Styles are bit flags: several style words on one line are OR-ed together.
    EXPECT_EQ(d->controls[1].style, platform::StyleNumber | platform::StyleReadOnly);
    EXPECT_EQ(d->controls[2].kind, ControlKind::Radio);
    EXPECT_EQ(d->controls[3].id, 1);
    EXPECT_EQ(std::tie(d->controls[3].x, d->controls[3].y, d->controls[3].cx, d->controls[3].cy),
              std::make_tuple(263, 7, 50, 14));
    EXPECT_EQ(d->controls[3].style, platform::StyleDefault | platform::StyleOwnerDraw);
    ASSERT_TRUE(s.dialog(200));
    // "child" after the caption sets the dialog's own style.
    EXPECT_EQ(s.dialog(200)->style, platform::StyleChild);
    EXPECT_TRUE(s.dialog(200)->controls.empty());

    const platform::MenuTemplate *m = s.menu(128);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->items.size(), 2u);
    const MenuItemTemplate &projekt = m->items[0];
    EXPECT_EQ(projekt.kind, MenuItemTemplate::Popup);
    EXPECT_EQ(projekt.text, u"&Projekt");
    // The Projekt popup holds an item, a separator, the nested Exportieren popup and a last item.
    ASSERT_EQ(projekt.items.size(), 4u);
    EXPECT_EQ(projekt.items[0].id, 57600);
    // The escape \t in an item text becomes a tab.
    EXPECT_EQ(projekt.items[0].text, u"&Neu\tStrg+N");
    EXPECT_EQ(projekt.items[1].kind, MenuItemTemplate::Separator);
    EXPECT_EQ(projekt.items[2].kind, MenuItemTemplate::Popup);
    ASSERT_EQ(projekt.items[2].items.size(), 1u);
    EXPECT_EQ(projekt.items[2].items[0].style, platform::StyleGrayed);
    EXPECT_EQ(projekt.items[3].style, platform::StyleChecked);
    EXPECT_EQ(m->items[1].id, 57664);

    const platform::AcceleratorTable *a = s.accelerators(128);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->entries.size(), 2u);
    EXPECT_EQ(a->entries[1].command, 57635);
    EXPECT_EQ(a->entries[1].keys, u"Shift+Del");
}

TEST(ResourceScript, FaultsFailTheWholeScriptWithTheLine)
{
    struct Case
    {
        const char *script;
        const char *messagePart;
    };
    // Each script fails for one reason, and the error must contain the given fragment.
    const Case cases[] = {
        {"strings\n 1 \"a\"\n", "ends inside a block"},
        {"bogus\n", "unknown statement"},
        {"strings\n 70000 \"a\"\nend\n", "from 0 to 65535"},
        {"strings\n 1 \"a\"\n 1 \"b\"\nend\n", "defined twice"},
        {"strings\n 1 \"a\nend\n", "closing quote"},
        {"strings\n 1 \"a\\q\"\nend\n", "unknown escape"},
        {"strings\n 1 unquoted\nend\n", "double quotes"},
        {"dialog 1 0 0 10 10 \"x\"\n slider 5 \"\" 0 0 1 1\nend\n", "unknown control kind"},
        {"dialog 1 0 0 10 10 \"x\"\n button 5 \"\" 0 0 1 1 shiny\nend\n", "unknown style"},
        {"dialog 1 0 0 10 -10 \"x\"\nend\n", "the height"},
        {"dialog 1 0 0 10 10 \"x\"\n button 5 \"\" 0 0\nend\n", "expected"},
        {"menu 1\n item 0 \"x\"\nend\n", "a command id"},
        {"menu 1\n popup \"x\"\n end\n", "ends inside a block"},
        {"menu 1\nend\nmenu 1\nend\n", "menu 1 is defined twice"},
    };
    for (const Case &c : cases) {
        ResourceScript s;
        QString error;
        EXPECT_FALSE(s.parse(c.script, "x.vrc", &error)) << c.script;
        EXPECT_TRUE(error.contains(QLatin1String(c.messagePart))) << c.script << " gave " << error.toStdString();
        EXPECT_TRUE(error.startsWith(u"x.vrc:")) << error.toStdString();
        // A failed parse leaves nothing behind, not even what came before the fault.
        EXPECT_TRUE(s.isEmpty());
    }
}

TEST(ResourceScript, NamesBeforeIdsAreCollectedAndOtherwiseIgnored)
{
    // Every id may be preceded by a name; the name does not change what is parsed.
    const char script[] = R"(strings
  IDS_PROGRAM_FAULT 4028 "Programmfehler"
end
dialog IDD_PRICES 153 0 0 100 50 "Preise"
  static -1 "MwSt.:" 1 1 10 8
  edit IDC_VAT 1001 "" 1 1 10 8
  button IDOK 1 "OK" 1 1 10 8 default
end
menu IDR_MAINFRAME 128
  popup "&Projekt"
    item ID_FILE_NEW 57600 "&Neu"
  end
end
menu IDR_PROJECT 129
  item ID_FILE_NEW 57600 "&Neu"
end
accelerators IDR_MAINFRAME 128
  ID_FILE_NEW 57600 "Ctrl+N"
end
bitmap IDB_STATE_OK 144
icon IDI_PROGRAM 1
)";
    ResourceScript s;
    QString error;
    ASSERT_TRUE(s.parse(script, "n.vrc", &error)) << error.toStdString();
    EXPECT_EQ(*s.string(4028), u"Programmfehler");
    ASSERT_TRUE(s.dialog(153));
    EXPECT_EQ(s.dialog(153)->controls[1].id, 1001);
    EXPECT_EQ(s.dialog(153)->controls[2].style, platform::StyleDefault);
    EXPECT_EQ(s.menu(129)->items[0].id, 57600);
    EXPECT_EQ(s.accelerators(128)->entries[0].command, 57600);

    QStringList written;
    for (const platform::ResourceSymbol &sym : s.symbols())
        written << QStringLiteral("%1=%2").arg(sym.name).arg(sym.value);
    // Symbols appear in order of first use, once each: ID_FILE_NEW occurs four times with 57600
    // and IDR_MAINFRAME twice with 128, yet each is listed once.
    EXPECT_EQ(written,
              QStringList({"IDS_PROGRAM_FAULT=4028", "IDD_PRICES=153", "IDC_VAT=1001", "IDOK=1", "IDR_MAINFRAME=128",
                           "ID_FILE_NEW=57600", "IDR_PROJECT=129", "IDB_STATE_OK=144", "IDI_PROGRAM=1"}));

    struct Case
    {
        const char *script;
        const char *messagePart;
    };
    // Refused: one name for two values, a name on the id -1, a name without an id, and a bitmap
    // statement with two numbers.
    const Case faults[] = {
        {"strings\n IDS_A 1 \"a\"\n IDS_A 2 \"b\"\nend\n", "IDS_A stands for 1 and 2"},
        {"dialog 1 0 0 10 10 \"x\"\n static IDC_LABEL -1 \"\" 0 0 1 1\nend\n", "the id -1 has no name"},
        {"strings\n IDS_A \"a\"\nend\n", "the id after a name"},
        {"bitmap 144 145\n", "bitmap|icon <id>"},
    };
    for (const Case &c : faults) {
        ResourceScript bad;
        EXPECT_FALSE(bad.parse(c.script, "x.vrc", &error)) << c.script;
        EXPECT_TRUE(error.contains(QLatin1String(c.messagePart))) << error.toStdString();
    }
    // A later script may not give a known name another value.
    EXPECT_FALSE(s.parse("strings\n IDOK 5 \"x\"\nend\n", "later.vrc", &error));
    // The refused script added nothing, so string 5 stays undefined.
    EXPECT_FALSE(s.string(5));
}

TEST(ResourceScript, MenusNestAtMostSixteenDeep)
{
    // One popup line per level, then one "end" per popup plus one for the menu itself.
    auto nested = [](int depth) {
        QByteArray s = "menu 1\n";
        for (int i = 0; i < depth; ++i)
            s += "popup \"p\"\n";
        for (int i = 0; i <= depth; ++i)
            s += "end\n";
        return s;
    };
    ResourceScript ok, tooDeep;
    EXPECT_TRUE(ok.parse(nested(15), "ok", nullptr));
    // Fifteen nested popups parse; sixteen are refused.
    EXPECT_FALSE(tooDeep.parse(nested(16), "deep", nullptr));
}

TEST(ResourceScript, ALaterScriptMayNotRedefineAnIdAndAddsNothingThen)
{
    ResourceScript s;
    ASSERT_TRUE(s.parse("strings\n 1 \"eins\"\nend\n", "a.vrc", nullptr));
    QString error;
    // String 2 comes before the duplicate and is still not added: a script is taken whole or not
    // at all.
    EXPECT_FALSE(s.parse("strings\n 2 \"zwei\"\n 1 \"noch eins\"\nend\n", "b.vrc", &error));
    EXPECT_TRUE(error.contains(u"string 1 is defined twice"));
    EXPECT_EQ(*s.string(1), u"eins");
    EXPECT_FALSE(s.string(2));
}

TEST(ResourceScript, OversizedScriptIsRefused)
{
    // One byte over the limit, and all of it comment characters, so only the size can cause the
    // refusal.
    QByteArray big(ResourceScript::MaxScriptBytes + 1, '#');
    ResourceScript s;
    EXPECT_FALSE(s.parse(big, "big", nullptr));
}

}  // namespace
