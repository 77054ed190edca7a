#include "catalog-plugin/testing/democatalogpositions.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/exefunctions.h"
#include "catalog-plugin/kombination.h"
#include "catalog-plugin/testing/catalogtestsupport.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr std::uint32_t kOrientations[] = {CKombination::kVertical, CKombination::kHorizontal};
constexpr std::uint32_t kMaxGangs = 5;

// One device as the device dialog lets the user choose it.
struct Choice
{
    std::uint32_t device = 0;
    std::uint32_t extras = 0;
    std::vector<std::uint32_t> options;
};

// Walks the catalog as the configurator offers it and saves what it finds.
class PositionWalk
{
public:
    explicit PositionWalk(CCatalog &catalog)
        : m_catalog(catalog), m_file(catalog.ProductsFile()), m_exe(&catalog, m_host.Table()), m_k(catalog, &m_exe)
    {
    }

    QList<CByteBuffer> Run()
    {
        for (const CatalogProgramme *programme : m_file.Programmes()) {
            for (const CatalogRangeColour *rc : programme->rangeColours) {
                for (std::uint32_t orientation : kOrientations) {
                    if (rc->offers & 1)
                        Combinations(*rc, orientation);
                    if (rc->offers & 2)
                        CompleteDevices(*rc, orientation);
                }
            }
        }
        for (const auto &article : m_catalog.Articles()) {
            CMemStream out;
            if (m_exe.SaveEinzelteil(article->articleNumber, NextQuantity(), &out, false, QString()))
                Keep(out);
        }
        return m_positions;
    }

private:
    // The devices of one kind offered in the range-colour and orientation, in
    // the order of the device tree, with every extras variant and every choice
    // of their property groups (the second group may hang below the chosen
    // option of the first, as the device dialog reads them).
    std::vector<Choice> Choices(const CatalogRangeColour &rc, std::uint32_t orientation, int kind)
    {
        std::map<std::uint32_t, std::uint32_t> offered;
        m_file.ReadOfferedDevices(rc.deviceListOffset, orientation, &offered);
        std::vector<Choice> choices;
        for (const CatalogStructureEntry &entry : m_file.DeviceStructure()) {
            const auto found = offered.find(entry.position);
            if (entry.position == 0 || found == offered.end())
                continue;
            const std::uint32_t device = m_file.ReadDeviceId(entry.position);
            if (!CKombination::IsDeviceIdOf(device, kind))
                continue;
            std::vector<CatalogVariant> variants;
            m_file.ReadVariantList(found->second, orientation, &variants);
            for (const CatalogVariant &variant : variants)
                for (std::vector<std::uint32_t> &options : OptionChoices(variant.dataOffset))
                    choices.push_back({device, variant.key & CProductsFile::kExtrasMask, std::move(options)});
        }
        return choices;
    }

    std::vector<std::vector<std::uint32_t>> OptionChoices(std::uint32_t variantData)
    {
        std::vector<CatalogGroupOption> first;
        m_file.ReadPropertyGroupAt(1, variantData, &first);
        if (first.empty())
            return {{}};
        std::vector<std::vector<std::uint32_t>> choices;
        for (const CatalogGroupOption &option : first) {
            std::vector<CatalogGroupOption> second;
            m_file.ReadPropertyGroupAt(1, option.dataOffset, &second);
            if (second.empty())
                m_file.ReadPropertyGroupAt(2, variantData, &second);
            if (second.empty())
                choices.push_back({OptionId(option)});
            for (const CatalogGroupOption &nested : second)
                choices.push_back({OptionId(option), OptionId(nested)});
        }
        return choices;
    }

    std::uint32_t OptionId(const CatalogGroupOption &option)
    {
        std::uint32_t id = 0;
        QString text;
        m_file.ReadOptionText(option.optionPosition, &id, &text);
        return id;
    }

    // Each insert alone in its frame and without one, then frames of every
    // size in every frame colour filled with the inserts in turn.
    void Combinations(const CatalogRangeColour &rc, std::uint32_t orientation)
    {
        const std::vector<Choice> choices = Choices(rc, orientation, 1);
        const std::uint32_t ownFrameColour = FrameColours(rc).front();
        std::vector<Choice> plain;    // one gang in the plain frame
        std::vector<Choice> sealing;  // one gang in a sealed frame
        for (const Choice &choice : choices) {
            for (bool withFrame : {true, false}) {
                Start(rc.id, ownFrameColour, orientation, {choice}, 0, withFrame);
                // A device covering more gangs gets the inserts it needs, the rest covered.
                if (const std::uint32_t covers = m_k.Segment(1).covered; covers > 1) {
                    m_k.SetInsertCount(std::min(covers, kMaxGangs));
                    Ack();
                }
                if (withFrame && m_k.InsertCount() == 1 && Complete()) {
                    if (m_k.Segment(0).deviceId == CKombination::kFrameBase + 1)
                        plain.push_back(choice);
                    else if (m_k.Segment(1).frameOffset != 0)
                        sealing.push_back(choice);
                }
                Save();
            }
        }
        if (plain.empty())
            return;
        std::size_t nextPlain = 0, nextSealing = 0;
        const auto fill = [&](std::uint32_t gangs, std::uint32_t sealed) {
            std::vector<Choice> inserts;
            for (std::uint32_t i = 0; i < gangs; ++i)
                inserts.push_back(i < sealed ? sealing[nextSealing++ % sealing.size()] : plain[nextPlain++ % plain.size()]);
            return inserts;
        };
        for (std::uint32_t frameColour : FrameColours(rc)) {
            for (std::uint32_t gangs = 1; gangs <= kMaxGangs; ++gangs) {
                const std::vector<Choice> inserts = fill(gangs, 0);
                // The check picks the frame, whose extras the variants below take.
                Start(rc.id, frameColour, orientation, inserts, 0, true);
                for (std::uint32_t extras : FrameExtras()) {
                    Start(rc.id, frameColour, orientation, inserts, extras, true);
                    Save();
                }
                // The sealed frames, one for every count of sealing inserts.
                for (std::uint32_t sealed = 1; frameColour == ownFrameColour && !sealing.empty() && sealed <= gangs;
                     ++sealed) {
                    Start(rc.id, frameColour, orientation, fill(gangs, sealed), 0, true);
                    Save();
                }
            }
        }
    }

