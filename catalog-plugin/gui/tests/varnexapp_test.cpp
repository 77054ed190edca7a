// The plug-in's entry: its info block, the discount-group answer, the
// refresh answer, the callbacks' argument checks, and a catalog that is
// missing (one message, and stored positions are never rebuilt against it).
#include "catalog-plugin/gui/dlgvxmain.h"
#include "catalog-plugin/kombination.h"

#include "vxtestsupport.h"

#include "plugin-interface/discountgrouplist.h"
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"
#include "plugin-interface/stringdata.h"
#include "platform/testing/qtprinters.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Builds a host position container for a single part whose private data is the article number, and
// returns its bytes.
QByteArray singlePart(const QString &articleNumber)
{
    CMemStream data;
    WriteStringData(data, articleNumber);
    CPositionRecord record;
    record.SetIds(1, 1, 3);
    record.SetBody(POSFLAG_PRICED | POSFLAG_HAS_UNITS, POSSTATE_COMPLETE, 1, 1.0, 2, 2, 0, 1, QString(), {}, {}, 0,
                   QString());
    CMemStream out;
    record.WriteContainer(out, &data);
    // Copies the stream's bytes, so the result outlives `out`.
    return QByteArray(reinterpret_cast<const char *>(out.GetData()), qsizetype(out.GetLength()));
}

// Callback 4 as the host calls it: the container in, the rebuilt one out.
std::intptr_t refresh(varnex::CVarnexApp &app, const QByteArray &in, QByteArray *out)
{
    // Address and size are passed by pointer: RefreshPosition reads the input through them and, on
    // success, overwrites both with its own answer buffer.
    std::intptr_t data = std::intptr_t(in.constData());
    PlugInSize size = PlugInSize(in.size());
    const std::intptr_t answer = app.RefreshPosition(0, std::intptr_t(&data), std::intptr_t(&size));
    if (answer == 0 && out)
        *out = QByteArray(reinterpret_cast<const char *>(data), size);
    return answer;
}

TEST(PlugInEntry, InfoBlockForRequestsZeroAndOne)
{
    vxtest::TestPlugIn plugIn;
    const PlugInInfoBlock *info = plugIn.app().PlugInInfo(1);
    ASSERT_NE(info, nullptr);
    // Requests 0 and 1 return the same block; any other request returns null.
    EXPECT_EQ(plugIn.app().PlugInInfo(0), info);
    EXPECT_EQ(plugIn.app().PlugInInfo(2), nullptr);
    EXPECT_EQ(info->Version, 1);
    EXPECT_EQ(info->PlugInTyp, 1);
    EXPECT_EQ(info->SubId, 1);
    EXPECT_EQ(QString::fromUtf16(info->Banner), "Varnex");
    EXPECT_EQ(info->Flags, PLUGININFO_DISCOUNT_GROUPS);
    // A normal start shows no message.
    EXPECT_EQ(plugIn.prompt.texts, QStringList());
}

TEST(PlugInEntry, DiscountGroupsOfTheDemoProducer)
{
    vxtest::TestPlugIn plugIn;
    std::intptr_t data = 0;
    PlugInSize size = 0;
    // Any kind other than 1 answers 4 without touching data or size.
    EXPECT_EQ(plugIn.app().GetDiscountGroups(0, std::intptr_t(&data), std::intptr_t(&size)), 4);
    ASSERT_EQ(plugIn.app().GetDiscountGroups(1, std::intptr_t(&data), std::intptr_t(&size)), 0);
    CMemStream answer;
    // data points into the app's answer buffer, which stays valid until its next discount-group
    // answer.
    answer.SetContent(reinterpret_cast<const void *>(data), std::uint32_t(size));
    DiscountGroupList groups;
    ASSERT_EQ(ReadDiscountGroupList(answer, groups), 1);
    ASSERT_FALSE(groups.isEmpty());
    for (const DiscountGroupName &g : groups)
        EXPECT_EQ(g.Producer, "LUMENTRA") << g.DiscountGroup.toStdString();
    EXPECT_EQ(groups.front().DiscountGroup, "10");
}

