/*
 * Implements CSegment's field-by-field copy of choices and check results, and its two reset
 * levels. ResetState clears only what a check produces, while Clear also drops the user's device,
 * extras and options.
 */
#include "catalog-plugin/segment.h"

CSegment::~CSegment() = default;

CSegment &CSegment::operator=(const CSegment &other)
{
    // Self-assignment returns at once, leaving every field as it is.
    if (this == &other)
        return *this;
    deviceId = other.deviceId;
    extras = other.extras;
    options = other.options;
    state = other.state;
    informations = other.informations;
    secondInformations = other.secondInformations;
    parts = other.parts;
    covered = other.covered;
    frameRequired = other.frameRequired;
    frameOffset = other.frameOffset;
    picture = other.picture;
    validOptions = other.validOptions;
    rejectedOptions = other.rejectedOptions;
    automaticOptions = other.automaticOptions;
    return *this;
}

void CSegment::ResetState()
{
    state = SegmentEmpty;
    change = ChangeNone;
    parts.clear();
    validOptions.clear();
    rejectedOptions.clear();
    automaticOptions.clear();
    informations.clear();
    secondInformations.clear();
    // covered restarts at 1, the floor that SetCovered can only raise.
    covered = 1;
    frameRequired = 0;
    frameOffset = 0;
    picture = 0;
    group1Choice = -1;
    group2Choice = -1;
}

void CSegment::Clear()
{
    deviceId = 0;
    extras = 0;
    options.clear();
    ResetState();
}

void CSegment::SetCovered(std::uint32_t n)
{
    // The count only grows: SetCovered(3) then SetCovered(2) leaves 3.
    if (n > covered)
        covered = n;
}
