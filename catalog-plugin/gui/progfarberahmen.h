#pragma once
// Three linked combo boxes, programme, colour and frame, and optionally a
// picture control showing the chosen frame. The catalog groups its inserts
// by programme and, within a programme, by colour: each pair is a
// range-colour, and a range-colour lists the frame range-colours that fit it.
//
// Every colour and frame entry carries its range-colour id as item data, so
// a frame the catalog lacks (skipped when filling) does not shift the others.
// The owner connects the combos' `activated` signals (user choices only) to
// the three On...Changed handlers; filling a combo never cascades.
// Neither the catalog, the picture cache nor the controls are owned.

#include "catalog-plugin/gui/catalogpicturecache.h"

#include <cstdint>

class CCatalog;
struct CatalogRangeColour;
class QComboBox;
class QLabel;

class CProgFarbeRahmen
{
public:
    // Pictures come from `pictures`, which the plug-in shares between its dialogs.
    CProgFarbeRahmen(CCatalog &catalog, CCatalogPictureCache &pictures);
    virtual ~CProgFarbeRahmen();

    // `frame` and `picture` may be null (the settings and bulk-change use).
    void Wire(QComboBox *programme, QComboBox *colour, QComboBox *frame = nullptr, QLabel *picture = nullptr);
    // The wired combos' user choices run the cascade below for as long as
    // `context` lives (filling a combo by code changes nothing).
    void FollowUserChoices(QObject *context);

    void FillProgrammCombo();
    // The colours of the programme at that index; `select` the range-colour
    // id to select, the first colour when none has it.
    void FillFarbeCombo(int programmeIndex, std::uint32_t select);
    void FillRahmenCombo(const CatalogRangeColour &rangeColour, std::uint32_t select);
    // Selects stored ids; an id the catalog lacks falls back to the first
    // programme with a message, id 0 without one.
    void SetProgrammFarbe(std::uint32_t rangeColourId, std::uint32_t frameId);

    void OnProgrammChanged();
    void OnFarbeChanged();
    void OnRahmenChanged();

    std::uint32_t GetProgrammFarbeId() const;
    std::uint32_t GetRahmenId() const;
    const CatalogRangeColour *GetProgrammFarbe() const { return m_rangeColour; }

    // Shows the picture of the chosen frame, or hides the control. A frame
    // article's own picture (`articlePicture`, the configurator's checked
    // frame) goes before the picture of the programme and frame pair.
    void ShowFramePicture(std::uint32_t articlePicture = 0);

private:
    QString ProgrammeText(std::uint32_t programmeId) const;
    QString ColourText(std::uint32_t rangeColourId) const;

    CCatalog &m_catalog;
    QComboBox *m_programme = nullptr;
    QComboBox *m_colour = nullptr;
    QComboBox *m_frame = nullptr;
    QLabel *m_picture = nullptr;
    const CatalogRangeColour *m_rangeColour = nullptr;
    const CatalogRangeColour *m_frameColour = nullptr;
    CCatalogPictureCache &m_pictures;
};
