#pragma once
// One combination while it is configured, checked, turned into position
// texts and stored: a frame of 1 to 5 gangs with one insert per gang (kind
// 1), or one complete device (kind 2). Owns its segments and its checker.
//
// Check results in the segments and the state flags hold until the next
// change of a choice: call Check after changing choices, before reading them.

#include "catalog-plugin/checkgeraet.h"
#include "catalog-plugin/segment.h"

#include "plugin-interface/memstream.h"
#include "plugin-interface/positionbody.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <vector>

class CCatalog;

// KombinationFlags
enum : std::uint32_t {
    KombinationEmpty = 1,     // a checked segment is empty, or there is no frame
    KombinationError = 2,     // a segment has an error
    KombinationChanged = 4,   // the check changed a segment's options
};

class CKombination
{
public:
    static constexpr std::uint32_t kVertical = 0x40000000u;
    static constexpr std::uint32_t kHorizontal = 0x80000000u;
    static constexpr std::uint32_t kFrameBase = 10000000u;
    static constexpr std::uint32_t kSingleGangFrame = 20000003u;

    // Neither is owned; `exe` prices parts for the texts (null: no parts).
    // Kind and segments come from the first SetKind.
    CKombination(CCatalog &catalog, varnex::CExeFunctions *exe);
    ~CKombination();
    CKombination(const CKombination &) = delete;
    CKombination &operator=(const CKombination &) = delete;

    // Kind 1: six cleared segments; kind 2: two, n 1, frame range-colour 0;
    // any other kind: program-fault report and no segments.
    void SetKind(int kind);
    int ToggleKind();
    bool IsCombination() const { return m_kind == 1; }
    bool IsCompleteDevice() const { return m_kind == 2; }
    int Kind() const { return m_kind; }
    bool IsDeviceIdOfKind(std::uint32_t deviceId) const { return IsDeviceIdOf(deviceId, m_kind); }
    static bool IsDeviceIdOf(std::uint32_t deviceId, int kind);

    void SetInsertCount(std::uint32_t n) { m_n = n; }
    std::uint32_t InsertCount() const { return m_n; }
    void SetOrientation(std::uint32_t orientation) { m_orientation = orientation; }
    std::uint32_t Orientation() const { return m_orientation; }
    void SetInsertRangeColour(std::uint32_t id) { m_insertRangeColour = id; }
    std::uint32_t InsertRangeColour() const { return m_insertRangeColour; }
    void SetFrameRangeColour(std::uint32_t id) { m_frameRangeColour = id; }
    std::uint32_t FrameRangeColour() const { return m_frameRangeColour; }
    // The without-frame flag becomes the opposite of `withFrame`.
    void SetWithFrame(bool withFrame) { m_withoutFrame = !withFrame; }
    bool IsWithoutFrame() const { return m_withoutFrame; }
    bool HasIntegratedFrame() const;
    bool HasFrame() const { return !HasIntegratedFrame() && !m_withoutFrame; }
    // After Check: the picture of the frame article the combination was given
    // (its catalog variant's own picture), 0 when it has no frame of its own
    // or the catalog has no picture of that frame.
    std::uint32_t FramePicture() const;

    int SegmentCount() const { return int(m_segments.size()); }
    CSegment &Segment(int index) { return *m_segments[std::size_t(index)]; }
    const CSegment &Segment(int index) const { return *m_segments[std::size_t(index)]; }
    int GetSegmentState(int index) const { return Segment(index).state; }
    std::uint32_t Flags() const { return m_flags; }

    void Check();
    // Check, then every segment whose options the check changed takes them over.
    void AckChanges();
    // Reads KombinationData (version 1, kind 1 with 1 to 5 inserts or kind 2
    // with 1); false leaves the combination as it was.
    bool ReadData(CMemStream &stream);

    // Mode 0 (stored positions): list prices, programme and colour texts.
    // Mode 1 (pages and price lists): host prices, first texts only.
    bool BuildTexts(int mode, double &price, QList<PositionText> &texts, QList<PositionUnit> &parts);
    bool BuildSegmentTexts(int index, int mode, double &price, QList<PositionText> &texts,
                           QList<PositionUnit> &parts);

    CCheckGeraet &Checker() { return m_checker; }

private:
    void CheckSegment(CSegment &segment, std::uint32_t rangeColourId);
    void AddFlags(const CSegment &segment);
    QString OrientationText() const;
    // The last segment index the choices may use (n, bounded by the segments held).
    int LastInsert() const;

    CCatalog &m_catalog;
    int m_kind = 0;
    CCheckGeraet m_checker;
    std::uint32_t m_n = 1;
    std::uint32_t m_orientation = kVertical;
    std::uint32_t m_insertRangeColour = 1;
    std::uint32_t m_frameRangeColour = 1;
    bool m_withoutFrame = false;
    std::vector<std::unique_ptr<CSegment>> m_segments;
    std::uint32_t m_flags = 0;
};
