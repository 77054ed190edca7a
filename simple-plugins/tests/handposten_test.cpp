// Handposten in the process: the free position's container bytes with and
// without its single part, its dialog through the callbacks, the discount
// group answer, edit and refresh of older data.
#include "projecthost.h"

#include "simple-plugins/handposten/gui/handpostenapp.h"
#include "simple-plugins/handposten/resources/handpostenids.h"

#include "platform/gui/testing/layoutaudit.h"
#include "platform/gui/templatedialog.h"
#include "platform/testing/scriptedprompt.h"
#include "plugin-interface/discountgrouplist.h"
#include "plugin-interface/testing/bytes.h"
#include "plugin-interface/testing/streambytes.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace handposten_tests {

using handposten::App;
using handposten::FreeItemFields;

// The stored form by hand: private data, body and single part.
QByteArray freeItemData(const FreeItemFields &f)
{
    // Version 2 private data; the range value is always 1, as the dialog stores it.
    return Bytes().u32(2).w(f.Unit).w(f.RefNr).w(f.Description).f64(f.Price).u32(1).byte(f.Orderable).data;
}

// Mirrors the body Save builds. 0x01, 0x10 and 0x80 match Save's priced, unit-text and single-part
// flags.
QByteArray freePosition(const FreeItemFields &f)
{
    const bool unitText = !f.Unit.isEmpty();
    Bytes body;
    body.u32(1).u32(0x01 | (f.Orderable ? 0x80 : 0) | (unitText ? 0x10 : 0)).u32(0).u32(1).f64(f.Price).u32(2)
        .f64(f.Quantity).u32(2);
    // Without a unit, a u32 0 takes the place of the unit string, both in the body and in the
    // single part.
    if (unitText)
        body.w(f.Unit);
    else
        body.u32(0);
    // The description appears twice in the display texts, followed by two empty texts.
    body.u32(1).w(f.Description).w(f.Description).w("").w("");
    if (f.Orderable) {
        // One single part: flags, amount 1.0 with 2 decimals, producer, article
        // number, EAN, description, the carried 1, list price, group "0", unit.
        body.u32(1).u32(unitText ? 0x10 : 0).f64(1.0).u32(2).w("Handposten").w(f.RefNr).w("").w(f.Description)
            .u32(1).f64(f.Price).w("0");
        if (unitText)
            body.w(f.Unit);
        else
            body.u32(0);
    }
    // The typed-number flag byte and its text close the body, after the single part.
    body.byte(f.ManualNumberFlag).w(f.ManualNumber);
    return containerBytes(3, 3, 1, freeItemData(f), body.data);
}

FreeItemFields fields(double quantity, const QString &unit, const QString &refNr, const QString &description,
                      double price, bool orderable, const QString &number = {})
{
    FreeItemFields f;
    f.Quantity = quantity;
    f.Unit = unit;
    f.RefNr = refNr;
    f.Description = description;
    f.Price = price;
    f.Orderable = orderable;
    // A non-empty number turns the typed-number flag on; an empty one means no typed number.
    f.ManualNumberFlag = !number.isEmpty();
    f.ManualNumber = number;
    return f;
}

class Handposten : public ::testing::Test
{
protected:
    // Each test loads the app with its own host and unloads it afterwards, so the singleton never
    // keeps a host that is gone.
    Handposten() { App().Load(host.Table()); }
    ~Handposten() override { App().Load(nullptr); }

    static QString text(QDialog &d, int id)
    {
        QWidget *w = platform::findControl(&d, id);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return edit->text();
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        return QStringLiteral("<none>");
    }
    static void set(QDialog &d, int id, const QString &value)
    {
        qobject_cast<QLineEdit *>(platform::findControl(&d, id))->setText(value);
    }
    static QAbstractButton *button(QDialog &d, int id)
    {
        return qobject_cast<QAbstractButton *>(platform::findControl(&d, id));
    }

    platform::ScriptedPrompt prompt;
    ProjectHost host;
};

TEST_F(Handposten, ContainerBytesWithAndWithoutSinglePart)
{
    // The four cases cover each combination of orderable or fixed and with or without a unit; the
    // second also has a typed number.
    const FreeItemFields cases[] = {
        fields(2.5, "m", "NYM-3x1,5", "Mantelleitung", 1.25, true),
        fields(1, "", "", "Stemmarbeiten", 45.5, false, "9.1"),
        fields(3, "Std.", "", "Montage", 52, false),
        fields(1, "", "A-1", "Klemme", 0.4, true),
    };
    for (const FreeItemFields &f : cases) {
        CMemStream out;
        // IntoStream makes Save write the position into `out` rather than hand it to the host.
        App().Exe().Mode = CExeFunctionsBase::IntoStream;
        ASSERT_EQ(App().Exe().Save(f, &out), 1);
        EXPECT_EQ(contentOf(out), freePosition(f)) << f.Description.toStdString();
    }
}

