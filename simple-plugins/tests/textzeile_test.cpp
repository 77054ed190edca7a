// Textzeile in the process: the text line's container bytes, its dialog
// through the callbacks, edit and refresh of older data, and the reports of
// failed saves.
#include "projecthost.h"

#include "simple-plugins/textzeile/gui/dlgtext.h"
#include "simple-plugins/textzeile/gui/textzeileapp.h"
#include "simple-plugins/textzeile/resources/textzeileids.h"

#include "platform/testing/scriptedprompt.h"
#include "plugin-interface/testing/bytes.h"
#include "plugin-interface/testing/streambytes.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using textzeile::App;
using textzeile::CDlgText;

// A text line's body by hand: flags 0x400, everything else 0, one text entry.
QByteArray textLineBody(const QString &text)
{
    // Same bytes as a text line's body in the current form; there are no unit bytes, so the manual
    // byte follows the four strings directly.
    return Bytes()
        .u32(1)
        .u32(0x400)
        .u32(0)
        .u32(0)
        .f64(0)
        .u32(0)
        .f64(0)
        .u32(0)
        .u32(0)
        .u32(1)
        .w(text)
        .w(text)
        .w("")
        .w("")
        .byte(0)
        .w("")
        .data;
}

QByteArray textLine(const QString &text)
{
    // The current container form: private data of version 2 holding the wide text.
    return containerBytes(3, 4, 1, Bytes().u32(2).w(text).data, textLineBody(text));
}

class Textzeile : public ::testing::Test
{
protected:
    // `App()` outlives the fixture, so the destructor detaches it before `host` is destroyed.
    Textzeile() { App().Load(host.Table()); }
    ~Textzeile() override { App().Load(nullptr); }

    // The ASSERT returns only from this helper; when the control is missing, the dialog is left
    // neither accepted nor rejected.
    static void typeAndOk(QDialog &dialog, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(platform::findControl(&dialog, textzeile::IDC_TEXT));
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        dialog.accept();
    }
    std::intptr_t callback(PlugInCallbackId id, std::intptr_t a, std::intptr_t b = 0, std::intptr_t c = 0)
    {
        // Any id other than NewPosition and EditPosition goes to refresh.
        switch (id) {
        case PlugInCallbackId::NewPosition: return App().OnNewPosition(a, b);
        case PlugInCallbackId::EditPosition: return App().OnEditPosition(a, b, c);
        default: return App().OnRefreshPosition(a, b, c);
        }
    }

    // Collects the texts of the message boxes the plug-in shows.
    platform::ScriptedPrompt prompt;
    ProjectHost host;
};

TEST_F(Textzeile, ContainerBytesOfATextLine)
{
    // The empty text must produce a well-formed container as well.
    for (const QString &text : {QStringLiteral("Steckdosen Keller"), QString()}) {
        CMemStream out;
        // With IntoStream mode, the save writes into `out`, and the test reads the bytes from
        // there.
        App().Exe().Mode = CExeFunctionsBase::IntoStream;
        ASSERT_EQ(App().Exe().SaveTextzeile(text, &out), 1);
        EXPECT_EQ(contentOf(out), textLine(text)) << text.toStdString();
    }
}

TEST_F(Textzeile, NewTextLineAppendsOrInsertsWhatWasTyped)
{
    host.positions = {textLine("a"), textLine("b")};
    onNextDialog([](QDialog &d) {
        screenshot(d, "textzeile_new");
        typeAndOk(d, "Beleuchtung Flur");
    });
    // Mode 1 appends and ignores the index: 7 is passed, yet the log shows "add 0".
    EXPECT_EQ(callback(PlugInCallbackId::NewPosition, 1, 7), 0);
    onNextDialog([](QDialog &d) { typeAndOk(d, "Vorne"); });
    // Mode 2 inserts at the given index, so "Vorne" lands between "a" and "b".
    EXPECT_EQ(callback(PlugInCallbackId::NewPosition, 2, 1), 0);
    EXPECT_EQ(host.calls, QStringList({"add 0", "insert 1"}));
    EXPECT_EQ(host.positions, QList<QByteArray>({textLine("a"), textLine("Vorne"), textLine("b"),
                                                 textLine("Beleuchtung Flur")}));
}