TEST(PlugInEntry, RefreshRebuildsFromTheCatalogAndRefusesWhatItCannot)
{
    vxtest::TestPlugIn plugIn;
    QByteArray rebuilt;
    ASSERT_EQ(refresh(plugIn.app(), singlePart(QStringLiteral("LX 1001")), &rebuilt), 0);
    CMemStream stream;
    stream.SetContent(rebuilt.constData(), std::uint32_t(rebuilt.size()));
    PositionBody body;
    ASSERT_EQ(ReadPositionContainer(stream, nullptr, &body, nullptr, nullptr), 1);
    EXPECT_EQ(body.Price, 8.90);
    EXPECT_EQ(body.Quantity, 2.0);
    // An article that has left the catalog, bytes that are no position, nothing at all.
    EXPECT_EQ(refresh(plugIn.app(), singlePart(QStringLiteral("GONE 1")), nullptr), 1);
    // Bytes that do not read as a container are refused with 1.
    EXPECT_EQ(refresh(plugIn.app(), QByteArray("nonsense"), nullptr), 1);
    // Null argument addresses are refused before anything is read through them.
    EXPECT_EQ(plugIn.app().RefreshPosition(0, 0, 0), 1);
}

TEST(PlugInEntry, NewPositionTakesOnlyAppendAndInsertAndClearsAnOldPreset)
{
    vxtest::TestPlugIn plugIn;
    // Only modes 1 and 2 open the dialog; mode 3 answers 1.
    EXPECT_EQ(plugIn.app().NewPosition(3, 0, 0, 0), 1);
    const std::u16string preset = u"7.1";
    QTimer timer;
    // Not single shot: it fires on every loop pass and closes any modal main dialog, which ends
    // both NewPosition calls below.
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (auto *main = qobject_cast<varnex::CDlgVxMain *>(QApplication::activeModalWidget()))
            main->CloseDialog(2);
    });
    timer.start(0);
    // The preset arrives as a pointer to null-terminated UTF-16 and is kept as presetNumber.
    EXPECT_EQ(plugIn.app().NewPosition(2, 4, std::intptr_t(preset.c_str()), 0), 0);
    EXPECT_TRUE(plugIn.app().exe.presetFlag);
    EXPECT_EQ(plugIn.app().exe.presetNumber, "7.1");
    EXPECT_EQ(plugIn.app().exe.mode, 2);
    EXPECT_EQ(plugIn.app().exe.index, 4);
    EXPECT_EQ(plugIn.app().NewPosition(1, 0, 0, 0), 0);
    // A call without a preset clears the flag that the previous call set.
    EXPECT_FALSE(plugIn.app().exe.presetFlag);
    // Neither closed dialog delivered a position to the host.
    EXPECT_TRUE(plugIn.host.deliveries.empty());
}

TEST(PlugInEntry, AMissingCatalogIsReportedOnceAndNothingIsRebuiltAgainstIt)
{
    // An empty folder means that no catalog is copied.
    vxtest::TestPlugIn plugIn{QString()};
    ASSERT_EQ(plugIn.prompt.texts.size(), 1);
    EXPECT_TRUE(plugIn.prompt.texts.front().startsWith("Katalogdatei '")) << plugIn.prompt.texts.front().toStdString();
    // Built by hand because the empty catalog can make nothing; refresh must refuse both this
    // combination and the single part.
    CKombination k(plugIn.app().catalog, nullptr);
    k.SetKind(1);
    k.Segment(1).deviceId = 1001;
    CMemStream data;
    ASSERT_EQ(varnex::WriteKombinationData(k, data), 1);
    CPositionRecord record;
    record.SetIds(1, 1, 1);
    CMemStream container;
    record.WriteContainer(container, &data);
    const QByteArray bytes(reinterpret_cast<const char *>(container.GetData()), qsizetype(container.GetLength()));
    EXPECT_EQ(refresh(plugIn.app(), bytes, nullptr), 1);
    EXPECT_EQ(refresh(plugIn.app(), singlePart(QStringLiteral("LX 1001")), nullptr), 1);
}

}  // namespace

namespace {

// Ids passed to RegisterFunction, in call order.
std::vector<std::intptr_t> g_registered;

// Every registration must carry owner 1 and sub-id 1.
std::intptr_t recordRegistration(std::intptr_t owner, std::intptr_t subId, std::intptr_t id, PlugInFunction)
{
    EXPECT_EQ(owner, 1);
    EXPECT_EQ(subId, 1);
    g_registered.push_back(id);
    return 0;
}

std::intptr_t noFunction(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                         std::intptr_t)
{
    return -1;
}

TEST(PlugInEntry, RegistersItsTenCallbacksInOrder)
{
    platform::ScriptedPrompt prompt;
    const HostFunctionTable table{&recordRegistration, &noFunction};
    varnex::CVarnexApp app;
    g_registered.clear();
    EXPECT_EQ(app.LoadPlugIn(&table), 0);
    // The order is that of the callback array in LoadPlugIn, starting with the discount-group
    // callback.
    EXPECT_EQ(g_registered, (std::vector<std::intptr_t>{5, 1, 2, 3, 4, 20, 21, 22, 23, 24}));
}

}  // namespace