TEST_F(Handposten, DiscountGroupZeroUnderItsOwnName)
{
    std::intptr_t address = 0;
    PlugInSize size = 0;
    // Kind 2 has no groups: it answers 4 and the address stays 0.
    EXPECT_EQ(App().OnGetDiscountGroups(2, std::intptr_t(&address), std::intptr_t(&size)), 4);
    EXPECT_EQ(address, 0);
    ASSERT_EQ(App().OnGetDiscountGroups(1, std::intptr_t(&address), std::intptr_t(&size)), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(address), size),
              Bytes().u32(1).w("0").w("Handposten").data);
}

TEST_F(Handposten, NewPositionWithTheDefaults)
{
    QStringList shown;
    onNextDialog([&](QDialog &d) {
        screenshot(d, "handposten_new");
        EXPECT_EQ(testing_support::layoutProblems(&d), QStringList());
        shown << text(d, handposten::IDC_QUANTITY) << text(d, handposten::IDC_PRICE)
              << text(d, handposten::IDC_PRICE_LABEL) << text(d, handposten::IDC_INFO);
        EXPECT_TRUE(button(d, handposten::IDC_ORDERABLE)->isChecked());
        EXPECT_FALSE(button(d, handposten::IDC_MANUAL_NUMBER)->isChecked());
        EXPECT_FALSE(platform::findControl(&d, handposten::IDC_MANUAL_NUMBER_TEXT)->isEnabled());
        d.accept();
    });
    // Accepting the defaults stores an orderable position with quantity 1, price 0, empty texts
    // and no typed number.
    EXPECT_EQ(App().OnNewPosition(1, 0, 0), 0);
    EXPECT_EQ(shown, QStringList({"1.0", "0.00", "Listenpreis (ohne Mwst.)",
                                  "Die Berechnung von EK und VK erfolgt lt. Kalkulationsfaktoren 'Handposten'."}));
    ASSERT_EQ(host.positions.size(), 1);
    EXPECT_EQ(host.positions[0], freePosition(fields(1, "", "", "", 0, true)));
}

TEST_F(Handposten, TypedValuesAndTheTypedNumberHandedIn)
{
    // A position already stored makes the insertion at index 0 visible in host.calls.
    host.positions = {QByteArray("x")};
    const std::u16string preset = u"7.3";
    QStringList labels;
    onNextDialog([&](QDialog &d) {
        EXPECT_TRUE(button(d, handposten::IDC_MANUAL_NUMBER)->isChecked());
        EXPECT_EQ(text(d, handposten::IDC_MANUAL_NUMBER_TEXT), "7.3");
        set(d, handposten::IDC_QUANTITY, " 12.5 ");
        set(d, handposten::IDC_UNIT, "m");
        set(d, handposten::IDC_REFNR, "KR-20");
        set(d, handposten::IDC_DESCRIPTION, "Kabelrinne");
        set(d, handposten::IDC_PRICE, "8.9");
        // The box starts checked, so this click makes the item fixed-price and switches both
        // labels.
        button(d, handposten::IDC_ORDERABLE)->click();
        labels << text(d, handposten::IDC_PRICE_LABEL) << text(d, handposten::IDC_INFO);
        d.accept();
    });
    // Mode 2 passes the preset typed number as a UTF-16 pointer; the dialog shows it checked and
    // filled in.
    EXPECT_EQ(App().OnNewPosition(2, 0, std::intptr_t(preset.c_str())), 0);
    EXPECT_EQ(labels, QStringList({"EK, VK, Liste (ohne Mwst.)",
                                   "Es erfolgt keine Berechnung! Eingegebener Preis = EK = VK = Liste."}));
    EXPECT_EQ(host.calls, QStringList{"insert 0"});
    EXPECT_EQ(host.positions[0], freePosition(fields(12.5, "m", "KR-20", "Kabelrinne", 8.9, false, "7.3")));
}

TEST_F(Handposten, NumbersWithACommaAreRefusedAndTheDialogStays)
{
    struct Case
    {
        int edit;
        const char *typed;
    };
    // The cases are a decimal comma, letters and an empty price, and each must be refused.
    for (const Case c : {Case{handposten::IDC_QUANTITY, "1,5"}, Case{handposten::IDC_PRICE, "abc"},
                         Case{handposten::IDC_PRICE, ""}}) {
        prompt.texts.clear();
        bool stayed = false;
        onNextDialog([&](QDialog &d) {
            set(d, c.edit, c.typed);
            // accept() runs OnOK; a refused number keeps the dialog visible, and reject() then
            // closes it so the callback answers 2.
            d.accept();
            stayed = d.isVisible();
            d.reject();
        });
        EXPECT_EQ(App().OnNewPosition(1, 0, 0), 2) << c.typed;
        EXPECT_TRUE(stayed) << c.typed;
        ASSERT_EQ(prompt.texts.size(), 1);
        // Only the start is compared, and it holds the refused text in quotes.
        EXPECT_TRUE(prompt.texts[0].startsWith(QStringLiteral("Keine gueltige Zahl: '%1'").arg(c.typed)))
            << prompt.texts[0].toStdString();
    }
    // None of the refused attempts reached the host.
    EXPECT_TRUE(host.positions.isEmpty());
}

