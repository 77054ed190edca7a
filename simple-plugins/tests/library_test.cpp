// The three libraries as the host loads them from the installation's plug-in
// folder: their exports, info blocks, registrations and the callbacks that
// need no dialog.
#include "platform/testing/testfiles.h"
#include "plugin-interface/plugininterface.h"
#include "plugin-interface/testing/bytes.h"

#include <QLibrary>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A host that keeps what the plug-in registers and answers host functions
// as a host without a project (1; 12 gives the text itself).
struct RecordingHost
{
    // `static inline` lets the plain function pointers in `table` reach the recorded list without
    // an instance; `SetUp` clears it before each test.
    static inline std::vector<FunctionEntry> entries;
    // Appends each registration in call order and answers 0.
    static std::intptr_t Register(std::intptr_t owner, std::intptr_t sub, std::intptr_t id, PlugInFunction f)
    {
        entries.push_back({owner, sub, id, f});
        return 0;
    }
    // Host functions are addressed with owner and sub both 0: Translate hands its text pointer
    // back unchanged, and every other command answers 1. A triple that matches a registration
    // answers -2, and an unknown one answers -1.
    static std::intptr_t Call(std::intptr_t owner, std::intptr_t sub, std::intptr_t id, std::intptr_t a, std::intptr_t,
                              std::intptr_t, std::intptr_t)
    {
        if (owner == 0 && sub == 0)
            return id == std::intptr_t(HostCommand::Translate) ? a : 1;
        // After the plug-in registers (4, 1, 3), Call(4, 1, 3, …) answers -2 and Call(4, 1, 9, …)
        // answers -1.
        for (const FunctionEntry &e : entries)
            if (e.OwnerId == owner && e.SubId == sub && e.FunctionId == id)
                return -2;  // plug-ins do not call each other
        return -1;
    }
    // Its address is what `load` receives; the callbacks it records stay in `entries` until the
    // next `SetUp`.
    static constexpr HostFunctionTable table = {Register, Call};
};

// One row per library, giving what its info block, registrations and refresh are expected to
// produce.
struct LibraryCase
{
    const char *file;
    // Expected `PlugInTyp` in the info block and the `OwnerId` of every registration.
    std::intptr_t typ;
    const char16_t *banner;
    std::intptr_t flags;
    // Compared as a whole, so both order and count matter.
    std::vector<std::intptr_t> callbacks;  // in registration order
    // Private data of an older version with `a` strings; refresh must turn the whole container
    // into `current`.
    QByteArray oldContainer;               // refreshed into `current`
    QByteArray current;
};

// Bodies and private data by hand, from the formats' tables.
QByteArray body(std::uint32_t flags, std::uint32_t rangeFirst, std::uint32_t priceDecimals, double price,
                double quantity, std::uint32_t quantityDecimals, std::uint32_t unitCode, const QString &text,
                const QByteArray &units = {}, bool manual = false, const QString &number = {})
{
    // Byte order differs from the parameter order: price is written before priceDecimals. The two
    // empty wide strings follow the doubled text, and units are appended raw with no length of
    // their own.
    return Bytes()
        .u32(1)
        .u32(flags)
        .u32(0)
        .u32(rangeFirst)
        .f64(price)
        .u32(priceDecimals)
        .f64(quantity)
        .u32(quantityDecimals)
        .u32(unitCode)
        .u32(1)
        .w(text)
        .w(text)
        .w("")
        .w("")
        .raw(units)
        .byte(manual ? 1 : 0)
        .w(number)
        .data;
}

// In the Titelsumme row, refresh changes the body as well: the old body has quantityDecimals 2 and
// the current one 0, while unitCode 2 is kept. Handposten is the only row with flags 1, and it
// registers 5 before the common ids.
std::vector<LibraryCase> cases()
{
    return {
        {"Textzeile.so", 4, u"Textzeile-PlugIn V1.0", 0, {1, 2, 3, 4},
         containerBytes(3, 4, 1, Bytes().u32(1).a("Keller").data, body(0x400, 0, 0, 0, 0, 0, 0, "Keller")),
         containerBytes(3, 4, 1, Bytes().u32(2).w("Keller").data, body(0x400, 0, 0, 0, 0, 0, 0, "Keller"))},
        {"Titelsumme.so", 2, u"KVT TitelSumme-PlugIn V1.0", 0, {1, 2, 3, 4, 20, 21},
         containerBytes(3, 2, 1, Bytes().u32(2).a("Keller").u32(2).data, body(0x100, 0, 0, 0, 0, 2, 2, "Keller")),
         containerBytes(3, 2, 1, Bytes().u32(3).w("Keller").u32(2).data, body(0x100, 0, 0, 0, 0, 0, 2, "Keller"))},
        {"Handposten.so", 3, u"KVT Handposten-PlugIn V1.0", 1, {5, 1, 2, 3, 4},
         containerBytes(3, 3, 1, Bytes().u32(1).a("").a("X-1").a("Dose").f64(2).u32(1).byte(0).data,
                        body(0x01, 1, 2, 2, 1, 2, 0, "Dose")),
         containerBytes(3, 3, 1, Bytes().u32(2).w("").w("X-1").w("Dose").f64(2).u32(1).byte(0).data,
                        body(0x01, 1, 2, 2, 1, 2, 0, "Dose"))},
    };
}