    void CompleteDevices(const CatalogRangeColour &rc, std::uint32_t orientation)
    {
        for (const Choice &choice : Choices(rc, orientation, 2)) {
            m_k.SetKind(2);
            m_k.SetOrientation(orientation);
            m_k.SetInsertRangeColour(rc.id);
            Set(m_k.Segment(1), choice);
            Ack();
            Save();
        }
    }

    // The range-colour's frame colours, its own first when it has one.
    static std::vector<std::uint32_t> FrameColours(const CatalogRangeColour &rc)
    {
        std::vector<std::uint32_t> colours;
        for (const CatalogFramePair &pair : rc.framePairs)
            if (std::find(colours.begin(), colours.end(), pair.frameRangeColourId) == colours.end())
                colours.push_back(pair.frameRangeColourId);
        const auto own = std::find(colours.begin(), colours.end(), rc.id);
        if (own != colours.end())
            std::rotate(colours.begin(), own, own + 1);
        if (colours.empty())
            colours.push_back(rc.id);
        return colours;
    }

    // Every combination of the current frame's extras, none first.
    std::vector<std::uint32_t> FrameExtras()
    {
        std::vector<CatalogExtra> extras;
        m_file.ReadExtras(m_file.FindDevice(m_k.Segment(0).deviceId), &extras);
        std::vector<std::uint32_t> masks = {0};
        for (const CatalogExtra &extra : extras) {
            const std::size_t known = masks.size();
            for (std::size_t i = 0; i < known; ++i)
                masks.push_back(masks[i] | extra.mask);
        }
        return masks;
    }

    void Start(std::uint32_t rangeColour, std::uint32_t frameColour, std::uint32_t orientation,
               const std::vector<Choice> &inserts, std::uint32_t frameExtras, bool withFrame)
    {
        m_k.SetKind(1);
        m_k.SetOrientation(orientation);
        m_k.SetInsertCount(std::uint32_t(inserts.size()));
        m_k.SetInsertRangeColour(rangeColour);
        m_k.SetFrameRangeColour(frameColour);
        m_k.SetWithFrame(withFrame);
        m_k.Segment(0).extras = frameExtras;
        for (std::size_t i = 0; i < inserts.size(); ++i)
            Set(m_k.Segment(int(i) + 1), inserts[i]);
        Ack();
    }

    static void Set(CSegment &segment, const Choice &choice)
    {
        segment.deviceId = choice.device;
        segment.extras = choice.extras;
        segment.options = choice.options;
    }

    // The options the check sets by itself are taken over, as the user does.
    void Ack()
    {
        m_k.AckChanges();
        m_k.Check();
    }

    bool Complete() const { return m_k.Flags() == 0; }

    // Faulty combinations are left out; one without a frame is incomplete by
    // its nature and saved as such, as the plug-in does.
    void Save()
    {
        const std::uint32_t flags = m_k.Flags();
        if ((flags & (KombinationError | KombinationChanged)) || ((flags & KombinationEmpty) && !m_k.IsWithoutFrame()))
            return;
        CMemStream out;
        if (m_exe.SaveKombination(m_k, NextQuantity(), false, &out, false, QString()))
            Keep(out);
    }

    void Keep(const CMemStream &out)
    {
        CByteBuffer container;
        if (container.Set(out.GetData(), std::uint32_t(out.GetLength())))
            m_positions.append(std::move(container));
    }

    double NextQuantity() { return ++m_saved % 2 ? 1.0 : 1250.0; }

    CCatalog &m_catalog;
    CProductsFile &m_file;
    catalogtest::FakeHost m_host;
    varnex::CExeFunctions m_exe;
    CKombination m_k;
    QList<CByteBuffer> m_positions;
    int m_saved = 0;
};

}  // namespace

QList<CByteBuffer> DemoCatalogPositions(const QString &catalogFolder)
{
    CCatalog catalog;
    catalog.Load(catalogFolder, QStringLiteral("de"));
    if (!catalog.IsLoaded())
        return {};
    return PositionWalk(catalog).Run();
}
