#pragma once
// One slot of a combination: segment 0 the frame, 1 to 5 the inserts (a
// complete device uses segment 1). Holds the user's choices (device, extras,
// options) and the results of the last feasibility check.

#include <cstdint>
#include <vector>

// SegmentState
enum : int { SegmentEmpty = 0, SegmentOk = 1, SegmentCovered = 2, SegmentError = 3 };
// SegmentChange
enum : int {
    ChangeNone = 0,
    ChangeOptions = 1,        // the check changed the options
    ChangeDoesNotFit = 2,     // too wide, or collides with a later insert
    ChangeNotAvailable = 3,   // not in the range-colour, or a part is missing
    ChangeNoVariant = 4,      // no variant for the extras and orientation
};

class CSegment
{
public:
    CSegment() = default;
    ~CSegment();
    // Copies every field except the change mark and the two group choices.
    CSegment(const CSegment &other) { *this = other; }
    CSegment &operator=(const CSegment &other);

    // Check results back to their start: nothing found, covers 1, no frame demand, no group choice.
    void ResetState();
    // No device, no extras, no options, and ResetState.
    void Clear();
    // Raises the covered count to n when n is larger.
    void SetCovered(std::uint32_t n);

    // Choices.
    std::uint32_t deviceId = 0;      // 0 empty; <50000 insert; 50000-99999 complete device; frames 10000000+
    std::uint32_t extras = 0;        // extras bits 0-29
    std::vector<std::uint32_t> options;  // ids of the chosen property options

    // Results of the last check.
    int state = SegmentEmpty;
    int change = ChangeNone;
    std::vector<std::uint32_t> informations;        // information record positions
    std::vector<std::uint32_t> secondInformations;
    std::vector<std::uint32_t> parts;               // part reference positions
    std::uint32_t covered = 1;
    std::uint32_t frameRequired = 0;
    std::uint32_t frameOffset = 0;
    std::uint32_t picture = 0;                      // the chosen variant's own picture, 0 none
    std::vector<std::uint32_t> validOptions;        // option entry positions
    std::vector<std::uint32_t> rejectedOptions;
    std::vector<std::uint32_t> automaticOptions;
    int group1Choice = -1;
    int group2Choice = -1;
};