TEST_F(Textzeile, CancelStoresNothing)
{
    onNextDialog([](QDialog &d) { d.reject(); });
    // Cancel answers 2 and makes no host call at all.
    EXPECT_EQ(callback(PlugInCallbackId::NewPosition, 1, 0), 2);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(Textzeile, OtherModesOpenNoDialog)
{
    for (std::intptr_t mode : {0, 3, 4})
        EXPECT_EQ(callback(PlugInCallbackId::NewPosition, mode, 0), 1) << mode;
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(Textzeile, EditShowsTheStoredTextAndReplacesThePosition)
{
    // Version 1 holds the text as ANSI bytes: "Küche" in Windows-1252.
    const QByteArray old = containerBytes(3, 4, 1, Bytes().u32(1).a("K\xfc" "che").data, textLineBody("K\u00fcche"));
    // The edited position is at index 1, so the replace must name 1 and not the position of "x".
    host.positions = {textLine("x"), old};
    QString shown;
    onNextDialog([&](QDialog &d) {
        shown = qobject_cast<QLineEdit *>(platform::findControl(&d, textzeile::IDC_TEXT))->text();
        typeAndOk(d, shown + " und Bad");
    });
    // The shown text is decoded from version-1 data, and the stored result is in the current form.
    EXPECT_EQ(callback(PlugInCallbackId::EditPosition, 1, std::intptr_t(old.constData()), old.size()), 0);
    EXPECT_EQ(shown, "K\u00fcche");
    EXPECT_EQ(host.calls, QStringList{"replace 1 0"});
    EXPECT_EQ(host.positions[1], textLine("K\u00fcche und Bad"));
}

TEST_F(Textzeile, EditRefusesWhatIsNotATextLine)
{
    const QByteArray other = containerBytes(3, 3, 1, Bytes().u32(2).w("x").data, textLineBody("x"));
    const QByteArray kind2 = containerBytes(3, 4, 2, Bytes().u32(2).w("x").data, textLineBody("x"));
    const QByteArray newer = containerBytes(3, 4, 1, Bytes().u32(3).w("x").data, textLineBody("x"));
    // Refused cases: another type, kind 2, private version 3, and a two-byte fragment.
    for (const QByteArray &c : {other, kind2, newer, QByteArray("\x03\x00", 2)})
        EXPECT_EQ(callback(PlugInCallbackId::EditPosition, 0, std::intptr_t(c.constData()), c.size()), 1);
    // A null address is refused as well, even with a nonzero size.
    EXPECT_EQ(callback(PlugInCallbackId::EditPosition, 0, 0, 10), 1);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(Textzeile, RefreshRewritesOlderDataInTheCurrentForm)
{
    // An older container with a version-1 body whose three strings are `a` strings and which ends
    // after them; refresh rebuilds it as a current text line.
    const QByteArray old = containerBytes(1, 4, 1, Bytes().u32(1).a("Diele").data,
                                          Bytes().u32(1).u32(0x400).u32(0).u32(0).f64(0).u32(0).f64(0).u32(0).u32(0)
                                              .u32(1).a("Diele").a("Diele").a("").data);
    std::intptr_t address = std::intptr_t(old.constData());
    PlugInSize size = PlugInSize(old.size());
    ASSERT_EQ(callback(PlugInCallbackId::RefreshPosition, 0, std::intptr_t(&address), std::intptr_t(&size)), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(address), size), textLine("Diele"));
    // The answer lives in the plug-in's output buffer and stays valid only until the next refresh
    // overwrites it.
    EXPECT_EQ(address, std::intptr_t(App().OutputBuffer().GetData()));

    // A second refresh replaces the first answer.
    const QByteArray next = textLine("Bad");
    address = std::intptr_t(next.constData());
    size = PlugInSize(next.size());
    // Data already in the current form comes back unchanged, and refresh makes no host call.
    ASSERT_EQ(callback(PlugInCallbackId::RefreshPosition, 1, std::intptr_t(&address), std::intptr_t(&size)), 0);
    EXPECT_EQ(bytesOf(App().OutputBuffer()), next);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(Textzeile, RefreshOfNothingLeavesTheVariables)
{
    const QByteArray line = textLine("x");
    std::intptr_t address = std::intptr_t(line.constData());
    PlugInSize size = 0;
    // A size of 0 answers 1 and leaves both variables as they were.
    EXPECT_EQ(callback(PlugInCallbackId::RefreshPosition, 0, std::intptr_t(&address), std::intptr_t(&size)), 1);
    EXPECT_EQ(address, std::intptr_t(line.constData()));
    EXPECT_EQ(size, 0);
    // A null pointer to the address variable also answers 1.
    EXPECT_EQ(callback(PlugInCallbackId::RefreshPosition, 0, 0, std::intptr_t(&size)), 1);
}

TEST_F(Textzeile, AHostThatRefusesIsReportedWithTheSaveLine)
{
    // Both add and replace are refused with 1.
    host.refuseChanges = true;
    onNextDialog([](QDialog &d) { typeAndOk(d, "x"); });
    EXPECT_EQ(callback(PlugInCallbackId::NewPosition, 1, 0), 1);
    // The save reports the line of the host-refused case and the callback answers 1.
    EXPECT_EQ(prompt.texts, QStringList{"Error: File:ExeFunctions, Line:98"});
}

}  // namespace