TEST_F(Handposten, CancelStoresNothing)
{
    onNextDialog([](QDialog &d) { d.reject(); });
    // Cancelling answers 2 without a single host call.
    EXPECT_EQ(App().OnNewPosition(1, 0, 0), 2);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(Handposten, EditShowsTheStoredPositionAndKeepsItsTypedNumber)
{
    const QByteArray stored = freePosition(fields(4, "Stk.", "D-7", "Dose", 0.5, true, "P1"));
    host.positions = {stored};
    QStringList shown;
    onNextDialog([&](QDialog &d) {
        for (int id : {handposten::IDC_QUANTITY, handposten::IDC_UNIT, handposten::IDC_REFNR, handposten::IDC_DESCRIPTION, handposten::IDC_PRICE,
                       handposten::IDC_MANUAL_NUMBER_TEXT})
            shown << text(d, id);
        EXPECT_TRUE(button(d, handposten::IDC_ORDERABLE)->isChecked());
        set(d, handposten::IDC_QUANTITY, "6");
        d.accept();
    });
    EXPECT_EQ(App().OnEditPosition(0, std::intptr_t(stored.constData()), stored.size()), 0);
    // The numbers are shown with two decimals, so the stored quantity 4 appears as "4.00".
    EXPECT_EQ(shown, QStringList({"4.00", "Stk.", "D-7", "Dose", "0.50", "P1"}));
    // An edit replaces the position in place rather than inserting it.
    EXPECT_EQ(host.calls, QStringList{"replace 0 0"});
    // Only the quantity changed; the unit, texts, price, orderable and typed number P1 are kept.
    EXPECT_EQ(host.positions[0], freePosition(fields(6, "Stk.", "D-7", "Dose", 0.5, true, "P1")));
}

TEST_F(Handposten, RefreshRewritesVersionOneDataAndRefusesNewerOnes)
{
    // Version 1: ANSI strings; the body's quantity and typed number stay.
    const QByteArray body = Bytes().u32(1).u32(0x01).u32(0).u32(1).f64(3).u32(2).f64(2).u32(2).u32(0).u32(1)
                                .w("Gro\u00dfe Dose").w("Gro\u00dfe Dose").w("").w("").byte(1).w("A7").data;
    // Version 1 private data holds ANSI strings, price 3 and not orderable; the body holds
    // quantity 2 and typed number "A7".
    const QByteArray old = containerBytes(
        3, 3, 1, Bytes().u32(1).a("").a("").a("Gro\xdf" "e Dose").f64(3).u32(1).byte(0).data, body);
    std::intptr_t address = std::intptr_t(old.constData());
    PlugInSize size = PlugInSize(old.size());
    // On success the address and size variables point at the rewritten bytes.
    ASSERT_EQ(App().OnRefreshPosition(0, std::intptr_t(&address), std::intptr_t(&size)), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(address), size),
              freePosition(fields(2, "", "", "Gro\u00dfe Dose", 3, false, "A7")));

    // Version 3 is above kFreeItemDataVersion, so the private data is refused.
    const QByteArray newer = containerBytes(3, 3, 1, Bytes().u32(3).w("").w("").w("x").f64(3).u32(1).byte(0).data, body);
    address = std::intptr_t(newer.constData());
    size = PlugInSize(newer.size());
    // Both refresh and edit answer 1 for the newer data and leave it as it is.
    EXPECT_EQ(App().OnRefreshPosition(0, std::intptr_t(&address), std::intptr_t(&size)), 1);
    EXPECT_EQ(App().OnEditPosition(0, std::intptr_t(newer.constData()), newer.size()), 1);
}

TEST_F(Handposten, AHostThatRefusesIsReported)
{
    // The host refuses the change, so Store reports HostRefused: the callback answers 1 and the
    // message box shows the refusal text.
    host.refuseChanges = true;
    onNextDialog([](QDialog &d) { d.accept(); });
    EXPECT_EQ(App().OnNewPosition(1, 0, 0), 1);
    EXPECT_EQ(prompt.texts, QStringList{"Stream speichern fehlgeschlagen"});
}

}  // namespace handposten_tests
