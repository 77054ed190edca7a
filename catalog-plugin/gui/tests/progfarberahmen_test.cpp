// The linked programme, colour and frame choices over the demo catalog and
// over scenario catalogs: ids 0 choose the first entries, unknown or
// withdrawn ids fall back with a message, a programme without colour choice
// shows one disabled blank entry, frames keep their ids when one is skipped,
// and the frame picture comes from the catalog, decoded once; one the
// decoder refuses is reported once.
#include "catalog-plugin/gui/progfarberahmen.h"

#include "catalog-plugin/testing/catalogtestsupport.h"
#include "vxtestsupport.h"

#include "catalog-plugin/catalog.h"
#include "platform/testing/qtprinters.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

namespace cb = catalogbuilder;
using namespace catalogtest;

// The exact text shown when stored ids cannot be selected and the first entries are taken instead;
// the fallback test compares the recorded prompt texts with it in full, so any change to the
// wording in the selection must be made here too.
const QString kFallback = QStringLiteral("Fehler beim Einstellen von Programm und Farbe!\nDer erste Eintrag wird eingestellt");

// Gathers every item text in index order, so a combo's whole contents can be checked in one
// expectation; an empty combo gives an empty list.
QStringList items(const QComboBox &combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

// The three combo boxes and the picture, wired and filled.
struct WiredSelection
{
    // Members are built in declaration order, so the prompt, the three combos, the label and the
    // cache all exist before `selection` receives the catalog and the cache. The label is sized
    // before wiring and filling, which lets the demo test expect the shown pixmap to have exactly
    // this size.
    WiredSelection(CCatalog &catalog, QSize pictureSize) : selection(catalog, pictures)
    {
        picture.resize(pictureSize);
        selection.Wire(&programme, &colour, &frame, &picture);
        selection.FillProgrammCombo();
    }

    // Records every message the selection shows, in `texts`; declared first, so it is destroyed
    // last, after the selection.
    platform::ScriptedPrompt prompt;
    QComboBox programme, colour, frame;
    QLabel picture;
    // Must stay declared before `selection`, which is constructed with a reference to it.
    CCatalogPictureCache pictures;
    CProgFarbeRahmen selection;
};

// Fixture with a 120×80 picture label over the catalog that the derived class supplies.
class Selection : public ::testing::Test, public WiredSelection
{
protected:
    explicit Selection(CCatalog &catalog) : WiredSelection(catalog, QSize(120, 80)) {}
};

class DemoSelection : public Selection
{
protected:
    DemoSelection() : Selection(catalog()) {}
    static CCatalog &catalog()
    {
        // A function-local static: the demo catalog is loaded on first use, kept for the whole run
        // and shared by every DemoSelection test, so no test may change it.
        static CCatalog *loaded = [] {
            auto *c = new CCatalog();
            // Load gets the folder with a trailing '/' and the language "de", which is why the
            // expected texts are German.
            c->Load(vxtest::demoCatalogFolder() + u'/', QStringLiteral("de"));
            return c;
        }();
        return *loaded;
    }
};

TEST_F(DemoSelection, IdsZeroChooseTheFirstEntriesWithoutAMessage)
{
    EXPECT_EQ(items(programme), (QStringList{"Linea (flach, abgerundet)", "Quadra (eckig)"}));
    // Ids 0 for both programme-colour and frame; the expected 101 is then the first colour of the
    // first programme.
    selection.SetProgrammFarbe(0, 0);
    EXPECT_EQ(programme.currentIndex(), 0);
    EXPECT_EQ(colour.currentText(), "reinweiß");
    EXPECT_TRUE(colour.isEnabled());
    EXPECT_EQ(selection.GetProgrammFarbeId(), 101u);
    ASSERT_GT(frame.count(), 0);
    EXPECT_EQ(frame.currentIndex(), 0);
    // The frame combo carries frame ids as item data, so the chosen frame id must equal the data
    // of entry 0.
    EXPECT_EQ(selection.GetRahmenId(), frame.itemData(0).toUInt());
    EXPECT_EQ(prompt.texts, QStringList());
}

TEST_F(DemoSelection, StoredIdsAreSelected)
{
    // The same id serves as programme-colour and frame; the frame entry's text joins programme and
    // colour with " | ".
    selection.SetProgrammFarbe(202, 202);
    EXPECT_EQ(programme.currentText(), "Quadra (eckig)");
    EXPECT_EQ(colour.currentText(), "schwarz matt");
    EXPECT_EQ(selection.GetProgrammFarbeId(), 202u);
    EXPECT_EQ(selection.GetRahmenId(), 202u);
    EXPECT_EQ(frame.currentText(), "Quadra (eckig) | schwarz matt");
    EXPECT_EQ(prompt.texts, QStringList());
}

TEST_F(DemoSelection, UnknownAndWithdrawnIdsFallBackToTheFirstEntryWithAMessage)
{
    for (std::uint32_t id : {999u, 301u}) {
        // Cleared per id so each round expects exactly one message.
        prompt.texts.clear();
        // Selects another entry first, so a fallback to index 0 is seen as a change rather than as
        // a leftover; this step itself must not add a message.
        selection.SetProgrammFarbe(201, 201);
        selection.SetProgrammFarbe(id, id);
        EXPECT_EQ(prompt.texts, QStringList{kFallback}) << id;
        EXPECT_EQ(programme.currentIndex(), 0) << id;
        EXPECT_EQ(selection.GetProgrammFarbeId(), 101u) << id;
        EXPECT_EQ(selection.GetRahmenId(), frame.itemData(0).toUInt()) << id;
    }
}

TEST_F(DemoSelection, AnotherProgrammeResetsColourAndFrameToTheirFirstEntries)
{
    // Starts on a colour of the first programme, so switching to the second programme has to reset
    // the colour rather than keep an index.
    selection.SetProgrammFarbe(103, 103);
    programme.setCurrentIndex(1);
    // The handler is called directly after the index change; 201 is then the first colour of the
    // second programme.
    selection.OnProgrammChanged();
    EXPECT_EQ(colour.currentIndex(), 0);
    EXPECT_EQ(selection.GetProgrammFarbeId(), 201u);
    EXPECT_EQ(frame.currentIndex(), 0);
    EXPECT_EQ(selection.GetRahmenId(), frame.itemData(0).toUInt());
}

TEST_F(DemoSelection, TheFramePictureIsTheCatalogsDecodedOnce)
{
    selection.SetProgrammFarbe(101, 101);
    ASSERT_FALSE(picture.isHidden());
    ASSERT_FALSE(picture.pixmap().isNull());
    // The decoded picture is scaled to the label's 120×80.
    EXPECT_EQ(picture.pixmap().size(), picture.size());
    // The count after the first show; five further shows of the same frame must reuse the cached
    // picture and decode nothing.
    const int decodes = pictures.DecodeCount();
    for (int i = 0; i < 5; ++i)
        selection.ShowFramePicture();
    EXPECT_EQ(pictures.DecodeCount(), decodes);
    selection.SetProgrammFarbe(102, 102);
    const int another = pictures.DecodeCount();
    // Back on 101 after 102 nothing is decoded again, so the cache keeps more than the most recent
    // picture.
    selection.SetProgrammFarbe(101, 101);
    EXPECT_EQ(pictures.DecodeCount(), another);
}

// Programme 1 of the scenario catalog with a frame the catalog lacks listed
// first; programme 3 with one range-colour without colour choice.
cb::CatalogDescription noColourDescription()
{
    cb::CatalogDescription d = scenarioDescription();
    // The first range-colour of programme 1 is RcInserts (the picture tests look its frames up
    // under that id); here it lists frame 99, which has no catalog entry, before RcFrames, and
    // neither carries picture bytes.
    d.programmes[0].rangeColours[0].framePairs = {{99, {}}, {RcFrames, {}}};
    // Range-colour 31 belongs to the programme 3 added below, with RcFrames as its only frame.
    cb::RangeColour single{31, QString(), 3, true, {{RcFrames, {}}}, true, {}, {}};
    d.programmes.push_back({3, true, QString(), QString(), true, {single}});
    d.texts[cb::TextProgrammeSelection][QStringLiteral("1")] = QStringLiteral("Linea");
    d.texts[cb::TextProgrammeSelection][QStringLiteral("3")] = QStringLiteral("Solo");
    // Colour 31 does have a text, yet the test expects a blank entry, so the selection does not
    // show this text for a programme without colour choice.
    d.texts[cb::TextSelectionColour][QStringLiteral("31")] = QStringLiteral("__");
    return d;
}

class ScenarioSelection : public Selection
{
protected:
    ScenarioSelection() : Selection(loaded().catalog()) {}
    static LoadedCatalog &loaded()
    {
        // Built once from the altered description and shared by all ScenarioSelection tests.
        static LoadedCatalog *c = new LoadedCatalog(noColourDescription());
        return *c;
    }
};

TEST_F(ScenarioSelection, AProgrammeWithoutColourChoiceShowsOneDisabledBlankEntry)
{
    // Frame id 0 with colour 31 must fall back to RcFrames, the range-colour's only frame.
    selection.SetProgrammFarbe(31, 0);
    EXPECT_EQ(items(colour), QStringList{" "});
    EXPECT_FALSE(colour.isEnabled());
    EXPECT_EQ(selection.GetProgrammFarbeId(), 31u);
    // A frame without colour choice is listed by its programme alone.
    EXPECT_EQ(items(frame), QStringList{"Linea"});
    EXPECT_EQ(selection.GetRahmenId(), std::uint32_t(RcFrames));
}

TEST_F(ScenarioSelection, AFrameTheCatalogLacksIsSkippedAndTheOthersKeepTheirIds)
{
    // RcInserts lists frame 99 first; asking for RcFrames must still work after 99 is dropped.
    selection.SetProgrammFarbe(RcInserts, RcFrames);
    ASSERT_EQ(frame.count(), 1);
    // The remaining entry keeps its catalog id as item data and is not renumbered.
    EXPECT_EQ(frame.itemData(0).toUInt(), std::uint32_t(RcFrames));
    EXPECT_EQ(selection.GetRahmenId(), std::uint32_t(RcFrames));
    ASSERT_FALSE(prompt.texts.isEmpty());
    // The skipped frame is reported as an error naming the source and line; only the prefix is
    // checked, so the line number may change.
    EXPECT_TRUE(prompt.texts.front().startsWith("Error: File:ProgFarbeRahmen, Line:")) << prompt.texts.front().toStdString();
}

// A baseline JPEG of the size given, or with `announced` written into its
// frame header instead of the real size (the data stays that of the small picture).
QByteArray jpeg(QSize size, QSize announced = QSize())
{
    // A single solid colour, so the red value 200 can be checked at any pixel after scaling,
    // within JPEG's loss.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPEG"));
    if (announced.isValid()) {
        // Looks for the baseline start-of-frame marker FF C0.
        const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
        EXPECT_GT(sof, 0);
        // After the marker come a two-byte length and a one-byte precision, then height and width
        // as big-endian 16-bit values at offsets 5–6 and 7–8; for 4000 = 0x0FA0 the bytes written
        // are 0x0F and 0xA0.
        bytes[sof + 5] = char(announced.height() >> 8);
        bytes[sof + 6] = char(announced.height() & 0xFF);
        bytes[sof + 7] = char(announced.width() >> 8);
        bytes[sof + 8] = char(announced.width() & 0xFF);
    }
    return bytes;
}

TEST(FramePicture, AnOversizedPictureIsNotDecodedAndTheControlKeepsWhatItShows)
{
    cb::CatalogDescription d = scenarioDescription();
    // RcInserts gets two frames: RcFrames with a real 40×24 picture and RcInserts with a 40×24
    // picture that announces 4000×4000.
    d.programmes[0].rangeColours[0].framePairs = {{RcFrames, jpeg(QSize(40, 24))}, {RcInserts, jpeg(QSize(40, 24), QSize(4000, 4000))}};
    // The second range-colour keeps a single frame without a picture.
    d.programmes[0].rangeColours[1].framePairs = {{RcFrames, {}}};
    LoadedCatalog loaded(d);
    // An 80×48 label, twice the picture's size.
    WiredSelection w(loaded.catalog(), QSize(80, 48));
    // Binds all seven members in declaration order; adding, removing or reordering a member of
    // WiredSelection breaks this line and the matching one below.
    auto &[prompt, programme, colour, frame, picture, pictures, selection] = w;
    selection.SetProgrammFarbe(RcInserts, RcFrames);
    ASSERT_FALSE(picture.pixmap().isNull());
    // (40, 24) is the centre of the 80×48 label.
    EXPECT_NEAR(picture.pixmap().toImage().pixelColor(40, 24).red(), 200, 4);  // JPEG is lossy
    const QImage before = picture.pixmap().toImage();
    // The frame changes to the oversized one, but the label keeps the earlier picture unchanged.
    selection.SetProgrammFarbe(RcInserts, RcInserts);
    EXPECT_EQ(selection.GetRahmenId(), std::uint32_t(RcInserts));
    EXPECT_EQ(picture.pixmap().toImage(), before);
    // Asking the cache for that picture at its offset yields a null image, so it was never
    // decoded.
    EXPECT_TRUE(pictures.Picture(loaded.catalog().ProductsFile(),
                                             loaded.catalog().ProductsFile().FindRangeColour(RcInserts)->framePairs[1].pictureOffset)
                    .isNull());
}

// A picture the decoder refuses keeps the control as it is and says why,
// once for the run however often it is asked for again.
TEST(FramePicture, ARefusedPictureIsReportedOnce)
{
    const QByteArray good = jpeg(QSize(40, 24));
    // Copies the good picture and rewrites only the marker code after FF C0, turning the baseline
    // frame into the kind that the case name gives.
    const auto withFrameMarker = [&good](char code) {
        QByteArray bytes = good;
        bytes[bytes.indexOf(QByteArray("\xFF\xC0", 2)) + 1] = code;
        return bytes;
    };
    // The message that closes every refusal.
    const QString header = QStringLiteral("Can not read the file header");
    // Each case lists its bytes and the full expected prompt list: unsupported frame kinds give
    // their own message followed by the header message, other refusals give only the header
    // message.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList messages;
    } cases[] = {
        {"progressive", withFrameMarker('\xC2'), {"Prog + Huff is not supported", header}},
        {"arithmetic", withFrameMarker('\xC9'), {"sequential + Arith is not supported", header}},
        {"progressive arithmetic", withFrameMarker('\xCA'), {"Prog + Arith is not supported", header}},
        {"bad header", QByteArray("not a picture"), {header}},
        {"too large", jpeg(QSize(40, 24), QSize(4000, 4000)), {header}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own catalog, cache and controls, so cases do not share decoded or
        // refused pictures.
        cb::CatalogDescription d = scenarioDescription();
        d.programmes[0].rangeColours[0].framePairs = {{RcFrames, good}, {RcInserts, c.bytes}};
        d.programmes[0].rangeColours[1].framePairs = {{RcFrames, {}}};
        LoadedCatalog loaded(d);
        WiredSelection w(loaded.catalog(), QSize(80, 48));
        auto &[prompt, programme, colour, frame, picture, pictures, selection] = w;
        // The good frame is shown first and must raise no message.
        selection.SetProgrammFarbe(RcInserts, RcFrames);
        EXPECT_EQ(prompt.texts, QStringList());
        const QImage before = picture.pixmap().toImage();
        // Three rounds of selecting and showing the refused frame must still yield the messages
        // only once.
        for (int i = 0; i < 3; ++i) {
            selection.SetProgrammFarbe(RcInserts, RcInserts);
            selection.ShowFramePicture();
        }
        EXPECT_EQ(prompt.texts, c.messages);
        EXPECT_EQ(picture.pixmap().toImage(), before);
    }
}

// With no frame combo wired, the selection still sets the programme and colour, but the frame id
// stays 0.
TEST(SelectionWithoutFrameCombo, LeavesTheFrameIdZero)
{
    platform::ScriptedPrompt prompt;
    // The catalog object is static, but Load runs on it each time this lambda runs.
    CCatalog &catalog = [] () -> CCatalog & {
        static CCatalog c;
        c.Load(vxtest::demoCatalogFolder() + u'/', QStringLiteral("de"));
        return c;
    }();
    QComboBox programme, colour;
    CCatalogPictureCache pictures;
    CProgFarbeRahmen selection(catalog, pictures);
    // Only two combos are wired: no frame combo and no picture label.
    selection.Wire(&programme, &colour);
    selection.FillProgrammCombo();
    selection.SetProgrammFarbe(102, 102);
    EXPECT_EQ(selection.GetProgrammFarbeId(), 102u);
    EXPECT_EQ(selection.GetRahmenId(), 0u);
}

}  // namespace
