/*
 * Checks one segment of a combination against the catalog file and builds its display texts.
 * CheckSegment resets the segment, then looks up the range colour, the device's variant list and
 * the variant for the extras and orientation. It merges that variant's data and resolves up to two
 * property groups against the options the user chose; what is left over is sorted into rejected
 * and automatic options. MergeData and ResolveGroup work on the pending and automatic lists that
 * CheckSegment passes through them. GetDeviceTexts runs on a checked segment, filling this
 * object's text fields and, when host functions are present, the part articles and their summed
 * price.
 */
#include "catalog-plugin/checkgeraet.h"

#include "catalog-plugin/exefunctions.h"
#include "catalog-plugin/pluginstrings.h"
#include "catalog-plugin/productsfile.h"
#include "catalog-plugin/resources/stringids.h"
#include "catalog-plugin/segment.h"

#include "platform/stringformat.h"

#include <algorithm>

namespace {

bool contains(const std::vector<std::uint32_t> &list, std::uint32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

void appendOnce(std::vector<std::uint32_t> &list, std::uint32_t value)
{
    if (!contains(list, value))
        list.push_back(value);
}

void removeValue(std::vector<std::uint32_t> &list, std::uint32_t value)
{
    // Removes only the first occurrence; appendOnce keeps the lists free of repeats anyway.
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        list.erase(it);
}

}  // namespace

CCheckGeraet::~CCheckGeraet() = default;

// Steps 8 and 9: the parts must exist, then the data joins the segment.
bool CCheckGeraet::MergeData(CSegment &s, const CatalogVariantData &data, std::vector<std::uint32_t> &automatic)
{
    // One invalid part refuses the whole block: the segment is marked as not available and nothing
    // is merged.
    if (!m_file->PartsValid(data.parts)) {
        s.state = SegmentError;
        s.change = ChangeNotAvailable;
        return false;
    }
    // Parts are appended with repeats kept, while information ids are added only once.
    s.parts.insert(s.parts.end(), data.parts.begin(), data.parts.end());
    for (std::uint32_t info : data.informations)
        appendOnce(s.informations, info);
    for (std::uint32_t info : data.secondInformations)
        appendOnce(s.secondInformations, info);
    s.SetCovered(data.covers);
    // Zero means "not given", so a later block overrides these values only with non-zero ones.
    if (data.frameRequired != 0)
        s.frameRequired = data.frameRequired;
    if (data.frameOffset != 0)
        s.frameOffset = data.frameOffset;
    if (data.picture != 0)
        s.picture = data.picture;
    automatic.insert(automatic.end(), data.automaticOptions.begin(), data.automaticOptions.end());
    return true;
}

// One property group: the first pending option it lists is taken; without
// one its first option applies by itself. False when the selected data names
// a missing part.
bool CCheckGeraet::ResolveGroup(CSegment &s, std::uint32_t groupOffset, int &choice,
                                std::vector<std::uint32_t> &pending, std::vector<std::uint32_t> &automatic,
                                CatalogVariantData *chosenData)
{
    *chosenData = CatalogVariantData();
    std::vector<CatalogGroupOption> group;
    // An unreadable or empty group counts as success and leaves `choice` untouched.
    if (!m_file->ReadPropertyGroup(groupOffset, &group) || group.empty())
        return true;
    int taken = -1;
    // The outer loop runs over the pending options in the user's order, so the earliest one the
    // group lists wins. It is taken out of pending so that it is not reported as rejected.
    for (std::size_t p = 0; p < pending.size() && taken < 0; ++p) {
        for (std::size_t g = 0; g < group.size(); ++g) {
            if (group[g].optionPosition == pending[p]) {
                taken = int(g);
                pending.erase(pending.begin() + std::ptrdiff_t(p));
                break;
            }
        }
    }
    // A taken option that selects no data is still the choice (a "none"
    // option): setting the first option in its place would make the user's
    // choice come back as a change at every check, so the combination could
    // never be complete.
    std::uint32_t data = 0;
    if (taken < 0) {
        // With no pending option in the group, its first option applies and is recorded as
        // automatic, so it shows up as a change.
        appendOnce(automatic, group.front().optionPosition);
        choice = 0;
        data = group.front().dataOffset;
    } else {
        choice = taken;
        data = group[std::size_t(taken)].dataOffset;
    }
    // A zero data offset or unreadable data keeps the choice but merges nothing.
    if (data == 0 || !m_file->ReadVariantData(data, chosenData))
        return true;
    return MergeData(s, *chosenData, automatic);
}

void CCheckGeraet::CheckSegment(CSegment &s, std::uint32_t rangeColourId, std::uint32_t orientation)
{
    s.ResetState();
    if (s.deviceId == 0) {
        s.state = SegmentEmpty;
        return;
    }
    // The integrated frame needs no catalog lookups and is always valid.
    if (s.deviceId == kIntegratedFrame) {
        s.state = SegmentOk;
        return;
    }
    const CatalogRangeColour *rc = m_file->FindRangeColour(rangeColourId);
    if (!rc) {
        s.state = SegmentError;
        return;
    }
    const std::uint32_t variants = m_file->FindDeviceVariants(rc->deviceListOffset, s.deviceId);
    if (variants == 0) {
        s.state = SegmentError;
        s.change = ChangeNotAvailable;
        return;
    }
    const std::uint32_t variant = m_file->FindVariant(variants, s.extras, orientation);
    if (variant == 0) {
        s.state = SegmentError;
        s.change = ChangeNoVariant;
        return;
    }
    s.state = SegmentOk;
    CatalogVariantData device;
    m_file->ReadVariantData(variant, &device);
    std::vector<std::uint32_t> automatic;
    if (!MergeData(s, device, automatic))
        return;

    std::vector<std::uint32_t> pending;
    // Each user option id is mapped to its option entry. Ids without an entry are left out, and
    // repeated entries are merged.
    for (std::uint32_t id : s.options) {
        const std::uint32_t entry = m_file->FindOption(id);
        if (entry != 0)
            appendOnce(pending, entry);
    }

    CatalogVariantData chosen;
    if (!device.propertyGroups.empty()) {
        if (!ResolveGroup(s, device.propertyGroups[0], s.group1Choice, pending, automatic, &chosen))
            return;
        // A group inside the chosen option's data is resolved with the second choice.
        CatalogVariantData nested;
        // Both the nested group and the device's second group write group2Choice. When both exist,
        // the second group, resolved later, decides the value that stays.
        if (!chosen.propertyGroups.empty()
            && !ResolveGroup(s, chosen.propertyGroups[0], s.group2Choice, pending, automatic, &nested))
            return;
    }
    if (device.propertyGroups.size() > 1
        && !ResolveGroup(s, device.propertyGroups[1], s.group2Choice, pending, automatic, &chosen))
        return;

    // An option the user chose that the device sets by itself is neither rejected nor new.
    for (std::size_t i = 0; i < pending.size();) {
        if (contains(automatic, pending[i])) {
            removeValue(automatic, pending[i]);
            pending.erase(pending.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // For example, one chosen option that no group listed stays pending, becomes rejected and
    // marks the segment as changed.
    if (!pending.empty() || !automatic.empty())
        s.change = ChangeOptions;
    s.rejectedOptions = pending;
    s.automaticOptions = automatic;
    // Valid options are rebuilt from s.options so that they keep the user's order.
    for (std::uint32_t id : s.options) {
        const std::uint32_t entry = m_file->FindOption(id);
        if (!contains(s.rejectedOptions, entry))
            s.validOptions.push_back(entry);
    }
}

void CCheckGeraet::GetDeviceTexts(CSegment &s, bool priceFlag)
{
    extrasTexts.clear();
    informationTexts.clear();
    secondInformationTexts.clear();
    validOptionTexts.clear();
    rejectedOptionTexts.clear();
    automaticOptionTexts.clear();
    parts.clear();
    partsText.clear();
    totalPrice = 0;

    // A device text that cannot be read marks the segment as an error even after a good check.
    if (!m_file->GetDeviceText(s.deviceId, &deviceText))
        s.state = SegmentError;
    if (s.state == SegmentError) {
        // The message follows the check's cause: device not in the range, no variant for the
        // orientation, or a generic device error.
        const int id = s.change == ChangeNotAvailable ? varnex::IDS_ERR_DEVICE_NOT_IN_RANGE
                       : s.change == ChangeNoVariant  ? varnex::IDS_ERR_DEVICE_ORIENTATION
                                                      : varnex::IDS_ERR_DEVICE;
        statusText = platform::sformat(varnex::GetString(id), deviceText);
    } else if (s.state == SegmentCovered) {
        statusText = varnex::GetString(varnex::IDS_COVERED);
    } else {
        statusText = deviceText;
    }

    m_file->GetExtraTexts(s.deviceId, s.extras, &extrasTexts);
    QString text;
    for (std::uint32_t info : s.informations)
        if (m_file->GetInfoText(info, &text))
            informationTexts.append(text);
    for (std::uint32_t info : s.secondInformations)
        if (m_file->GetInfoText(info, &text))
            secondInformationTexts.append(text);
    const struct { const std::vector<std::uint32_t> *from; QStringList *to; } optionLists[] = {
        {&s.validOptions, &validOptionTexts},
        {&s.rejectedOptions, &rejectedOptionTexts},
        {&s.automaticOptions, &automaticOptionTexts},
    };
    for (const auto &list : optionLists) {
        for (std::uint32_t entry : *list.from) {
            m_file->ReadOptionText(entry, nullptr, &text);
            list.to->append(text);
        }
    }

    // Parts and price are gathered only for valid segments, and only when host functions are
    // present.
    if (s.state == SegmentOk && m_exe) {
        QStringList numbers;
        for (std::uint32_t part : s.parts) {
            CatalogArticle article;
            m_exe->GetArticleById(priceFlag, part, 1, &article);
            // A part the host returns without an article number is left out of both the price and
            // the list.
            if (article.articleNumber.isEmpty())
                continue;
            totalPrice += article.listPrice;
            numbers.append(article.articleNumber);
            parts.push_back(article);
        }
        // For example, parts A1 and B2 give "(A1, B2)".
        if (!numbers.isEmpty())
            partsText = u'(' + numbers.join(QStringLiteral(", ")) + u')';
    }
}