// `SetUp` loads the case's file from dist/PlugIns under the binary path and resolves the three
// exports. A failed ASSERT there stops the test before its body runs.
class Library : public ::testing::TestWithParam<LibraryCase>
{
protected:
    void SetUp() override
    {
        RecordingHost::entries.clear();
        library.setFileName(testing_support::binaryPath(QStringLiteral("dist/PlugIns/")) + QString::fromLatin1(GetParam().file));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        info = reinterpret_cast<PlugInInfoFunction>(library.resolve(kPlugInInfoExport));
        load = reinterpret_cast<LoadPlugInFunction>(library.resolve(kLoadPlugInExport));
        unload = reinterpret_cast<UnLoadPlugInFunction>(library.resolve(kUnLoadPlugInExport));
        ASSERT_TRUE(info && load && unload);
    }
    // Returns the first callback with that FunctionId, whatever its owner, or nullptr when none
    // was registered.
    PlugInFunction callback(std::intptr_t id) const
    {
        for (const FunctionEntry &e : RecordingHost::entries)
            if (e.FunctionId == id)
                return e.Callback;
        return nullptr;
    }

    QLibrary library;
    PlugInInfoFunction info = nullptr;
    LoadPlugInFunction load = nullptr;
    UnLoadPlugInFunction unload = nullptr;
};

// Requests 0 and 1 yield the same block and request 2 yields none; `unload` answers 0 even though
// `load` was never called.
TEST_P(Library, InfoBlockForRequestsZeroAndOne)
{
    const PlugInInfoBlock *block = info(1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(info(0), block);
    EXPECT_EQ(info(2), nullptr);
    EXPECT_EQ(block->Version, 1);
    EXPECT_EQ(block->PlugInTyp, GetParam().typ);
    EXPECT_EQ(block->SubId, 1);
    EXPECT_EQ(QString::fromUtf16(block->Banner), QString::fromUtf16(GetParam().banner));
    EXPECT_EQ(block->Flags, GetParam().flags);
    EXPECT_EQ(block->Reserved, 0);
    EXPECT_EQ(unload(), 0);
}

TEST_P(Library, RegistersItsCallbacksInOrder)
{
    // Each registration must carry the library's own type as owner and sub id 1.
    ASSERT_EQ(load(&RecordingHost::table), 0);
    std::vector<std::intptr_t> ids;
    for (const FunctionEntry &e : RecordingHost::entries) {
        EXPECT_EQ(e.OwnerId, GetParam().typ);
        EXPECT_EQ(e.SubId, 1);
        EXPECT_NE(e.Callback, nullptr);
        ids.push_back(e.FunctionId);
    }
    EXPECT_EQ(ids, GetParam().callbacks);
}

TEST_P(Library, DeleteQueryAnswersThreeAndNewPositionRefusesOtherModes)
{
    ASSERT_EQ(load(&RecordingHost::table), 0);
    // Callback 3 answers 3 whatever its arguments are.
    EXPECT_EQ(callback(3)(0, 0, 0, 0), 3);
    EXPECT_EQ(callback(3)(7, 1, 2, 3), 3);
    for (std::intptr_t mode : {0, 3, 4})
        EXPECT_EQ(callback(1)(mode, 0, 0, 0), 1);
}

TEST_P(Library, RefreshRewritesOlderDataInTheCurrentForm)
{
    ASSERT_EQ(load(&RecordingHost::table), 0);
    const QByteArray old = GetParam().oldContainer;
    std::intptr_t address = std::intptr_t(old.constData());
    PlugInSize size = PlugInSize(old.size());
    // Refresh receives pointers to the address and size variables and overwrites them so they
    // point at the rebuilt bytes.
    ASSERT_EQ(callback(4)(0, std::intptr_t(&address), std::intptr_t(&size), 0), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(address), size), GetParam().current);

    // Bytes of another plug-in are not rebuilt.
    QByteArray foreign = GetParam().current;
    // Byte 4 is set to a type other than the library's own: 3 for types 2 and 4, and 4 for type 3.
    foreign[4] = char(GetParam().typ == 3 ? 4 : 3);
    address = std::intptr_t(foreign.constData());
    size = PlugInSize(foreign.size());
    // A foreign container is answered with 1 and the address variable is left pointing at the
    // caller's bytes.
    EXPECT_EQ(callback(4)(0, std::intptr_t(&address), std::intptr_t(&size), 0), 1);
    EXPECT_EQ(address, std::intptr_t(foreign.constData()));
}

INSTANTIATE_TEST_SUITE_P(SimplePlugIns, Library, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return QString::fromLatin1(info.param.file).section(u'.', 0, 0).toStdString(); });

}  // namespace
